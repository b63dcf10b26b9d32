#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/xml/XMLItem.h"

namespace weft {

class Colorful;
class SRect;
class Hypertext;
class Prefs;

// One colour scheme on disk: a folder NAME holding NAME.klc, the XML file that names its
// colours, fonts and map background. The file is parsed at the first lookup and kept.
class KlxColorScheme {
public:
    // What applying a scheme came to; only kApplied changed the document.
    enum class Outcome { kApplied, kUnreadable, kFailed };

    KlxColorScheme(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

    // Every scheme: the built-in folder's sub-folders first, then the user's, each in the order
    // the folder listing gives. Made anew on each call.
    static std::vector<std::shared_ptr<KlxColorScheme>> colorSchemes();
    static std::vector<std::shared_ptr<KlxColorScheme>> colorSchemes(SFile const& builtIn, SFile const& user);

    std::string const& name() const { return name_; }
    std::string const& path() const { return path_; }
    SFile colorSchemeFile() const;

    // The scheme's picture, from NAME.jpg or else NAME.png, read on first use; null while
    // neither can be read (tried again on the next call).
    cairo_surface_t* thumbnail();
    // Paints the picture scaled into the rectangle; nothing without one.
    void drawThumbnail(DC* dc, SRect const& rect);

    // The parsed file, or null while it cannot be parsed (tried again on the next call).
    XMLItem const* root();
    // Parses the text as the scheme's file instead.
    void forXML(std::string const& text);

    std::string description();
    // The first colour of that exact name; white when there is none.
    PColor colorNamed(std::string const& name);
    std::string findString(std::string const& element);
    double findNumber(std::string const& element);
    // The element's colour text through the scheme's own colours; the fallback when the element
    // is missing or names white or an unknown colour.
    PColor findColor(std::string const& element, PColor const& fallback);
    void eachColor(std::function<void(PColor const&)> const& block);

    // Reads the scheme into the document's colours and settings and tells its views. A file
    // that does not parse changes nothing; a failure part way restores what it had changed.
    Outcome applyTo(Hypertext* hypertext);
    Outcome applyTo(Colorful* owner, Prefs* settings);

private:
    XMLItem const* child(std::string const& element);

    std::string name_;
    std::string path_;
    std::unique_ptr<XMLItem> root_;
    CairoSurfaceOwner thumbnail_{nullptr, cairo_surface_destroy};
};

}  // namespace weft

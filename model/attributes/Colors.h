#pragma once

#include <map>
#include <optional>
#include <shared_mutex>
#include <string>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "model/values/Colorful.h"

namespace weft {

class SMenu;
class XMLItem;
class XMLWriter;

// A document's table of named colours. Colour text may name an entry, optionally after a
// modifier word ("darker red", "pale warm gray") that derives a new colour from it. Names are
// exact and ordered byte by byte; entries keep no opacity.
class Colors : public Colorful {
public:
    using Table = std::map<std::string, RGBColor>;

    Colors() = default;
    Colors(Colors const&) = delete;
    Colors& operator=(Colors const&) = delete;

    Colors* GetColorTable() override { return this; }
    PColor TranslateColor(std::string const& text) const override;

    // One "color" element of a colours section or file: its "name" and its colour text "color".
    virtual void Add(XMLItem const* element);
    // Sets or replaces the entry; the opacity is dropped.
    virtual void Add(std::string const& name, PColor const& colour);
    PColor Get(std::string const& name) const { return TranslateColor(name); }
    bool Has(std::string const& name) const;
    // False when there was no such entry.
    virtual bool Delete(std::string const& name);
    // A copy of the entries, safe to walk while the table changes.
    Table Entries() const;

    // "normal", "custom", a separator, then every entry but "normal" with its swatch.
    void BuildMenu(SMenu& menu) const;
    // Appends the entries of BuildMenu, without its first three items.
    void BuildMenuOnlyColors(SMenu& menu) const;
    // The leading modifier word of the text, or "".
    static std::string GetColorModifier(std::string const& text);
    // A 16 by 16 image: the named colour's dot (none for "transparent") with a black ring.
    CairoSurfaceOwner ColorSwatch(std::string const& name) const;
    // The "colors" section of the XML document.
    void ToXML(XMLWriter& writer) const;

    // The modifiers, in hue (degrees), saturation and value (0 to 100).
    static PColor Darker(PColor const& colour, int steps);
    static PColor Lighter(PColor const& colour, int steps);
    static PColor Desaturate(PColor const& colour);
    static PColor Warmer(PColor const& colour);
    static PColor Cooler(PColor const& colour);
    static PColor Pale(PColor const& colour);

    // The shared empty table that ignores changes, for whoever has no document.
    static Colors& NoColors();

private:
    std::optional<RGBColor> Lookup(std::string const& name) const;
    // No shorter than any name in the table.
    std::size_t LongestName() const;

    // Translations come from the work queue while the main thread edits the table.
    mutable std::shared_mutex lock_;
    Table table_;
    std::size_t longestName_ = 0;
};

// The empty table that cannot be changed.
class NoColors : public Colors {
public:
    void Add(XMLItem const*) override {}
    void Add(std::string const&, PColor const&) override {}
    bool Delete(std::string const&) override { return false; }
};

}  // namespace weft

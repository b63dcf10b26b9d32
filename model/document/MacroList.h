#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace weft {

class XMLItem;
class XMLWriter;

// A document's macros: named texts with numbered placeholders, in byte order of their names.
// The inspector edits them on the main thread while expressions expand them on the work
// queue, so every operation takes the list's lock.
class MacroList {
public:
    MacroList() = default;
    MacroList(MacroList const&) = delete;
    MacroList& operator=(MacroList const&) = delete;
    virtual ~MacroList() = default;

    // The name is trimmed of white space and one pair of quotes; the empty text when unknown.
    virtual std::string Get(std::string const& name) const;
    // Sets the macro of that name, replacing an existing one.
    virtual void Add(std::string const& name, std::string const& text);
    virtual void erase(std::string const& name);
    virtual std::vector<std::string> Names() const;
    // A copy of every macro, by name.
    virtual std::map<std::string, std::string> All() const;

    // Expands a call: the first text names the macro, the others are its arguments; each is
    // split at ";" and empty items are dropped, so an empty argument moves the later ones up.
    // No text, or an unknown macro, gives the empty text.
    virtual std::string Expand(std::vector<std::string> const& texts) const;

    // Reads a `macros` element: each child gives a name and a text whose line feeds become
    // carriage returns; a later child of the same name wins.
    virtual void Add(XMLItem const* element);
    // Writes the `macros` element.
    virtual void ToXML(XMLWriter& writer) const;

private:
    mutable std::mutex lock_;
    std::map<std::string, std::string> macros_;
};

}  // namespace weft

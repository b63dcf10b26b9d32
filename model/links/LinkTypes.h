#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "model/links/LinkType.h"

namespace weft {

class Hypertext;
class SMenu;
class XMLItem;
class XMLWriter;

// A document's link types by name. Links read it from the work queue while the user edits
// it, so it hands out copies under its own lock.
class LinkTypes {
public:
    virtual ~LinkTypes() = default;

    // Stores the type under its name, replacing one of the same name.
    virtual void Add(LinkType const& type);
    // Reads a "linkType" element and stores it.
    virtual void Add(XMLItem const* element);
    virtual void Add(std::string const& name, std::string const& label, PColor const& colour,
                     std::string const& colourString, bool visible, bool showLabel, LinkStyle const& style);
    // Lists the types by name and selects the named one, else the first.
    virtual void BuildMenu(SMenu* menu, std::string const& selected) const;
    // The label of the named type, or "" when there is none.
    virtual std::string GetLabel(std::string const& name) const;
    // The first type in name order with that label; else as Get(label, create).
    virtual LinkType GetForLabel(std::string const& label, bool create);
    // A copy of the named type; for an unknown name a fresh black, visible, labelled type of
    // that name, which is kept only when create is true.
    virtual LinkType Get(std::string const& name, bool create);
    virtual LinkType Get(std::string const& name) const;
    virtual bool Has(std::string const& name) const;
    virtual void Delete(std::string const& name);
    // Keeps the required types and those some link of the document uses.
    virtual void DeleteAllUnused(Hypertext* document);
    // Keeps only the required types.
    virtual void Reset();
    // Stores the type under the new name, which becomes its label too, replacing a type of
    // that name; nothing when there is no type of the old name.
    virtual void Rename(std::string const& from, std::string const& to);
    virtual std::size_t size() const;
    // The "linkTypes" element, the types in name order.
    virtual void ToXML(XMLWriter& writer) const;
    // A copy of every type in name order, for walks that must not hold the table's lock.
    virtual std::vector<LinkType> All() const;

private:
    mutable std::mutex lock_;
    std::map<std::string, LinkType> types_;
};

}  // namespace weft

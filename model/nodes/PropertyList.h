#pragma once

#include <map>
#include <utility>
#include <vector>

#include "model/values/Value.h"

namespace weft {

class Attribute;
class Node;
class XMLWriter;

// A note's own attribute values, at most one per attribute. Entries are found by the
// definition itself, so renaming an attribute never loses a value; walks go in name order.
// The list has no lock: the owning note's lock guards it.
class PropertyList {
public:
    using Entry = std::pair<Attribute const*, ValueRef>;

    PropertyList() = default;
    virtual ~PropertyList() = default;
    PropertyList(PropertyList const&) = delete;
    PropertyList& operator=(PropertyList const&) = delete;

    // The own value, or none.
    virtual ValueRef Get(Attribute const* attribute) const;
    virtual void Put(Attribute const* attribute, ValueRef value);
    // Gives back the own value, if any, and removes the entry.
    virtual void Remove(Attribute const* attribute);
    virtual void DeleteValues() { values_.clear(); }
    // Stores a copy of each of the other list's values, replacing what this list held for it.
    virtual void CloneFrom(PropertyList const& other);
    // Sets copies of the values of attributes that are shown, cannot inherit and are not "ID"
    // on another note, through the note so that its change reports apply.
    virtual void CopyAttributesTo(Node* note) const;
    virtual std::string PropertyValueAsXML(Entry const& entry) const { return entry.second->AsXML(); }
    // Writes an "attribute" element for each value the attribute says to write, in name order.
    virtual void Write(XMLWriter& writer, Node const* note) const;

    // The entries in ascending name order.
    std::vector<Entry> Entries() const;
    std::size_t size() const { return values_.size(); }

private:
    std::map<Attribute const*, ValueRef> values_;
};

}  // namespace weft

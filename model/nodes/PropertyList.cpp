#include "model/nodes/PropertyList.h"

#include <algorithm>

#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"

namespace weft {

ValueRef PropertyList::Get(Attribute const* attribute) const {
    auto found = values_.find(attribute);
    return found == values_.end() ? ValueRef() : found->second;
}

void PropertyList::Put(Attribute const* attribute, ValueRef value) { values_[attribute] = std::move(value); }

void PropertyList::Remove(Attribute const* attribute) { values_.erase(attribute); }

void PropertyList::CloneFrom(PropertyList const& other) {
    for (auto const& [attribute, value] : other.values_)
        if (value) values_[attribute] = ValueRef::Adopt(value->Clone());
}

void PropertyList::CopyAttributesTo(Node* note) const {
    for (auto const& [attribute, value] : Entries()) {
        if (attribute->IsHidden() || attribute->CanInherit() || attribute->Name() == "ID") continue;
        note->Set(attribute, Value::Create(attribute->GetType(), value->AsXML()));
    }
}

std::vector<PropertyList::Entry> PropertyList::Entries() const {
    std::vector<Entry> entries(values_.begin(), values_.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](Entry const& a, Entry const& b) { return AttributeComparator()(a.first, b.first); });
    return entries;
}

}  // namespace weft

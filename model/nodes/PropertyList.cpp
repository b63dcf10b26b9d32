#include "model/nodes/PropertyList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <utility>

#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"

namespace weft {

PropertyList::Entry* PropertyList::Find(Attribute const* attribute) const {
    return std::lower_bound(begin(), end(), attribute, [](Entry const& entry, Attribute const* key) {
        return std::less<Attribute const*>()(entry.first, key);
    });
}

ValueRef PropertyList::Get(Attribute const* attribute) const {
    Entry* found = Find(attribute);
    return found != end() && found->first == attribute ? found->second : ValueRef();
}

bool PropertyList::Has(Attribute const* attribute) const {
    Entry* found = Find(attribute);
    return found != end() && found->first == attribute;
}

// The first array holds the eight or so values every note has (identity, name, times,
// place), so a note read from a file fills one array; after that it grows by a quarter, since
// a note's values are few and every note carries its spare room.
void PropertyList::Put(Attribute const* attribute, ValueRef value) {
    Entry* found = Find(attribute);
    if (found != end() && found->first == attribute)
        found->second = std::move(value);
    else
        Insert(found, attribute, std::move(value));
}

ValueRef PropertyList::Exchange(Attribute const* attribute, ValueRef value) {
    Entry* found = Find(attribute);
    if (found != end() && found->first == attribute) return std::exchange(found->second, std::move(value));
    if (value) Insert(found, attribute, std::move(value));
    return ValueRef();
}

void PropertyList::Insert(Entry* found, Attribute const* attribute, ValueRef value) {
    attribute->Held();
    std::size_t at = found - begin();
    if (size_ == capacity_) {
        std::uint32_t capacity =
            std::max<std::uint32_t>(kFirstCapacity, capacity_ + std::max<std::uint32_t>(2, capacity_ / 4));
        auto* grown = static_cast<Entry*>(SmallBlocks::Allocate(capacity * sizeof(Entry)));
        std::uninitialized_move(begin(), end(), grown);
        std::destroy(begin(), end());
        SmallBlocks::Free(begin(), capacity_ * sizeof(Entry));
        entries_.store(grown, std::memory_order_relaxed);
        capacity_ = capacity;
    }
    if (at == size_) {
        new (end()) Entry(attribute, std::move(value));
    } else {
        new (end()) Entry(std::move(begin()[size_ - 1]));
        std::move_backward(begin() + at, end() - 1, end());
        begin()[at] = Entry(attribute, std::move(value));
    }
    ++size_;
}

void PropertyList::Remove(Attribute const* attribute) {
    Entry* found = Find(attribute);
    if (found == end() || found->first != attribute) return;
    std::move(found + 1, end(), found);
    --size_;
    std::destroy_at(end());
}

PropertyList::~PropertyList() {
    DeleteValues();
}

void PropertyList::DeleteValues() {
    std::destroy(begin(), end());
    SmallBlocks::Free(begin(), capacity_ * sizeof(Entry));
    entries_.store(nullptr, std::memory_order_relaxed);
    size_ = capacity_ = 0;
}

void PropertyList::CloneFrom(PropertyList const& other) {
    // By position, since cloning a list onto itself replaces entries in place.
    for (std::uint32_t i = 0; i < other.size_; ++i) {
        auto const& [attribute, value] = other.begin()[i];
        if (value) Put(attribute, ValueRef::Adopt(value->Clone()));
    }
}

void PropertyList::CopyAttributesTo(Node* note) const {
    for (auto const& [attribute, value] : Entries()) {
        if (attribute->IsHidden() || attribute->CanInherit() || attribute->Name() == "ID") continue;
        note->Set(attribute, Value::Create(attribute->GetType(), value->AsXML()));
    }
}

// The values are fetched together before they are counted: each count is a locked operation,
// which would otherwise wait for its value's memory alone.
PropertyList::EntryList PropertyList::Entries() const {
    for (Entry const* entry = begin(); entry != end(); ++entry) __builtin_prefetch(entry->second.get());
    EntryList entries(begin(), end());
    // Names are unique, so any sort gives the one order; this one needs no extra memory.
    std::sort(entries.begin(), entries.end(),
              [](Entry const& a, Entry const& b) { return AttributeComparator()(a.first, b.first); });
    return entries;
}

}  // namespace weft

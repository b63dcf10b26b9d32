#include "model/nodes/PropertyList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <utility>

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeNumbers.h"
#include "model/nodes/Node.h"

namespace weft {

std::uint32_t PropertyList::Number(Attribute const* attribute) {
    return attribute != nullptr ? attribute->Number() : 0;
}

std::uint32_t PropertyList::Find(Attribute const* attribute) const {
    return static_cast<std::uint32_t>(std::lower_bound(Numbers(), Numbers() + size_, Number(attribute)) -
                                      Numbers());
}

ValueRef PropertyList::Get(Attribute const* attribute) const {
    return ValueRef::Share(Peek(attribute));
}

Value const* PropertyList::Peek(Attribute const* attribute) const {
    std::uint32_t const place = Find(attribute);
    return At(place, attribute) ? Values()[place].get() : nullptr;
}

bool PropertyList::Has(Attribute const* attribute) const {
    return At(Find(attribute), attribute);
}

void PropertyList::Put(Attribute const* attribute, ValueRef value) {
    std::uint32_t const place = Find(attribute);
    if (At(place, attribute))
        Values()[place] = std::move(value);
    else
        Insert(place, attribute, std::move(value));
}

ValueRef PropertyList::Exchange(Attribute const* attribute, ValueRef value) {
    std::uint32_t const place = Find(attribute);
    if (At(place, attribute)) return std::exchange(Values()[place], std::move(value));
    if (value) Insert(place, attribute, std::move(value));
    return ValueRef();
}

// The first block holds the eight or so values every note has (identity, name, times,
// place), so a note read from a file fills one block; after that it grows by a quarter, since
// a note's values are few and every note carries its spare room.
void PropertyList::Insert(std::uint32_t place, Attribute const* attribute, ValueRef value) {
    if (attribute != nullptr) attribute->Held();
    if (size_ == capacity_) {
        std::uint32_t capacity =
            std::max<std::uint32_t>(kFirstCapacity, capacity_ + std::max<std::uint32_t>(2, capacity_ / 4));
        capacity += capacity % 2;
        auto* grown = static_cast<std::uint32_t*>(SmallBlocks::Allocate(BlockBytes(capacity)));
        auto* values = reinterpret_cast<ValueRef*>(grown + capacity);
        std::copy(Numbers(), Numbers() + size_, grown);
        std::uninitialized_move(Values(), Values() + size_, values);
        std::destroy(Values(), Values() + size_);
        if (Numbers() != nullptr) SmallBlocks::Free(Numbers(), BlockBytes(capacity_));
        numbers_.store(grown, std::memory_order_relaxed);
        capacity_ = capacity;
    }
    std::uint32_t* numbers = Numbers();
    ValueRef* values = Values();
    std::copy_backward(numbers + place, numbers + size_, numbers + size_ + 1);
    numbers[place] = Number(attribute);
    if (place == size_) {
        new (values + size_) ValueRef(std::move(value));
    } else {
        new (values + size_) ValueRef(std::move(values[size_ - 1]));
        std::move_backward(values + place, values + size_ - 1, values + size_);
        values[place] = std::move(value);
    }
    ++size_;
}

void PropertyList::Remove(Attribute const* attribute) {
    std::uint32_t const place = Find(attribute);
    if (!At(place, attribute)) return;
    std::copy(Numbers() + place + 1, Numbers() + size_, Numbers() + place);
    std::move(Values() + place + 1, Values() + size_, Values() + place);
    --size_;
    std::destroy_at(Values() + size_);
}

PropertyList::~PropertyList() {
    DeleteValues();
}

void PropertyList::DeleteValues() {
    if (Numbers() == nullptr) return;
    std::destroy(Values(), Values() + size_);
    SmallBlocks::Free(Numbers(), BlockBytes(capacity_));
    numbers_.store(nullptr, std::memory_order_relaxed);
    size_ = capacity_ = 0;
}

void PropertyList::CloneFrom(PropertyList const& other) {
    // By position, since cloning a list onto itself replaces entries in place.
    for (std::uint32_t i = 0; i < other.size_; ++i) {
        ValueRef const& value = other.Values()[i];
        if (value) Put(AttributeNumbers::At(other.Numbers()[i]), ValueRef::Adopt(value->Clone()));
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
    for (std::uint32_t i = 0; i < size_; ++i) __builtin_prefetch(Values()[i].get());
    EntryList entries;
    entries.reserve(size_);
    for (std::uint32_t i = 0; i < size_; ++i)
        entries.emplace_back(AttributeNumbers::At(Numbers()[i]), Values()[i]);
    // Names are unique, so any sort gives the one order; this one needs no extra memory.
    std::sort(entries.begin(), entries.end(),
              [](Entry const& a, Entry const& b) { return AttributeComparator()(a.first, b.first); });
    return entries;
}

}  // namespace weft

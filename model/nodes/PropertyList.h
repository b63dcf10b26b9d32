#pragma once

#include <absl/container/inlined_vector.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "model/values/SmallBlocks.h"
#include "model/values/Value.h"

namespace weft {

class Attribute;
class Node;

// A note's own attribute values, at most one per attribute. Entries are found by the
// definition itself, so renaming an attribute never loses a value; walks go in name order.
// A note holds a dozen values or so, so they sit in one small block: the definitions' numbers
// in ascending order, then the values in the same order.
// The list has no lock: the owning note's lock guards it.
class PropertyList {
public:
    using Entry = std::pair<Attribute const*, ValueRef>;
    // Taken for a walk of a note's values: most notes' fit without an allocation.
    using EntryList = absl::InlinedVector<Entry, 12>;

    PropertyList() = default;
    ~PropertyList();
    PropertyList(PropertyList const&) = delete;
    PropertyList& operator=(PropertyList const&) = delete;

    // The own value, or none.
    ValueRef Get(Attribute const* attribute) const;
    // The same, not counted: it lasts while the note's lock is held.
    Value const* Peek(Attribute const* attribute) const;
    bool Has(Attribute const* attribute) const;
    void Put(Attribute const* attribute, ValueRef value);
    // Puts the value and answers the one it replaces, if any, finding the entry once; no value
    // makes no entry.
    ValueRef Exchange(Attribute const* attribute, ValueRef value);
    // Gives back the own value, if any, and removes the entry.
    void Remove(Attribute const* attribute);
    void DeleteValues();
    // Stores a copy of each of the other list's values, replacing what this list held for it.
    void CloneFrom(PropertyList const& other);
    // Sets copies of the values of attributes that are shown, cannot inherit and are not "ID"
    // on another note, through the note so that its change reports apply.
    void CopyAttributesTo(Node* note) const;
    std::string PropertyValueAsXML(Entry const& entry) const { return entry.second->AsXML(); }
    // Appends an "attribute" element for each of the entries (taken from a list beforehand, in
    // name order) whose attribute says to write it.
    static void Append(std::string& out, Node const* note, std::span<Entry const> entries);
    // Appends the same straight from the list, under the note's lock, without counting each
    // value: for a note without a prototype whose entries are each decided without another
    // lock. False, and nothing appended, otherwise.
    bool AppendHeld(std::string& out, Node const* note) const;

    // The entries in ascending name order.
    EntryList Entries() const;
    std::size_t size() const { return size_; }
    // Asks the processor to fetch the entries ahead of a read; safe without the note's lock,
    // since the block is only a hint then. The eight entries most notes have take 96 bytes,
    // which a block that does not start a line spreads over three lines.
    void Prefetch() const {
        auto const* bytes = reinterpret_cast<char const*>(numbers_.load(std::memory_order_relaxed));
        if (bytes == nullptr) return;
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 64);
        __builtin_prefetch(bytes + 95);
    }

private:
    static constexpr std::uint32_t kFirstCapacity = 8;

    std::uint32_t* Numbers() const { return numbers_.load(std::memory_order_relaxed); }
    // The values follow the numbers; an even capacity keeps them aligned.
    ValueRef* Values() const { return reinterpret_cast<ValueRef*>(Numbers() + capacity_); }
    static std::size_t BlockBytes(std::uint32_t capacity) {
        return capacity * (sizeof(std::uint32_t) + sizeof(ValueRef));
    }
    // The place of the attribute's entry, or where it would go.
    std::uint32_t Find(Attribute const* attribute) const;
    bool At(std::uint32_t place, Attribute const* attribute) const {
        return place < size_ && Numbers()[place] == Number(attribute);
    }
    static std::uint32_t Number(Attribute const* attribute);
    // Makes an entry for the attribute at the place Find gave.
    void Insert(std::uint32_t place, Attribute const* attribute, ValueRef value);

    // Room for capacity_ entries from the model's small blocks; the first size_ are made.
    // Changed under the note's lock; atomic only so that Prefetch may read it without.
    std::atomic<std::uint32_t*> numbers_{nullptr};
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace weft

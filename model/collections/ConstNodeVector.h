/*
 * Holds plain pointers in the order they were added, null and duplicates included. It never frees
 * a note, so the notes must outlive their use through the list.
 */
#pragma once

#include <vector>

namespace weft {

class Node;

// An ordered list of notes seen as read-only.
class ConstNodeVector {
public:
    using Sequence = std::vector<Node const*>;

    ConstNodeVector() = default;
    ConstNodeVector(ConstNodeVector const&) = default;
    ConstNodeVector& operator=(ConstNodeVector const&) = default;
    virtual ~ConstNodeVector() = default;

    virtual void AddItem(Node const* note) { notes_.push_back(note); }
    virtual void push_back(Node const* note) { notes_.push_back(note); }
    // Out-of-range positions throw std::out_of_range.
    virtual Node const* at(int index) const;
    // Range-checked, unlike the operator of std::vector, because it goes through at().
    virtual Node const* operator[](int index) const { return at(index); }
    virtual bool empty() const { return notes_.empty(); }
    virtual void clear() { notes_.clear(); }
    virtual int size() const { return static_cast<int>(notes_.size()); }

    // Adding or clearing can invalidate these iterators, so leave the list unchanged while looping
    // over it.
    Sequence::const_iterator begin() const { return notes_.begin(); }
    Sequence::const_iterator end() const { return notes_.end(); }

private:
    Sequence notes_;
};

}  // namespace weft

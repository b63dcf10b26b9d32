#pragma once

#include <string>
#include <utility>

#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// One group of the attribute browser: a header name and the notes under it, in display
// order, never twice the same note. A numeric group also carries the range it covers.
class Category {
public:
    Category() = default;
    Category(Category const&) = default;
    Category& operator=(Category const&) = default;
    // Bundling moves each finished group into place: a copy would copy all its notes.
    Category(Category&&) = default;
    Category& operator=(Category&&) = default;
    virtual ~Category() = default;

    // Appends the note unless it is the one added last. The groups are made from a list that
    // holds each note once, and a note repeating a member of its set names it while the other
    // members are read: a repeat follows its first at once, so a note never comes twice.
    virtual void AddNode(Node* note);
    // Names an unnamed category; a named one keeps its name and logs the attempt.
    virtual void SetValue(std::string const& text);
    virtual bool empty() const { return nodes.empty(); }
    virtual long IndexOf(Node const* note) const;
    virtual long NodeCount() const { return nodes.size(); }
    virtual Node* GetNode(long index) const;
    // Ascending by the attribute alone; equal notes may end in any order.
    virtual void Sort(std::string const& attribute);
    virtual double Sum(std::string const& attribute) const;
    // The extreme value, and whether the category was empty (the value is then 0).
    virtual std::pair<double, bool> Minimum(std::string const& attribute) const;
    virtual std::pair<double, bool> Maximum(std::string const& attribute) const;
    // "low - high", each with four significant digits.
    virtual std::string RangeString() const;
    virtual bool InRange(double value) const;

    std::string name;
    NodeVector nodes;
    double low = 0;
    double high = 0;
};

// Orders categories by name, byte by byte; reversed on request.
class CategoryNameComparator {
public:
    explicit CategoryNameComparator(bool reverse) : reverse_(reverse) {}
    virtual ~CategoryNameComparator() = default;
    virtual bool operator()(Category const& a, Category const& b) const;

private:
    bool reverse_;
};

}  // namespace weft

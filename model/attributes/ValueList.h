#pragma once

#include <set>
#include <string>

namespace weft {

class Node;

// The values a value editor offers for an attribute: its suggested values and every value a
// note of the document holds for it, sorted byte-wise and unique. Set and list attributes
// give their items one by one. Every call visits every note.
class ValueList {
public:
    ValueList(Node const* note, std::string name) : note_(note), name_(std::move(name)) {}
    virtual ~ValueList() = default;

    virtual std::set<std::string> Values() const { return Values(name_); }
    virtual std::set<std::string> Values(std::string const& name) const;

private:
    Node const* note_;
    std::string name_;
};

}  // namespace weft

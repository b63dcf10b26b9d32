#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/values/Value.h"

namespace weft {

class Hypertext;

// A note's identity: a number from one process-wide counter and the name of its creator.
// The counter starts at the current second and only grows, so notes made on different days
// or machines rarely share a number; the creator separates the rest. Creator names are kept
// once per process, since thousands of notes share a handful of them.
class NodeID {
public:
    // A stored identity. The counter is raised above the number, so notes made later never
    // take it.
    NodeID(std::uint32_t number, std::string const& creator);
    // A stored identity with a length-prefixed creator.
    NodeID(std::uint32_t number, unsigned char const* creator);
    // A fresh identity for a note of the document, with the document's creator name.
    explicit NodeID(Hypertext const* document);

    std::uint32_t GetID() const { return number_; }
    std::string const& GetCreator() const;
    // The creator as a value of the attribute type; notes of one creator share the value.
    ValueRef CreatorValue(int type) const;
    // Takes the next number: the current second plus one, or one more than the last number
    // handed out, whichever is larger.
    void MakeUnique(Hypertext const* document);
    bool Equal(NodeID const& other) const { return number_ == other.number_ && creator_ == other.creator_; }
    bool Equal(std::uint32_t number, std::string const& creator) const;
    bool Equal(std::uint32_t number, unsigned char const* creator) const;
    // 1 when this identity sorts after the other (by number, then creator), -1 before, 0 equal.
    int Compare(NodeID const& other) const;
    // True when Compare answers 1: this identity sorts after the other.
    bool operator<(NodeID const& other) const { return Compare(other) == 1; }

    // Answers the counter and advances it.
    static std::uint32_t NextID();
    static std::uint32_t LastID();
    // Replaces the counter and the clock, for tests.
    static void SetLastID(std::uint32_t number);
    static void SetClock(std::function<double()> secondsSince1970);

private:
    struct Creator;
    static Creator const* Intern(std::string const& text);

    std::uint32_t number_ = 0;
    Creator const* creator_;
};

}  // namespace weft

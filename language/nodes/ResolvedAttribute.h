#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace weft {

class Attribute;
class Node;

// A name of an expression resolved to its definition once, not at every note: the definition
// found is kept with the registry's names epoch and found again by name only when that moves
// on (a definition made, renamed or removed, or a note of another document). Evaluations on
// several threads share it; the kept pair is published as a sequence lock does, so a reader
// never takes a definition with another epoch's.
class ResolvedAttribute {
public:
    explicit ResolvedAttribute(std::string const& name) : name_(name) {}
    ResolvedAttribute(ResolvedAttribute const&) = delete;
    ResolvedAttribute& operator=(ResolvedAttribute const&) = delete;

    // The definition of the name in the note's document; null without a note or for a name the
    // document does not know.
    Attribute const* For(Node const* note) const;

private:
    std::string const name_;
    // Even while the pair below is whole; a writer makes it odd while it writes.
    mutable std::atomic<std::uint32_t> sequence_{0};
    mutable std::atomic<std::uint64_t> epoch_{0};
    mutable std::atomic<Attribute const*> attribute_{nullptr};
};

}  // namespace weft

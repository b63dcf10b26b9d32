#pragma once

#include <string>

namespace weft {

class Node;

// Whether a note holds its own value of the named attribute rather than inheriting one.
bool HasOwnValue(Node const* note, std::string const& name);
// Whether a restore may write the attribute: the registry knows it and lets users edit it.
bool CanRestore(Node const* note, std::string const& name);

// A note's value of one attribute as it was: the text in effect and whether it was the note's
// own. Restoring writes an own value back and takes away a value the note had inherited, so
// that it inherits again; an attribute users cannot edit is left alone.
struct OwnCopy {
    std::string text;
    bool own = false;

    static OwnCopy Take(Node const* note, std::string const& name);
    void Restore(Node* note, std::string const& name) const;
};

}  // namespace weft

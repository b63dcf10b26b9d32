#pragma once

#include <string>

#include "foundation/time/STime.h"

namespace weft {

class Attribute;
class Node;
class Value;

// One attribute a layout pass reads of every note it walks, its definition found once. While
// no note was ever given a value of its own of a plain stored attribute, every note shows the
// definition's default, and no note is looked at: a view of many notes that hold no dates or
// separators asks nothing of them. Lives no longer than the pass, as a definition may go.
class PassAttribute {
public:
    // The attribute of the note's document; a name the document does not define reads as none.
    PassAttribute(Node const* any, std::string const& name);

    bool Boolean(Node const* note) const;
    // 0 where the note shows none.
    double Number(Node const* note) const;
    STime Date(Node const* note) const;
    // The value every note shows, when none holds one of its own; null when each must be asked.
    Value const* Everywhere() const;

private:
    Attribute const* attribute_ = nullptr;
    bool plain_ = false;
};

}  // namespace weft

#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "foundation/time/STime.h"

namespace weft {

class Attribute;
class Node;
class Value;

// One attribute a layout pass reads of every note it walks, its definition found once. While
// no note was ever given a value of its own of a plain stored attribute, every note shows the
// definition's default, and no note is looked at: a view of many notes that hold no dates or
// separators asks nothing of them. Otherwise the note is looked at under a hold of its lock,
// and only what the look cannot tell is read through the definition. Lives no longer than the
// pass, as a definition may go.
class PassAttribute {
public:
    // The attribute of the note's document; a name the document does not define reads as none.
    PassAttribute(Node const* any, std::string const& name);

    bool Boolean(Node const* note) const;
    // 0 where the note shows none.
    double Number(Node const* note) const;
    STime Date(Node const* note) const;
    // The numbers the note shows of several attributes, each as Number reads it, looked at under
    // one hold of the note's lock rather than one apiece.
    template <std::size_t N>
    static std::array<double, N> Numbers(Node const* note, PassAttribute const* const (&attributes)[N]) {
        static_assert(N <= 64);
        std::array<double, N> numbers;
        Numbers(note, attributes, numbers);
        return numbers;
    }
    // The value every note shows, when none holds one of its own; null when each must be asked.
    Value const* Everywhere() const;

private:
    static void Numbers(Node const* note, std::span<PassAttribute const* const> attributes,
                        std::span<double> numbers);
    // The value as read converts it, or none where the note shows no value.
    template <typename T>
    T Read(Node const* note, T (Value::*read)() const, T none) const;

    Attribute const* attribute_ = nullptr;
    bool plain_ = false;
};

}  // namespace weft

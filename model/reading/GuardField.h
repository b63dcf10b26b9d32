#pragma once

#include <string>

#include "model/reading/Lexer.h"

namespace weft {

class Hypertext;

// The evaluator of the older guard language of legacy links: names compared with the reader's
// word, quoted names of notes read, random terms "?(n)", joined by "&" and "|" from the right
// without precedence and negated by "~". Texts and words are Mac Roman bytes.
class GuardField : public Lexer {
public:
    enum Kind { kEnd = 0, kName = 1, kAnd = 2, kOr = 3, kNot = 4, kRead = 5, kRandom = 6 };

    GuardField(std::string const& macRoman, Hypertext* document, bool);

    // Whether the guard holds for the word, read from the guard's beginning; null is empty.
    virtual bool Satisfied(char const* word);
    // Evaluates the rest of the guard.
    virtual bool satisfied(char const* word);
    virtual bool eval(char const* name, char const* word) const;
    // Whether a note of exactly that name lies in the document's reading history.
    virtual bool HasRead(char const* name) const;
    // Holds with the chance 1 / n for the number n in the text (at least 2).
    virtual bool random_guard(char const* text) const;
    // Equal lengths; ASCII letters match in any case, a space matches the byte 0xA0.
    virtual bool guard_match(char const* name, char const* word) const;

private:
    Hypertext* document_;
    std::string text_;
};

}  // namespace weft

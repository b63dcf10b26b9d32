/*
 * Evaluates a guard while reading it, without building a tree first. Satisfied rewinds the
 * inherited Lexer; satisfied then takes one term and the operator after it and calls itself for
 * the rest, so the lexer's position is the state these calls share. Names go through eval to
 * guard_match, quoted names to HasRead and random terms to random_guard.
 */
#include "model/reading/GuardField.h"

#include <cstdlib>
#include <cstring>

#include "foundation/text/UnicodeString.h"
#include "model/document/Hypertext.h"
#include "model/document/WeftwanderFacade.h"

namespace weft {

namespace {

constexpr unsigned char kNoBreakSpace = 0xA0;

// Folds ASCII letters only, whatever the locale; bytes from 0x80 up stay as they are.
char Folded(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
}

bool SameByte(unsigned char a, unsigned char b) {
    if (Folded(a) == Folded(b)) return true;
    return (a == ' ' && b == kNoBreakSpace) || (a == kNoBreakSpace && b == ' ');
}

}  // namespace

GuardField::GuardField(std::string const& macRoman, Hypertext* document, bool)
    : Lexer(macRoman, "&|"), document_(document), text_(macRoman) {
    AddToken("~", kNot);
    AddToken("&", kAnd);
    AddToken("|", kOr);
    AddBrace("\"", '"', kRead);
    AddBrace("?(", ')', kRandom);
}

bool GuardField::Satisfied(char const* word) {
    Reset();
    return satisfied(word == nullptr ? "" : word);
}

bool GuardField::satisfied(char const* word) {
    std::string term;
    int kind = find_operator(term);
    bool value = false;
    int op = kEnd;
    switch (kind) {
        case kName:
            value = eval(term.c_str(), word);
            break;
        case kRead:
            value = HasRead(term.c_str());
            break;
        case kRandom:
            value = random_guard(term.c_str());
            break;
        case kNot:
            switch (find_operator(term)) {
                case kName:
                    value = !eval(term.c_str(), word);
                    break;
                case kRead:
                    value = !HasRead(term.c_str());
                    break;
                case kRandom:
                    value = !random_guard(term.c_str());
                    break;
                default:
                    value = false;
            }
            break;
        // kEnd lands here as well, so a guard without terms holds.
        default:
            // A missing first term holds; what was read is the operator.
            value = eval("", word);
            op = kind;
    }
    // In the default case the operator has already been read; reading again would swallow the next
    // term.
    if (kind == kName || kind == kRead || kind == kRandom || kind == kNot) {
        std::string ignored;
        op = find_operator(ignored);
    }
    // "a&b|c" means a&(b|c): for the word "c" the first term fails and the rest is not even read.
    if (op == kOr) return value || satisfied(word);
    if (op == kAnd) return value && satisfied(word);
    return value;
}

bool GuardField::eval(char const* name, char const* word) const {
    // The word "*" satisfies any name and the name "Textlink" any word; both are compared exactly,
    // without the case folding of guard_match.
    if (*name == '\0' || std::strcmp(word, "*") == 0 || std::strcmp(name, "Textlink") == 0) return true;
    return guard_match(name, word);
}

bool GuardField::guard_match(char const* name, char const* word) const {
    std::size_t length = std::strlen(name);
    if (length != std::strlen(word)) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (!SameByte(static_cast<unsigned char>(name[i]), static_cast<unsigned char>(word[i]))) return false;
    return true;
}

bool GuardField::HasRead(char const* name) const {
    if (document_ == nullptr || document_->Root() == nullptr) return false;
    return WeftwanderFacade(document_->Root()).HasRead(UnicodeStringFromMacRoman(name).UTF8());
}

bool GuardField::random_guard(char const* text) const {
    long n = std::atoi(text);
    // Text without a number reads as 0 and is raised to 2, an even chance; "4" holds when the draw
    // is a multiple of 4.
    if (n < 2) n = 2;
    return random() % n == 0;
}

}  // namespace weft

/*
 * Evaluates dot operators that test, cut, measure or retype the value on their left. Those with
 * arguments work on Left() and step through the arguments with FirstArgument and After; the unary
 * ones work on GetArgument(). Several ask the operand's ResultType first, because the type and not
 * the text decides whether they apply and whether bytes or list items are counted. A missing
 * operand gives kFalse, or "0" from the operators that yield numbers.
 */
#include "language/text/TextDotOperators.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "language/text/CharacterCuts.h"
#include "language/text/NumberStyles.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

bool IsListType(int type) {
    return type == T::kSet || type == T::kList;
}

// A count written as a whole number; 0 when it is not one. Bounded, so that it can be negated.
std::int64_t CountIn(std::string const& text) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    // The range is symmetric, from -2147483647 to 2147483647. AAWords negates the count, and the
    // smallest 64-bit integer has no positive counterpart.
    return std::clamp(NumberText::LeadingLong(text), -kLargest, kLargest);
}

bool IsDelimiter(char c) {
    // Testing single bytes is enough in UTF-8, since the bytes of a multi-byte character are all
    // above 127.
    return c == '\n' || c == '\r' || c == '\t' || c == ' ';
}

bool IsWhiteSpace(char c) {
    // Wider than IsDelimiter: a vertical tab or form feed is skipped after a delimiter but does
    // not end a word by itself.
    return IsDelimiter(c) || c == '\v' || c == '\f';
}

// The first n words: from the start to the end of the n-th word, or the whole text when it has
// no delimiter after that word.
std::string FirstWords(std::string const& text, std::int64_t n) {
    // position is where the current word starts. For "one  two three" and n = 2 the scan stops at
    // byte 3, resumes at 5 and stops at 8, which gives "one  two" with both spaces kept.
    std::size_t position = 0;
    for (std::int64_t word = 1;; ++word) {
        std::size_t delimiter = position;
        while (delimiter < text.size() && !IsDelimiter(text[delimiter])) ++delimiter;
        // The loop has no bound of its own and ends here at the latest, however large n is: every
        // delimiter is also white space, so each round moves position on by at least one byte.
        if (delimiter == text.size()) return text;
        if (word == n) return text.substr(0, delimiter);
        position = delimiter;
        while (position < text.size() && IsWhiteSpace(text[position])) ++position;
    }
}

}  // namespace

std::string AADotBeginsWith::Value(Node const* note, MatchList& matches) {
    if (Left() == nullptr || FirstArgument() == nullptr) return kFalse;
    std::string const text = Left()->Value(note, matches);
    // A plain byte comparison: upper and lower case differ, and the argument is not read as a
    // pattern.
    return Truth(text.starts_with(FirstArgument()->Value(note, matches)));
}

int AADotBeginsWith::ResultType(Node const*, MatchList&) const {
    return T::kBoolean;
}

std::string AADotEndsWith::Value(Node const* note, MatchList& matches) {
    if (Left() == nullptr || FirstArgument() == nullptr) return kFalse;
    std::string const text = Left()->Value(note, matches);
    return Truth(text.ends_with(FirstArgument()->Value(note, matches)));
}

int AADotEndsWith::ResultType(Node const*, MatchList&) const {
    return T::kBoolean;
}

std::string AADotSubstring::Value(Node const* note, MatchList& matches) {
    AAValue* start = FirstArgument();
    if (Left() == nullptr || start == nullptr) return kFalse;
    std::string const text = Left()->Value(note, matches);
    std::optional<std::int64_t> length;
    // Without a second argument length stays unset, which Piece takes as the rest of the text; a
    // length of 0 would give nothing.
    if (AAValue* count = After(start)) length = count->GetNum(note, matches);
    return CharacterCuts::Piece(text, start->GetNum(note, matches), length);
}

int AADotSubstring::ResultType(Node const*, MatchList&) const {
    return T::kString;
}

std::string AAPrecision::Value(Node const* note, MatchList& matches) {
    // The type counts, not the look of the text: a string "3.14" gives "0" here, but the same
    // string behind toNumber is typed as a number and gives "3.1" for one digit.
    if (Left() == nullptr || Left()->ResultType(note, matches) != T::kNumber) return "0";
    double const number = NumberText::LeadingDouble(Left()->Value(note, matches));
    AAValue* digits = FirstArgument();
    // Fixed bounds the count, so a negative one gives no digits after the point.
    return NumberStyles::Fixed(number, digits != nullptr ? digits->GetNum(note, matches) : 2);
}

int AAPrecision::ResultType(Node const*, MatchList&) const {
    return T::kNumber;
}

std::string AAParagraphs::Value(Node const* note, MatchList& matches) {
    if (Left() == nullptr || FirstArgument() == nullptr) return kFalse;
    std::int64_t const n = CountIn(FirstArgument()->Value(note, matches));
    // A count that is not a number arrives from CountIn as 0 and ends here too, before the text on
    // the left is evaluated.
    if (n < 1) return kFalse;
    std::string const text = Left()->Value(note, matches);
    std::size_t position = 0;
    // Each round passes one paragraph and the whole run of line breaks after it, so blank lines
    // are not paragraphs and a CR LF pair counts once. For "a\n\nb\nc" and n = 1 position becomes
    // 3, which gives "a\n\n".
    for (std::int64_t i = 0; i < n; ++i) {
        position = text.find_first_of("\n\r", position);
        if (position == std::string::npos) return text;
        position = text.find_first_not_of("\n\r", position);
        if (position == std::string::npos) return text;
    }
    // position is the byte right after a line break, so this cut cannot fall inside a character.
    return text.substr(0, position);
}

int AAParagraphs::ResultType(Node const*, MatchList&) const {
    return T::kString;
}

// A negative count runs the same scan on the reversed text. For -2, "one two three" becomes "eerht
// owt eno", its first two words are "eerht owt", and reversing them gives "two three".
std::string AAWords::Value(Node const* note, MatchList& matches) {
    if (Left() == nullptr || FirstArgument() == nullptr) return kFalse;
    std::int64_t const n = CountIn(FirstArgument()->Value(note, matches));
    if (n == 0) return kFalse;
    std::string const text = Left()->Value(note, matches);
    if (n > 0) return FirstWords(text, n);
    // The last words are the first words of the text read backwards; reversing characters
    // rather than bytes keeps every character whole.
    return CharacterCuts::Reversed(FirstWords(CharacterCuts::Reversed(text), -n));
}

int AAWords::ResultType(Node const*, MatchList&) const {
    return T::kString;
}

std::string AASize::Value(Node const* note, MatchList& matches) {
    AAValue* value = GetArgument();
    if (value == nullptr) return "0";
    int const type = value->ResultType(note, matches);
    // The length is that of the text Value returns, in bytes: "é" in UTF-8 counts 2, and a file or
    // URL value is not opened.
    if (type == T::kString || type == T::kFile || type == T::kURL)
        return std::to_string(value->Value(note, matches).size());
    if (IsListType(type)) return std::to_string(ArgList(value->Value(note, matches), ';').size());
    return "0";
}

int AASize::ResultType(Node const*, MatchList&) const {
    return T::kNumber;
}

bool AASize::IsValid(Node const* note) const {
    return GetArgument() != nullptr && GetArgument()->IsValid(note);
}

// Passing on the operand's error keeps a failure further left visible, such as a pattern rejected
// by a split whose items are counted here.
std::string AASize::Error() const {
    return GetArgument() != nullptr ? GetArgument()->Error() : AAUnaryOperator::Error();
}

std::string AAEmpty::Value(Node const* note, MatchList& matches) {
    AAValue* value = GetArgument();
    if (value == nullptr) return kFalse;
    int const type = value->ResultType(note, matches);
    if (type == T::kString) return value->Value(note, matches).empty() ? kTrue : kFalse;
    if (IsListType(type)) return ArgList(value->Value(note, matches), ';').empty() ? kTrue : kFalse;
    // Other types are not empty by this test, even when their text has no bytes.
    return kFalse;
}

int AAEmpty::ResultType(Node const*, MatchList&) const {
    return T::kBoolean;
}

std::string AAToNumber::Value(Node const* note, MatchList& matches) {
    return GetArgument() != nullptr ? GetArgument()->Value(note, matches) : "0";
}

// The type is the operator's whole effect, and the text is not checked: "abc" stays "abc" but is
// now accepted by operators that ask for a number, such as AAPrecision.
int AAToNumber::ResultType(Node const*, MatchList&) const {
    return T::kNumber;
}

}  // namespace weft

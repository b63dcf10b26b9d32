/*
 * Evaluates the list operators for index or key lookup, intersection, removal of repeats and
 * reversal. Each one evaluates its operands to text for the note, takes that text apart at ";" and
 * answers text again, so nothing is kept between calls. A missing operand that the operator needs
 * answers kFalse.
 */
#include "language/lists/ListOperators.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "foundation/text/Parser.h"
#include "language/text/CharacterCuts.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/KlxLookupTable.h"
#include "model/expressions/SetList.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

}  // namespace

std::string AAAt::Value(Node const* note, MatchList& matches) {
    AAValue* argument = FirstArgument();
    if (Left() == nullptr || argument == nullptr) return kFalse;
    std::string const key = Parser::Trim(argument->Value(note, matches));
    if (key.empty()) return kFalse;
    std::string const list = Left()->Value(note, matches);
    // The first character decides: a key such as "3rd" is taken as index 3 and is not looked up.
    // The cast keeps bytes above 127 within the range isdigit accepts.
    if (key[0] == '-' || std::isdigit(static_cast<unsigned char>(key[0]))) return Element(list, key);
    return KlxLookupTable(list).Lookup(key);
}

std::string AAAt::Element(std::string const& list, std::string const& index) const {
    ArgList const items(list, ';');
    auto const count = static_cast<std::int64_t>(items.size());
    std::int64_t at = NumberText::LeadingLong(index);
    // With "a;b;c", -1 becomes 2 and gives "c", while -4 becomes -1 and answers kFalse, as does 3.
    if (at < 0) at += count;
    if (at < 0 || at >= count) return kFalse;
    return items.at(static_cast<long>(at));
}

int AAAt::ResultType(Node const*, MatchList&) const {
    return T::kString;
}

std::string AAIntersect::Value(Node const* note, MatchList& matches) {
    AAValue* argument = FirstArgument();
    if (Left() == nullptr || argument == nullptr) return kFalse;
    SetList const mine(Left()->Value(note, matches), ';');
    return mine.Intersection(SetList(argument->Value(note, matches), ';')).ToString(";");
}

int AAIntersect::ResultType(Node const*, MatchList&) const {
    return T::kSet;
}

std::string AAUnique::Value(Node const* note, MatchList& matches) {
    if (Left() == nullptr) return kFalse;
    // Reading the text into a set is what drops the repeats.
    return SetList(Left()->Value(note, matches), ';').ToString(";");
}

int AAUnique::ResultType(Node const*, MatchList&) const {
    return T::kList;
}

std::string AAReverse::Value(Node const* note, MatchList& matches) {
    AAValue* value = GetArgument();
    if (value == nullptr) return kFalse;
    std::string const text = value->Value(note, matches);
    int const type = value->ResultType(note, matches);
    // An untyped "abc" becomes "cba", but an untyped "ab;cd" becomes "cd;ab". A value typed as
    // text is reversed by characters even when it holds a ";".
    if (type == T::kString || (type == kAnyType && text.find(';') == std::string::npos))
        return CharacterCuts::Reversed(text);
    ArgList const items(text, ';');
    std::vector<std::string> reversed(items.GetList().rbegin(), items.GetList().rend());
    std::string joined;
    for (std::string const& item : reversed) {
        // Empty items were dropped on reading, so joined is empty only before the first item.
        if (!joined.empty()) joined += ';';
        joined += item;
    }
    return joined;
}

int AAReverse::ResultType(Node const*, MatchList&) const {
    return T::kList;
}

}  // namespace weft

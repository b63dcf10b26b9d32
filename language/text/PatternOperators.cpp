/*
 * Evaluates the dot operators that search, split and replace with Boost regular expressions. Each
 * Value checks its operands, evaluates the text on the left, and compiles the pattern anew inside
 * a try block, so that an exception from Boost ends as a stored error and kFalse. AADotContains
 * also has a path for lists that compiles no pattern, and its search path appends to the caller's
 * match list.
 */
#include "language/text/PatternOperators.h"

#include <boost/regex.hpp>
#include <climits>
#include <iterator>
#include <vector>

#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/MatchList.h"

namespace weft {

namespace {

using T = AttributeType;

boost::regex Pattern(std::string const& pattern, bool caseSensitive) {
    boost::regex::flag_type flags = boost::regex::perl;
    if (!caseSensitive) flags |= boost::regex::icase;
    // The constructor throws on a malformed pattern, so this has to be called inside the callers'
    // try blocks.
    return boost::regex(pattern, flags);
}

}  // namespace

std::string AADotContains::Value(Node const* note, MatchList& matches) {
    AAValue* argument = FirstArgument();
    if (Left() == nullptr || argument == nullptr) return kFalse;
    std::string const text = Left()->Value(note, matches);
    std::string const wanted = argument->Value(note, matches);
    int const type = Left()->ResultType(note, matches);
    if (type == T::kSet || type == T::kList) {
        ArgList const items(text, ';');
        int const index = caseSensitive_ ? items.IndexOf(wanted) : items.IndexOfCaseInsensitive(wanted);
        // Counting from one keeps a hit on the first item from reading as 0: "b" in "a;b" gives 2.
        return index < 0 ? kFalse : std::to_string(index + 1);
    }
    try {
        boost::smatch found;
        if (!boost::regex_search(text, found, Pattern(wanted, caseSensitive_))) return kFalse;
        // Group 0, the whole match, goes first. A group that took no part adds an empty string,
        // which keeps the numbering intact: "(a)|(b)" on "b" adds "b", "" and "b".
        for (auto const& group : found) matches.push_back(group.str());
        return std::to_string(found.position() + 1);
    } catch (std::exception const& error) {
        SetError(error.what());
        return kFalse;
    }
}

int AADotContains::ResultType(Node const*, MatchList&) const {
    return T::kBoolean;
}

std::string AASplit::Value(Node const* note, MatchList& matches) {
    AAValue* argument = FirstArgument();
    if (Left() == nullptr || argument == nullptr) return kFalse;
    std::string text = Left()->Value(note, matches);
    try {
        std::vector<std::string> pieces;
        // regex_split takes the string by non-const reference and removes what it has consumed,
        // which is why text is not const here. Splitting "a,b" at "," gives "a;b;".
        boost::regex_split(std::back_inserter(pieces), text, Pattern(argument->Value(note, matches), true),
                           boost::match_default, UINT_MAX);
        std::string list;
        for (std::string const& piece : pieces) list += piece + ";";
        return list;
    } catch (std::exception const& error) {
        SetError(error.what());
        return kFalse;
    }
}

int AASplit::ResultType(Node const*, MatchList&) const {
    return T::kList;
}

std::string AAReplace::Value(Node const* note, MatchList& matches) {
    AAValue* pattern = FirstArgument();
    AAValue* replacement = After(pattern);
    if (Left() == nullptr || replacement == nullptr) return kFalse;
    std::string const text = Left()->Value(note, matches);
    try {
        // Without a flag for the first match only, Boost replaces each match and copies the rest:
        // "(a)(b)" with "$2$1" turns "xabab" into "xbaba". A text without a match comes back
        // unchanged.
        return boost::regex_replace(text, Pattern(pattern->Value(note, matches), true),
                                    replacement->Value(note, matches), boost::format_default);
    } catch (std::exception const& error) {
        SetError(error.what());
        return kFalse;
    }
}

int AAReplace::ResultType(Node const*, MatchList&) const {
    return T::kString;
}

}  // namespace weft

/*
 * Evaluates a list once, splits it at semicolons and derives an answer from the whole. Value finds
 * a common type for the items and hands both to Compute, which subclasses override; count replaces
 * Value instead. Max does the picking through Beats, so min differs only in the direction of that
 * comparison.
 */
#include "language/lists/AASetFun.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/Parser.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/MatchList.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

bool IsNumberType(int type) {
    return type == T::kNumber || type == T::kUnsigned;
}

}  // namespace

std::string AASetFun::Value(Node const* note, MatchList& matches) {
    // The type is found from the items read here, as max and min report it, rather than by
    // evaluating the list a second time.
    ArgList const items(AAUnaryOperator::Value(note, matches), ';');
    return Compute(items, TypeOf(items)).ToString(";");
}

int AASetFun::ResultType(Node const*, MatchList&) const {
    return T::kList;
}

bool AASetFun::IsNumeric(ArgList const& items) const {
    return std::all_of(items.begin(), items.end(),
                       [this](std::string const& item) { return IsNumeric(Parser::Trim(item)); });
}

bool AASetFun::IsDate(ArgList const& items) const {
    return std::all_of(items.begin(), items.end(),
                       [this](std::string const& item) { return IsDate(Parser::Trim(item)); });
}

bool AASetFun::IsDate(std::string const& text) const {
    if (text == STime::never || text == "0") return true;
    if (text.find(':') == std::string::npos) return false;
    return STime::For(text).Instant() != 0;
}

// Numbers are tried first, so a list of zeros, which would also pass as dates, is a number list,
// and so is an empty one. "0;never" fails as numbers and becomes dates.
int AASetFun::TypeOf(ArgList const& items) const {
    if (IsNumeric(items)) return T::kNumber;
    if (IsDate(items)) return T::kDate;
    return kAnyType;
}

std::string AACount::Value(Node const* note, MatchList& matches) {
    // Empty items do not count: "a;;b" gives 2.
    return std::to_string(ArgList(AAUnaryOperator::Value(note, matches), ';').size());
}

int AACount::ResultType(Node const*, MatchList&) const {
    return T::kNumber;
}

int AAMax::ResultType(Node const* note, MatchList&) const {
    // The list is evaluated against matches of its own, so that asking for the type leaves the
    // caller's matches untouched.
    MatchList fresh;
    AAValue* list = GetArgument();
    return TypeOf(ArgList(list != nullptr ? list->Value(note, fresh) : std::string(), ';'));
}

ArgList AAMax::Compute(ArgList const& items, int type) const {
    ArgList pick;
    bool const numbers = IsNumberType(type);
    if (items.empty()) {
        if (numbers || type == T::kDate) pick.push_back("0");
        return pick;
    }
    // Points into items, which outlives the loops; the text is copied only once, into the pick.
    std::string const* best = &*items.begin();
    if (numbers || type == T::kDate) {
        auto measure = [numbers](std::string const& item) {
            return numbers ? NumberText::LeadingDouble(item) : STime::For(item).Instant();
        };
        double bestMeasure = measure(*best);
        for (std::string const& item : items) {
            double const m = measure(item);
            // The measure of the best item is kept so that it is not parsed again in each round.
            // For "9;10" the measures 9 and 10 make "10" the maximum.
            if (Beats(m, bestMeasure)) {
                best = &item;
                bestMeasure = m;
            }
        }
    } else {
        // Compared as text, "9" beats "10", since its first byte is larger. One item that is
        // neither number nor date brings the whole list here.
        for (std::string const& item : items)
            if (Beats(item, *best)) best = &item;
    }
    pick.push_back(*best);
    return pick;
}

}  // namespace weft

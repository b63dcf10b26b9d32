/*
 * Works through arguments that hang in a chain: each Value takes the first with GetArgument and
 * walks on with GetNextArgument, so a call with too few arguments shows up as a null before
 * anything is evaluated. The remainder and the power compute numbers, while the range test chooses
 * its comparison by the type of its first argument. All answers are text, and a ResultType
 * override gives the type that text stands for.
 */
#include "language/nodes/RangeFunctions.h"

#include <cmath>
#include <cstdint>

#include "model/attributes/AttributeType.h"
#include "model/nodes/Node.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

bool IsOrdinaryNote(Node const* note) {
    return note != nullptr && !note->IsHidden() && note != note->Root();
}

template <typename Value>
bool FromLowUpToHigh(Value const& v, Value const& low, Value const& high) {
    // Needs only operator<, so numbers and strings share it. With low 1 and high 5, 1 is inside
    // and 5 is not; equal bounds hold nothing.
    return !(v < low) && v < high;
}

}  // namespace

std::string AAMod::Value(Node const* note, MatchList& matches) {
    AAValue* a = GetArgument();
    if (a == nullptr) return "0";
    AAValue* b = a->GetNextArgument();
    if (b == nullptr) return "0";
    // Wide enough that the smallest int32 divided by -1 cannot overflow.
    std::int64_t const divisor = b->GetNum(note, matches);
    // Must precede the remainder, since an integer % 0 is undefined. -7 and 3 give -1, 7 and -3
    // give 1.
    if (divisor == 0) return "0";
    std::int64_t const dividend = a->GetNum(note, matches);
    return std::to_string(dividend % divisor);
}

std::string AAPower::Value(Node const* note, MatchList& matches) {
    if (note == nullptr || note->IsHidden()) return kFalse;
    AAValue* base = GetArgument();
    if (note == note->Root() || base == nullptr) return "0";
    AAValue* exponent = base->GetNextArgument();
    if (exponent == nullptr) return "0";
    double const b = base->GetDouble(note, matches);
    return NumberText::Format(std::pow(b, exponent->GetDouble(note, matches)), 6);
}

int AAPower::ResultType(Node const*, MatchList&) const {
    return T::kNumber;
}

std::string AABetween::Value(Node const* note, MatchList& matches) {
    AAValue* v = GetArgument();
    AAValue* low = v != nullptr ? v->GetNextArgument() : nullptr;
    AAValue* high = low != nullptr ? low->GetNextArgument() : nullptr;
    // high can be non-null only when v and low are too, so this one test covers all three
    // arguments.
    if (!IsOrdinaryNote(note) || high == nullptr) return kFalse;
    bool inside = false;
    // Only v's type counts here; the bounds are read to match it. As texts, "10" sorts before "9".
    switch (v->ResultType(note, matches)) {
        case T::kDate: {
            STime const date = v->GetDate(note, matches);
            inside = !(date < low->GetDate(note, matches)) && !(high->GetDate(note, matches) < date);
            break;
        }
        case T::kNumber:
            inside = FromLowUpToHigh(v->GetNum(note, matches), low->GetNum(note, matches),
                                     high->GetNum(note, matches));
            break;
        default:
            inside = FromLowUpToHigh(v->Value(note, matches), low->Value(note, matches),
                                     high->Value(note, matches));
            break;
    }
    return inside ? kTrue : kFalse;
}

int AABetween::ResultType(Node const*, MatchList&) const {
    return T::kBoolean;
}

}  // namespace weft

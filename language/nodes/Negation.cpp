/*
 * Evaluates the two prefix negations. The minus decides by the operand's declared type, while the
 * logical one looks only at the operand's text and always answers with a Boolean.
 */
#include "language/nodes/Negation.h"

#include "model/attributes/AttributeType.h"
#include "model/expressions/LogicalResult.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

bool StartsWithDigit(std::string const& text) {
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

}  // namespace

std::string AANegate::Value(Node const* note, MatchList& matches) {
    AAValue* operand = GetArgument();
    if (operand == nullptr) return kFalse;
    switch (operand->ResultType(note, matches)) {
        case T::kString:
        case T::kNumber:
        case T::kUnsigned:
            // Only the leading number counts, so "3 apples" gives -3.
            return NumberText::Format(-NumberText::LeadingDouble(operand->Value(note, matches)), 6);
        case T::kBoolean:
            // A Boolean is false when its text is empty, so no other spelling is tested.
            return operand->Value(note, matches).empty() ? kTrue : kFalse;
        default:
            return kFalse;
    }
}

std::string AANot::Value(Node const* note, MatchList& matches) {
    std::string const text = AAUnaryOperator::Value(note, matches);
    if (LogicalResult(text).IsFalse() || text.empty()) return kTrue;
    // The digit test keeps ordinary words out of the numeric comparison. "0 apples" passes it and
    // counts as zero.
    if (StartsWithDigit(text)) return NumberText::LeadingDouble(text) == 0 ? kTrue : kFalse;
    return kFalse;
}

int AANot::ResultType(Node const*, MatchList&) const {
    return T::kBoolean;
}

}  // namespace weft

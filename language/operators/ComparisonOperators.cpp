/*
 * Evaluates equality and ordering between two operands, with a Compute method for each kind of
 * comparison. These evaluate the left operand, then the right, compare the two in that kind's own
 * terms and turn the outcome into 1 or 0, a bool or a truth text. Equality mostly passes its
 * finding through Answer, which applies the sense, while ordering reduces numbers and texts to a
 * sign that Holds judges against direction and bound.
 */
#include "language/operators/ComparisonOperators.h"

#include "foundation/graphics/PColor.h"
#include "foundation/time/STime.h"
#include "language/nodes/AAAttributeValue.h"
#include "language/nodes/AAQuotedStringValue.h"
#include "language/operators/TextEqualityLook.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/MatchList.h"
#include "model/expressions/SetList.h"
#include "model/nodes/NodeLook.h"

namespace weft {

AAEquality::AAEquality(std::string keyword, AAValue* left, AAValue* right, Sense sense)
    : AABinaryOperator(std::move(keyword), left, right), sense_(sense) {}

int AAEquality::ResultType(Node const*, MatchList&) const {
    return AttributeType::kBoolean;
}

double AAEquality::Compute(Node const* note, MatchList& matches) {
    // The left side gets a statement of its own because C++ fixes no order for the operands of ==,
    // and both sides share the matches.
    double const left = Eval(Left(), note, matches);
    return Answer(left == Eval(Right(), note, matches)) ? 1 : 0;
}

// Answer is bypassed because the two senses compare different things: != is not the negation of ==
// here.
bool AAEquality::ComputeBoolean(Node const* note, MatchList& matches) {
    // Equality compares truth values, inequality the texts themselves.
    if (sense_ == Sense::Equal) {
        bool const left = EvalBoolean(Left(), note, matches);
        return left == EvalBoolean(Right(), note, matches);
    }
    std::string const left = TextOf(Left(), note, matches);
    return left != TextOf(Right(), note, matches);
}

double AAEquality::ComputeDate(Node const* note, MatchList& matches) {
    // With an operand missing, both == and != give 0; the check must stay ahead of the
    // dereferences.
    if (!HasOperands()) return 0;
    STime const left = Left()->GetDate(note, matches);
    return Answer(left.SameDayAs(Right()->GetDate(note, matches))) ? 1 : 0;
}

std::string AAEquality::ComputeSet(Node const* note, MatchList& matches) {
    SetList const left(TextOf(Left(), note, matches), ';');
    SetList const right(TextOf(Right(), note, matches), ';');
    // Sizes must agree before members are checked: with "a;b" against "a" each right member is
    // found on the left, yet the sets differ. Order plays no part, so "a;b" equals "b;a".
    bool same = left.size() == right.size();
    for (auto const& item : right)
        if (same) same = left.Has(item);
    return Truth(Answer(same));
}

std::string AAEquality::ComputeList(Node const* note, MatchList& matches) {
    return ComputeString(note, matches);
}

std::string AAEquality::ComputeColor(Node const* note, MatchList& matches) {
    std::string const left = TextOf(Left(), note, matches);
    std::string const right = TextOf(Right(), note, matches);
    bool same = left == right;
    // Without a note there is no look to translate names, so only identical texts count as equal.
    if (!same && note != nullptr) {
        NodeLook const look(note);
        same = look.TranslateColor(left) == look.TranslateColor(right);
    }
    return Truth(Answer(same));
}

std::string AAEquality::ComputeInterval(Node const* note, MatchList& matches) {
    double const left = SecondsOf(Left(), note, matches);
    return Truth(Answer(left == SecondsOf(Right(), note, matches)));
}

std::string AAEquality::ComputeString(Node const* note, MatchList& matches) {
    std::string const left = TextOf(Left(), note, matches);
    return Truth(Answer(left == TextOf(Right(), note, matches)));
}

std::unique_ptr<QueryLook> AAEquality::LookFor(Node const* note) {
    auto const* reference = dynamic_cast<AAAttributeValue const*>(Left());
    auto const* text = dynamic_cast<AAQuotedStringValue const*>(Right());
    // A cast of null gives null, so a missing operand is turned away here too, as is a quoted text
    // on the left.
    if (reference == nullptr || text == nullptr) return nullptr;
    MatchList matches;
    return TextEqualityLook::For(*reference, text->Token(), sense_ == Sense::Equal,
                                 ArgumentType(note, matches), note);
}

AAOrdering::AAOrdering(std::string keyword, AAValue* left, AAValue* right, Direction direction, Bound bound)
    : AABinaryOperator(std::move(keyword), left, right), direction_(direction), bound_(bound) {}

int AAOrdering::ResultType(Node const*, MatchList&) const {
    return AttributeType::kBoolean;
}

// Equal operands are settled by the bound alone. For >= an order of 1 gives false == false, so it
// holds; for < it gives false == true, so it does not.
bool AAOrdering::Holds(int order) const {
    if (order == 0) return bound_ == Bound::OrEqual;
    return (order < 0) == (direction_ == Direction::Less);
}

template <typename Number>
bool AAOrdering::HoldsFor(Number left, Number right) const {
    // Not-a-number is in no order with anything.
    if (left < right) return Holds(-1);
    if (left > right) return Holds(1);
    if (left == right) return Holds(0);
    return false;
}

double AAOrdering::Compute(Node const* note, MatchList& matches) {
    double const left = Eval(Left(), note, matches);
    return HoldsFor(left, Eval(Right(), note, matches)) ? 1 : 0;
}

bool AAOrdering::ComputeBoolean(Node const* note, MatchList& matches) {
    // Operands are ordered by their texts, not by their truth values.
    return ComputeString(note, matches) == kTrue;
}

double AAOrdering::ComputeDate(Node const* note, MatchList& matches) {
    if (!HasOperands()) return 0;
    STime const left = Left()->GetDate(note, matches);
    STime const right = Right()->GetDate(note, matches);
    // A shared calendar day satisfies <= and >= whatever the time of day, so this comes before the
    // other comparisons.
    if (bound_ == Bound::OrEqual && left.SameDayAs(right)) return 1;
    // "never" lies before every date, itself included.
    if (left.IsNever()) return direction_ == Direction::Greater ? 1 : 0;
    return (direction_ == Direction::Less ? left < right : left > right) ? 1 : 0;
}

std::string AAOrdering::ComputeInterval(Node const* note, MatchList& matches) {
    double const left = SecondsOf(Left(), note, matches);
    return Truth(HoldsFor(left, SecondsOf(Right(), note, matches)));
}

std::string AAOrdering::ComputeString(Node const* note, MatchList& matches) {
    std::string const left = TextOf(Left(), note, matches);
    // The sign of compare is set against 0: "10" and "9" give a negative number because '1'
    // precedes '9', so "10" < "9" holds.
    return Truth(HoldsFor(left.compare(TextOf(Right(), note, matches)), 0));
}

}  // namespace weft

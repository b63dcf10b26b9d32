/*
 * Evaluates | and & for each kind of value. Numbers count as true when they are not 0, dates go
 * through the truth of each operand, and sets and lists take the text route. The two operators
 * part on texts: | hands back an operand's text, & only a truth text.
 */
#include "language/operators/LogicalOperators.h"

#include "model/expressions/LogicalResult.h"

namespace weft {

double AAOr::Compute(Node const* note, MatchList& matches) {
    return Eval(Left(), note, matches) != 0 || Eval(Right(), note, matches) != 0 ? 1 : 0;
}

bool AAOr::ComputeBoolean(Node const* note, MatchList& matches) {
    return EvalBoolean(Left(), note, matches) || EvalBoolean(Right(), note, matches);
}

double AAOr::ComputeDate(Node const* note, MatchList& matches) {
    return ComputeBoolean(note, matches) ? 1 : 0;
}

std::string AAOr::ComputeSet(Node const* note, MatchList& matches) {
    return ComputeString(note, matches);
}

std::string AAOr::ComputeList(Node const* note, MatchList& matches) {
    return ComputeString(note, matches);
}

std::string AAOr::ComputeString(Node const* note, MatchList& matches) {
    std::string left = TextOf(Left(), note, matches);
    if (LogicalResult(left).IsTrue()) return left;
    // The right text is returned unjudged, so the result can itself be a false text when neither
    // side is true.
    return TextOf(Right(), note, matches);
}

double AAAnd::Compute(Node const* note, MatchList& matches) {
    return Eval(Left(), note, matches) != 0 && Eval(Right(), note, matches) != 0 ? 1 : 0;
}

bool AAAnd::ComputeBoolean(Node const* note, MatchList& matches) {
    return EvalBoolean(Left(), note, matches) && EvalBoolean(Right(), note, matches);
}

double AAAnd::ComputeDate(Node const* note, MatchList& matches) {
    return ComputeBoolean(note, matches) ? 1 : 0;
}

std::string AAAnd::ComputeSet(Node const* note, MatchList& matches) {
    return ComputeString(note, matches);
}

std::string AAAnd::ComputeList(Node const* note, MatchList& matches) {
    return ComputeString(note, matches);
}

std::string AAAnd::ComputeString(Node const* note, MatchList& matches) {
    // Both sides are evaluated on texts, sets and lists.
    bool const left = EvalBoolean(Left(), note, matches);
    // Folding this into the && below would skip the right side whenever the left is false.
    bool const right = EvalBoolean(Right(), note, matches);
    return Truth(left && right);
}

}  // namespace weft

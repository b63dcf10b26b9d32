/*
 * Runs one expression or condition over the members of a group and reduces the outcome to a number
 * or a truth value. AASum::Value does the walk for the whole sum family, filling a Tally that
 * Result then turns into the answer; the variants change only which members Included admits, which
 * argument is the expression and how Result divides. AAEvery and AAAny walk the same members but
 * stop at the first one that settles the answer.
 */
#include "language/collections/Aggregates.h"

#include "model/attributes/AttributeType.h"
#include "model/values/NumberText.h"

namespace weft {

std::string AASum::Value(Node const* note, MatchList& matches) {
    AAValue* expression = Expression();
    if (Group() == nullptr || expression == nullptr) return SyntaxError();
    Tally tally;
    for (Node* member : Members(note, matches)) {
        ++tally.members;
        // The member is counted before this test, so members covers the whole group while counted
        // and total cover only the admitted ones.
        if (!Included(member, matches)) continue;
        ++tally.counted;
        tally.total += NumberText::LeadingDouble(expression->Value(member, matches));
    }
    return NumberText::Format(Result(tally), 6);
}

int AASum::ResultType(Node const*, MatchList&) const {
    return AttributeType::kNumber;
}

// An empty group divides 0 by 1, which gives 0 instead of NaN.
double AAAvg::Result(Tally const& tally) const {
    return tally.total / static_cast<double>(tally.members == 0 ? 1 : tally.members);
}

bool AASumIf::Included(Node const* note, MatchList& matches) {
    return Holds(note, matches);
}

// With three members of which two qualify with 4 and 8, this gives 12 / 2 = 6. When none qualifies
// the total is still 0 and is returned undivided.
double AAAvgIf::Result(Tally const& tally) const {
    return tally.counted == 0 ? tally.total : tally.total / static_cast<double>(tally.counted);
}

std::string AAEvery::Value(Node const* note, MatchList& matches) {
    if (Group() == nullptr || Second() == nullptr) return SyntaxError();
    for (Node* member : Members(note, matches))
        if (!Holds(member, matches)) return kFalse;
    return kTrue;
}

// An empty group never enters the loop and answers false, where every answers true.
std::string AAAny::Value(Node const* note, MatchList& matches) {
    if (Group() == nullptr || Second() == nullptr) return SyntaxError();
    for (Node* member : Members(note, matches))
        if (Holds(member, matches)) return kTrue;
    return kFalse;
}

}  // namespace weft

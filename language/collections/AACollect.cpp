/*
 * Evaluates an expression for the members of a group of notes and joins the results into one list.
 * The group argument's value for the context note is resolved to notes by Choose(), and the
 * expression is then evaluated for each member that Included() accepts. Subclasses vary this by
 * overriding Included() and Expression().
 */
#include "language/collections/AACollect.h"

#include "language/statements/AttributeToken.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/LogicalResult.h"
#include "model/reading/HTPath.h"
#include "model/nodes/Node.h"

namespace weft {

NodeVector AACollect::Choose(Node const* context, std::string const& designator) {
    if (context == nullptr) return {};
    AttributeToken token(designator);
    // For find the whole designator is resolved from the context note; others are split into a
    // start note and a name resolved from it.
    if (token.Name() == "find") return HTPath::All(context, designator);
    Node const* start = token.TargetFor(context);
    if (start == nullptr) return {};
    return HTPath::All(start, token.Name());
}

NodeVector AACollect::Members(Node const* note, MatchList& matches) const {
    std::string const designator = Group()->Value(note, matches);
    if (designator.empty()) return {};
    return Choose(note, designator);
}

std::string AACollect::Value(Node const* note, MatchList& matches) {
    if (Group() == nullptr) return kFalse;
    AAValue* expression = Expression();
    ArgList collected;
    for (Node* member : Members(note, matches)) {
        if (!Included(member, matches)) continue;
        // Values "a;b" and "b" from two members give "a;b;b".
        if (expression != nullptr) collected.Add(expression->Value(member, matches), ';');
    }
    return collected.ToString(";");
}

int AACollect::ResultType(Node const*, MatchList&) const {
    return AttributeType::kList;
}

bool AACollect::Holds(Node const* note, MatchList& matches) const {
    AAValue* condition = Second();
    if (note == nullptr || condition == nullptr) return false;
    return LogicalResult(condition->Value(note, matches)).IsTrue();
}

bool AACollectIf::Included(Node const* note, MatchList& matches) {
    // Adornments drop out before the condition is evaluated for them.
    return note != nullptr && !note->IsAdornment() && Holds(note, matches);
}

}  // namespace weft

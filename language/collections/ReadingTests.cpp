/*
 * Answers questions about the reader's progress by passing the argument's written text to a
 * WeftwanderFacade built for the note. Both visited and unvisited go through HasVisited, so they
 * share its treatment of the name.
 */
#include "language/collections/ReadingTests.h"

#include "foundation/text/Parser.h"
#include "model/attributes/AttributeType.h"
#include "model/document/WeftwanderFacade.h"

namespace weft {

std::string AAGuardField::Value(Node const* note, MatchList&) {
    // A missing or blank guard holds before any facade is built.
    if (GetArgument() == nullptr) return kTrue;
    std::string const guard = Parser::Trim(GetArgument()->Token());
    if (guard.empty()) return kTrue;
    WeftwanderFacade const reading(note);
    return reading.EvaluateWeftwanderGuardField(guard, reading.CurrentWord()) ? kTrue : kFalse;
}

int AAGuardField::ResultType(Node const*, MatchList&) const {
    return AttributeType::kBoolean;
}

bool AAVisited::HasVisited(Node const* note) const {
    // Only a missing argument falls back to "destination"; a blank one counts as not visited, so
    // unvisited is true for it.
    std::string const name = GetArgument() != nullptr ? Parser::Trim(GetArgument()->Token()) : "destination";
    if (name.empty()) return false;
    return WeftwanderFacade(note).HasVisited(name);
}

std::string AAVisited::Value(Node const* note, MatchList&) {
    return HasVisited(note) ? kTrue : kFalse;
}

int AAVisited::ResultType(Node const*, MatchList&) const {
    return AttributeType::kBoolean;
}

std::string AAUnvisited::Value(Node const* note, MatchList&) {
    return HasVisited(note) ? kFalse : kTrue;
}

}  // namespace weft

#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"
#include "model/collections/NodeVector.h"

namespace weft {

// collect(group, expression): the expression's value for every note of the group, split at
// ";" and joined into one list; duplicates stay, so each note and value counts once.
class AACollect : public AAUnaryOperator {
public:
    explicit AACollect(AAValue* arguments) : AACollect("collect", arguments) {}

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

    // The notes a group designator ("children", "descendants(/Projects)", "find(...)", a
    // path) names from the context note, in the resolver's order; empty without a context.
    static NodeVector Choose(Node const* context, std::string const& designator);
    // Whether a member of the group takes part.
    virtual bool Included(Node const* note, MatchList& matches) { return true; }

protected:
    AACollect(std::string keyword, AAValue* arguments) : AAUnaryOperator(std::move(keyword), arguments) {}

    AAValue* Group() const { return GetArgument(); }
    // The argument after the group: the value expression here, a condition in some subclasses.
    AAValue* Second() const { return Group() != nullptr ? Group()->GetNextArgument() : nullptr; }
    AAValue* Third() const { return Second() != nullptr ? Second()->GetNextArgument() : nullptr; }
    // The expression evaluated for each member.
    virtual AAValue* Expression() const { return Second(); }
    // The group designated by the group argument's value for the context note.
    NodeVector Members(Node const* note, MatchList& matches) const;
    // Whether the second argument, evaluated for a member, is true; never for no member.
    bool Holds(Node const* note, MatchList& matches) const;
};

// collect_if(group, condition, expression): only the members that are not adornments and for
// which the condition holds.
class AACollectIf : public AACollect {
public:
    explicit AACollectIf(AAValue* arguments) : AACollect("collect_if", arguments) {}

    bool Included(Node const* note, MatchList& matches) override;

protected:
    AAValue* Expression() const override { return Third(); }
};

}  // namespace weft

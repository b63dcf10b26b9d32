#pragma once

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// eval(expression) or eval(path, expression): the expression's text, evaluated for the note,
// is parsed and evaluated again for that note.
class AAEval : public AAUnaryOperator {
public:
    // How deep evaluations of eval and action may nest on one thread; deeper ones answer the
    // empty text, so a text that evaluates itself cannot exhaust the stack.
    static constexpr int kMaxNesting = 64;

    explicit AAEval(AAValue* argument) : AAEval("eval", argument) {}

    std::string Value(Node const* note, MatchList& matches) override;

protected:
    AAEval(std::string keyword, AAValue* argument) : AAUnaryOperator(std::move(keyword), argument) {}

    // The note the call works on: the context note, or the note a leading path argument names
    // from it (null when it names none).
    Node* Target(Node const* note) const;
    // The text of the last argument, evaluated for the target.
    std::string LastArgumentText(Node* target, MatchList& matches) const;

    // What the call does with the text of its last argument, for the target. Runs inside the
    // nesting guard; an exception it throws answers the empty text.
    virtual std::string Run(Node* target, std::string const& text, MatchList& matches);
};

}  // namespace weft

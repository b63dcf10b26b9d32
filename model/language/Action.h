#pragma once

#include <memory>
#include <string>

#include "model/language/AAValue.h"

namespace weft {

class ActionLanguage;
class MatchList;
class Node;

// A compiled action text, run on a note. Compiled actions are shared: a value and its
// clones hold the same action, which lives until the last holder lets it go.
class Action {
public:
    virtual ~Action() = default;

    // Runs the action on a note with the given bindings.
    virtual void Apply(Node* note, MatchList& matches) = 0;

    // Compiles an action text; the empty text, or any text while no language is installed,
    // gives an action that does nothing. A text that cannot be compiled may throw.
    static std::shared_ptr<Action> Create(std::string const& text);
    // Parses an expression text; null on a syntax error or while no language is installed.
    static std::unique_ptr<AAValue> Parse(std::string const& text, bool caseSensitive);
    // Evaluates an expression text for a note with fresh bindings; "syntax error: " and the
    // text when it cannot be parsed.
    static std::string Evaluate(Node const* note, std::string const& text, bool caseSensitive);

    // The action language installs its compiler once at start-up; tests install fakes.
    static void Install(ActionLanguage* language);
};

// The compiler behind Action::Create and Action::Parse, provided by the action language.
class ActionLanguage {
public:
    virtual ~ActionLanguage() = default;
    virtual std::shared_ptr<Action> Compile(std::string const& text) = 0;
    virtual std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool caseSensitive) = 0;
};

}  // namespace weft

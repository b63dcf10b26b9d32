#pragma once

#include <memory>
#include <string>

#include "model/expressions/AAValue.h"

namespace weft {

class ActionLanguage;
class MatchList;
class Node;

// A compiled action text, run on a note. Compiled actions are shared: a value and its
// clones hold the same action, which lives until the last holder lets it go.
class Action {
public:
    virtual ~Action() = default;

    static constexpr char kTrue[] = "true";
    static constexpr char kFalse[] = "";

    // Runs the action on a note with the given bindings.
    virtual void Apply(Node* note, MatchList& matches) = 0;
    // Whether the action can run on the note.
    virtual bool IsValid(Node const* note) const { return true; }

    // Compiles an action text; never null and never throws. The empty text, any text while no
    // language is installed, or one the language fails on, gives an action that does nothing.
    static std::shared_ptr<Action> Create(std::string const& text);
    // Compiles the text and runs it once on the note with fresh bindings.
    static void Do(Node* note, std::string const& text);
    // Parses an expression text; null when it yields no tree or while no language is installed.
    static std::unique_ptr<AAValue> Parse(std::string const& text, bool caseSensitive);
    static std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool caseSensitive) {
        return Parse(text, caseSensitive);
    }
    // Evaluates an expression text for a note; "syntax error: " and the text when it yields no
    // tree. Without a case flag, case is ignored.
    static std::string Evaluate(Node const* note, std::string const& text, bool caseSensitive);
    static std::string Evaluate(Node const* note, std::string const& text);
    static std::string Evaluate(Node const* note, std::string const& text, MatchList& matches);

    // The action language installs its compiler once at start-up; tests install fakes.
    static void Install(ActionLanguage* language);
};

// The action of the empty text: it does nothing and cannot run.
class NoAction : public Action {
public:
    void Apply(Node* note, MatchList& matches) override {}
    bool IsValid(Node const* note) const override { return false; }
};

// The compiler behind Action::Create and Action::Parse, provided by the action language.
class ActionLanguage {
public:
    virtual ~ActionLanguage() = default;
    virtual std::shared_ptr<Action> Compile(std::string const& text) = 0;
    virtual std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool caseSensitive) = 0;
};

}  // namespace weft

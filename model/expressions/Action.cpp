/*
 * Turns action and expression texts into runnable objects by handing them to one process-wide
 * language, held in an atomic pointer. Running goes through Create, which replaces every failure
 * with a NoAction, so Do can call Apply without a check. Evaluating goes through Parse, whose null
 * result Evaluate turns into an error text.
 */
#include "model/expressions/Action.h"

#include <atomic>

#include "model/expressions/MatchList.h"

namespace weft {

namespace {

// Not owned: Install only swaps the pointer, so a language must outlive every call that may still
// use it.
std::atomic<ActionLanguage*> gLanguage{nullptr};

}  // namespace

void Action::Install(ActionLanguage* language) {
    gLanguage.store(language);
}

std::shared_ptr<Action> Action::Create(std::string const& text) {
    // Loaded once, so the null test and the call below see the same language even if Install runs
    // between them.
    ActionLanguage* language = gLanguage.load();
    if (text.empty() || language == nullptr) return std::make_shared<NoAction>();
    std::shared_ptr<Action> action;
    try {
        action = language->Compile(text);
    } catch (...) {
        action.reset();
    }
    if (!action) return std::make_shared<NoAction>();
    return action;
}

void Action::Do(Node* note, std::string const& text) {
    MatchList matches;
    Create(text)->Apply(note, matches);
}

std::unique_ptr<AAValue> Action::Parse(std::string const& text, bool caseSensitive) {
    ActionLanguage* language = gLanguage.load();
    if (language == nullptr) return nullptr;
    // Unlike in Create, an exception from the language reaches the caller.
    return language->ParseExpression(text, caseSensitive);
}

std::string Action::Evaluate(Node const* note, std::string const& text, bool caseSensitive) {
    MatchList matches;
    std::unique_ptr<AAValue> tree = Parse(text, caseSensitive);
    if (!tree) return "syntax error: " + text;
    return tree->Value(note, matches);
}

std::string Action::Evaluate(Node const* note, std::string const& text) {
    return Evaluate(note, text, false);
}

std::string Action::Evaluate(Node const* note, std::string const& text, MatchList& matches) {
    std::unique_ptr<AAValue> tree = Parse(text, false);
    if (!tree) return "syntax error: " + text;
    return tree->Value(note, matches);
}

}  // namespace weft

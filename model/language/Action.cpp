/*
 * Passes action and expression texts to the installed language, held in an atomic pointer that
 * does not own it, so the language must outlive its use. Evaluate goes through Parse and drops the
 * tree once it has the value.
 */
#include "model/language/Action.h"

#include <atomic>

#include "model/language/MatchList.h"

namespace weft {

namespace {

std::atomic<ActionLanguage*> gLanguage{nullptr};

class NoAction : public Action {
public:
    void Apply(Node*, MatchList&) override {}
};

}  // namespace

void Action::Install(ActionLanguage* language) {
    gLanguage.store(language);
}

std::shared_ptr<Action> Action::Create(std::string const& text) {
    ActionLanguage* language = gLanguage.load();
    // Callers get an object to run even here, so Apply needs no null check in this case.
    if (text.empty() || language == nullptr) return std::make_shared<NoAction>();
    return language->Compile(text);
}

std::unique_ptr<AAValue> Action::Parse(std::string const& text, bool caseSensitive) {
    ActionLanguage* language = gLanguage.load();
    if (language == nullptr) return nullptr;
    return language->ParseExpression(text, caseSensitive);
}

std::string Action::Evaluate(Node const* note, std::string const& text, bool caseSensitive) {
    std::unique_ptr<AAValue> tree = Parse(text, caseSensitive);
    if (!tree) return "syntax error: " + text;
    MatchList matches;
    return tree->Value(note, matches);
}

}  // namespace weft

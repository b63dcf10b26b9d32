/*
 * Evaluates an argument to text and then treats that text as an expression of its own. Value picks
 * the target note, enters the nesting guard and passes the text to the virtual Run, which parses
 * and evaluates it here and which AAAction replaces.
 */
#include "language/nodes/AAEval.h"

#include "model/expressions/Action.h"

namespace weft {

namespace {

thread_local int gNesting = 0;

// Counts this thread's nested evaluations of eval and action while alive.
class Nesting {
public:
    Nesting() { ++gNesting; }
    ~Nesting() { --gNesting; }
    Nesting(Nesting const&) = delete;
    Nesting& operator=(Nesting const&) = delete;
    bool TooDeep() const { return gNesting > AAEval::kMaxNesting; }
};

}  // namespace

Node* AAEval::Target(Node const* note) const {
    AAValue* first = GetArgument();
    // A single argument is the text itself, so there is no path to follow.
    if (first->GetNextArgument() == nullptr) return const_cast<Node*>(note);
    // The parser keeps the path as written.
    return TargetNode(first->Token(), note);
}

std::string AAEval::LastArgumentText(Node* target, MatchList& matches) const {
    AAValue* last = GetArgument();
    while (last->GetNextArgument() != nullptr) last = last->GetNextArgument();
    return last->Value(target, matches);
}

std::string AAEval::Value(Node const* note, MatchList& matches) {
    if (GetArgument() == nullptr) return {};
    Node* target = Target(note);
    if (target == nullptr) return {};
    // Entered before the argument is evaluated, so calls nested inside the argument count too. The
    // 64th level still runs and the 65th answers the empty text; the destructor lowers the count
    // on every way out.
    Nesting nesting;
    if (nesting.TooDeep()) return {};
    try {
        return Run(target, LastArgumentText(target, matches), matches);
    } catch (std::exception const&) {
        // Nothing escapes an evaluation.
        return {};
    }
}

std::string AAEval::Run(Node* target, std::string const& text, MatchList& matches) {
    std::unique_ptr<AAValue> expression = Action::ParseExpression(text, false);
    if (!expression) return {};
    return expression->Value(target, matches);
}

}  // namespace weft

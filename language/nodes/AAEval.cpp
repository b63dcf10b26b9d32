#include "language/nodes/AAEval.h"

#include "model/expressions/Action.h"

namespace weft {

namespace {

thread_local int gNesting = 0;

}  // namespace

AAEval::Nesting::Nesting() {
    ++gNesting;
}

AAEval::Nesting::~Nesting() {
    --gNesting;
}

bool AAEval::Nesting::TooDeep() const {
    return gNesting > kMaxNesting;
}

Node* AAEval::Target(Node const* note) const {
    AAValue* first = GetArgument();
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
    Nesting nesting;
    if (nesting.TooDeep()) return {};
    try {
        std::unique_ptr<AAValue> expression =
            Action::ParseExpression(LastArgumentText(target, matches), false);
        if (!expression) return {};
        return expression->Value(target, matches);
    } catch (std::exception const&) {
        return {};
    }
}

}  // namespace weft

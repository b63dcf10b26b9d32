/*
 * Connects the action language to the model: texts become AgentAction objects or expression trees,
 * and InstallLanguage() hands the language to Action.
 */
#include "language/Language.h"

#include <mutex>

#include "language/action/AgentAction.h"
#include "language/parser/AgentActionExpressionParser.h"
#include "language/parser/ExpressionNodes.h"
#include "language/statements/AgentActionParser.h"

namespace weft {

std::shared_ptr<Action> Language::Compile(std::string const& text) {
    return std::make_shared<AgentAction>(text);
}

// No exception leaves the language: a parse that fails unexpectedly yields no tree.
std::unique_ptr<AAValue> Language::ParseExpression(std::string const& text, bool caseSensitive) {
    try {
        return AgentActionExpressionParser::Parse(text, caseSensitive);
    } catch (...) {
        return nullptr;
    }
}

void InstallLanguage() {
    static std::once_flag once;
    // Only the node registration is held to one run; a repeated call sets the same parser and
    // language again.
    std::call_once(once, RegisterExpressionNodes);
    AATokenList::InstallStatementParser(&AgentActionParser::Parse);
    // Action is given the address, so the object must outlive this call.
    static Language language;
    Action::Install(&language);
}

}  // namespace weft

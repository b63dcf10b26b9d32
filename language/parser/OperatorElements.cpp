/*
 * Continues an expression tree after an infix operator or a comma. An operator reads one token as
 * its right operand and returns a node whose left side is still empty; a comma adds no node and
 * hands the remaining text on for chaining.
 */
#include "language/parser/OperatorElements.h"

#include "language/parser/AgentActionExpressionParser.h"
#include "language/parser/ExpressionToken.h"
#include "model/expressions/Action.h"

namespace weft {

std::unique_ptr<ExpressionElement> InfixOperator::Clone() const {
    return std::make_unique<InfixOperator>(code_);
}

std::unique_ptr<AAValue> InfixOperator::Parse2(AgentActionExpressionParser& parser,
                                               std::unique_ptr<AAValue>&) const {
    std::unique_ptr<AAValue> right = parser.Create(parser.Token());
    return Create(code_, nullptr, std::move(right));
}

std::unique_ptr<ExpressionElement> CommaFunction::Clone() const {
    return std::make_unique<CommaFunction>();
}

std::unique_ptr<AAValue> CommaFunction::Parse2(AgentActionExpressionParser& parser,
                                               std::unique_ptr<AAValue>& tree) const {
    // Without a tree there is nothing to chain to, and the rest stays unread.
    if (!tree) return nullptr;
    parser.ChainRest(parser.Rest());
    return std::move(tree);
}

}  // namespace weft

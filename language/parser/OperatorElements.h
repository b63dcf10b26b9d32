#pragma once

#include "language/parser/ExpressionElement.h"

namespace weft {

// Base of the infix operators: they never open an operand, they continue the tree.
class BinaryFunction : public ExpressionElement {
public:
    bool IsBinaryOperator() const override { return true; }
};

// "+", "*", "/", "&", "|" and the comparisons: the operand that follows is one token; the
// tree so far becomes the left side when the node is composed.
class InfixOperator : public BinaryFunction {
public:
    explicit InfixOperator(int code) : code_(code) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser,
                                    std::unique_ptr<AAValue>& tree) const override;

private:
    int code_;
};

// ",": the rest of the text is an expression of its own, chained after the tree as the next
// argument.
class CommaFunction : public BinaryFunction {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser,
                                    std::unique_ptr<AAValue>& tree) const override;
};

}  // namespace weft

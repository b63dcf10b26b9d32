#pragma once

#include <string>

#include "language/parser/OperatorElements.h"

namespace weft {

// A dot operator written after a value (".size", ".contains(x)"): the tree built so far is its
// left operand. A name it does not know gives a text node of the name.
class DotElement : public BinaryFunction {
public:
    explicit DotElement(std::string name) : name_(std::move(name)) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    // True so the keyword table's answer is honest, but a dot operator opens no expression.
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser,
                                    std::unique_ptr<AAValue>& tree) const override;
    std::string const& Name() const { return name_; }

private:
    std::string name_;
};

}  // namespace weft

#pragma once

#include <memory>
#include <string>

namespace weft {

class AAValue;
class AgentActionExpressionParser;
class ExpressionToken;

// What a token of an expression stands for: a function keyword, an operator, a literal shape.
// It reads what it needs from the parser's stream and asks the node factory for its node.
class ExpressionElement {
public:
    virtual ~ExpressionElement() = default;

    // The element the keyword table gives for a token text.
    static std::unique_ptr<ExpressionElement> Create(std::string const& text);

    virtual std::unique_ptr<ExpressionElement> Clone() const = 0;
    // Whether Parse builds a node that opens an operand.
    virtual bool CanBeParsed() const { return false; }
    // Whether the element continues the tree built so far (Parse2).
    virtual bool IsBinaryOperator() const { return false; }
    virtual std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const;
    // The node to compose with the tree; an element that extends the tree in place may take it
    // and hand it back as its result.
    virtual std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser,
                                            std::unique_ptr<AAValue>& tree) const;

protected:
    static std::unique_ptr<AAValue> Invalid(std::string const& message);
    static std::unique_ptr<AAValue> StringConstant(std::string const& text);
    static std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> operand);
    static std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> left,
                                           std::unique_ptr<AAValue> right);
    static std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> left,
                                           std::unique_ptr<AAValue> right, bool caseSensitive);
    static std::unique_ptr<AAValue> CreateLiteral(int code, ExpressionToken const& token);
    // A template node of a text.
    static std::unique_ptr<AAValue> Create(int code, std::string const& text);
};

}  // namespace weft

#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace weft {

class AAValue;
class AgentActionExpressionParser;
class ExpressionElement;

// One token of an expression: its text and the keyword element the text stands for.
class ExpressionToken {
public:
    ExpressionToken();
    explicit ExpressionToken(std::string text);
    ExpressionToken(ExpressionToken const& other);
    ExpressionToken& operator=(ExpressionToken const& other);
    ~ExpressionToken();

    ExpressionToken operator+(std::string const& text) const { return ExpressionToken(text_ + text); }

    std::string const& AsString() const { return text_; }
    bool empty() const { return text_.empty(); }
    bool StartsWith(char c) const { return !text_.empty() && text_.front() == c; }

    ExpressionElement const& Element() const { return *element_; }
    // The element's node; null without a parser.
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser* parser) const;
    // The node of an element that continues the tree built so far; null without a parser.
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser* parser,
                                    std::unique_ptr<AAValue>& tree) const;

    bool CanBeParsed() const;
    bool IsBinaryOperator() const;
    bool IsDotOperator() const { return StartsWith('.'); }
    bool IsOperator() const { return !text_.empty() && IsOperator(text_.front()); }
    bool IsNumber() const { return IsNumber(text_); }
    bool IsHexNumber() const { return IsHexNumber(text_); }
    bool IsBoolean() const { return text_ == "true" || text_ == "false"; }

    static bool IsOperator(char c);
    static bool IsNumber(std::string_view text);
    static bool IsHexNumber(std::string_view text);

private:
    std::string text_;
    std::unique_ptr<ExpressionElement> element_;
};

}  // namespace weft

#pragma once

#include <string>

#include "language/parser/ExpressionElement.h"

namespace weft {

// Base of the elements that keep the text of their token.
class TextElement : public ExpressionElement {
public:
    explicit TextElement(std::string text) : text_(std::move(text)) {}
    bool CanBeParsed() const override { return true; }
    std::string const& Text() const { return text_; }

protected:
    std::string text_;
};

// A quoted text (without its quotes) or, with no quote character, a plain one.
class StringElement : public TextElement {
public:
    StringElement(std::string text, char quote) : TextElement(std::move(text)), quote_(quote) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
    char Quote() const { return quote_; }

private:
    char quote_;
};

// "$Name", optionally followed by a parenthesised designator.
class AttributeElement : public TextElement {
public:
    using TextElement::TextElement;
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// "$1": a group of the last pattern match.
class MatchElement : public TextElement {
public:
    using TextElement::TextElement;
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// A parenthesised sub-expression; the text is what stands inside the parentheses.
class ParentheticalElement : public TextElement {
public:
    using TextElement::TextElement;
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// "^": the rest of the expression is an export template.
class ExportTemplateElement : public ExpressionElement {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// The backquote: the rest of the expression is a shell command.
class ShellElement : public ExpressionElement {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

// Any other word: a pattern test when parentheses follow, else a number, a Boolean or itself.
class MysteryElement : public TextElement {
public:
    using TextElement::TextElement;
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) const override;
};

}  // namespace weft

/*
 * Pairs a token's text with the element found for it and forwards parsing to that element. The
 * text and the element must always agree, so both are set together on construction and assignment.
 * The static tests classify raw text by its characters alone, without consulting the element.
 */
#include "language/parser/ExpressionToken.h"

#include <cctype>
#include <string_view>

#include "language/parser/ExpressionElement.h"
#include "model/expressions/AAValue.h"

namespace weft {

namespace {

// The cast is needed because isspace is undefined for negative char values.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

ExpressionToken::ExpressionToken() : ExpressionToken(std::string()) {}

// The element is looked up from the member, not the parameter, which has been moved from by then.
// This relies on text_ being declared before element_.
ExpressionToken::ExpressionToken(std::string text)
    : text_(std::move(text)), element_(ExpressionElement::Create(text_)) {}

ExpressionToken::ExpressionToken(ExpressionToken const& other)
    : text_(other.text_), element_(other.element_->Clone()) {}

// Equal texts stand for the same element, so nothing is copied; this also covers self-assignment.
ExpressionToken& ExpressionToken::operator=(ExpressionToken const& other) {
    if (text_ == other.text_) return *this;
    text_ = other.text_;
    element_ = other.element_->Clone();
    return *this;
}

// Defined here, where ExpressionElement is a complete type, as the unique_ptr needs for deletion.
ExpressionToken::~ExpressionToken() = default;

std::unique_ptr<AAValue> ExpressionToken::Parse(AgentActionExpressionParser* parser) const {
    if (parser == nullptr) return nullptr;
    return element_->Parse(*parser);
}

std::unique_ptr<AAValue> ExpressionToken::Parse2(AgentActionExpressionParser* parser,
                                                 std::unique_ptr<AAValue>& tree) const {
    if (parser == nullptr) return nullptr;
    return element_->Parse2(*parser, tree);
}

bool ExpressionToken::CanBeParsed() const {
    return element_->CanBeParsed();
}

bool ExpressionToken::IsBinaryOperator() const {
    return element_->IsBinaryOperator();
}

bool ExpressionToken::IsOperator(char c) {
    return std::string_view("!&*+,-/<=>`|~").find(c) != std::string_view::npos;
}

// An optional leading minus, then digits with at most one point among them; blanks are passed
// over. A text that starts with "#" is a number when it is a hexadecimal one.
bool ExpressionToken::IsNumber(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == '#') return IsHexNumber(text);
    // Only a minus in first position counts: "- 5" is a number, but " -5" is not, because the loop
    // rejects the minus after the blank.
    std::size_t i = text.front() == '-' ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsBlank(c)) continue;
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Rejects "-" and ".", which pass the loop without a digit. "1 2" passes with two digits.
    return digits > 0;
}

// The "#" is optional here, so "ff" and "12" also count as hexadecimal; "#" alone does not.
bool ExpressionToken::IsHexNumber(std::string_view text) {
    if (text.empty()) return false;
    std::size_t i = text.front() == '#' ? 1 : 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsBlank(c)) continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        ++digits;
    }
    return digits > 0;
}

}  // namespace weft

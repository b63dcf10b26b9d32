#pragma once

#include <string>
#include <vector>

namespace weft {

// An operator of a lexer: a fixed text and the kind it reads as.
class Token {
public:
    Token() = default;
    Token(std::string text, int kind) : text_(std::move(text)), kind_(kind) {}
    std::string const& get() const { return text_; }
    int Kind() const { return kind_; }

private:
    std::string text_;
    int kind_ = 0;
};

// A delimited form of a lexer: an opening text, the character that closes it, and its kind.
class Brace {
public:
    Brace() = default;
    Brace(std::string opening, char closing, int kind)
        : opening_(std::move(opening)), closing_(closing), kind_(kind) {}
    std::string const& Opening() const { return opening_; }
    char Closing() const { return closing_; }
    int Kind() const { return kind_; }

private:
    std::string opening_;
    char closing_ = 0;
    int kind_ = 0;
};

// A small tokenizer over one byte text: operators, delimited forms, and plain names that run
// to the next delimiter character. Only ASCII white space is trimmed, so the bytes may be of
// any encoding.
class Lexer {
public:
    Lexer(std::string text, std::string delimiters);
    virtual ~Lexer() = default;

    virtual void AddToken(Token const& token) { tokens_.push_back(token); }
    virtual void AddToken(std::string const& text, int kind) { tokens_.emplace_back(text, kind); }
    virtual void AddBrace(Brace const& brace) { braces_.push_back(brace); }
    virtual void AddBrace(std::string const& text, char closing, int kind) {
        braces_.emplace_back(text, closing, kind);
    }
    // Reads the next token and answers its kind: 0 at the end, 1 for a plain name (its trimmed
    // text in out), an operator's kind (out unchanged), or a form's kind (its content in out).
    virtual int token(std::string& out);
    virtual int find_operator(std::string& out);
    virtual void eat_space();
    // Starts reading from the beginning again.
    virtual void Reset() { rest_ = whole_; }

    // The text without leading and trailing ASCII white space.
    static std::string Trim(std::string const& text);

private:
    std::string rest_;
    std::string whole_;
    std::string delimiters_;
    std::vector<Token> tokens_;
    std::vector<Brace> braces_;
};

}  // namespace weft

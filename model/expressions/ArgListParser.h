#pragma once

#include <string>

namespace weft {

// Splits one text into items at a separator, keeping quoted texts and parenthesised groups
// whole. Each call of Token reads one item; AtEnd tells when the text is used up.
class ArgListParser {
public:
    ArgListParser(std::string const& text, char separator);
    virtual ~ArgListParser() = default;

    // Reads the next item, trimmed of white space and line ends (Unicode's, as Parser::Trim
    // has them); sets AtEnd when the item ran to the end of the text.
    virtual std::string Token();
    bool AtEnd() const { return atEnd_; }

protected:
    virtual std::string GetTheQuote(char quote);
    virtual std::string GetParentheticalExpression();
    // What an opening brace contributes to the item; here the brace alone, so a separator
    // inside braces splits.
    virtual std::string GetBraceExpression();
    virtual bool IsEscapable(char c) const;

    bool Get(char& c);

    std::string const& text_;
    std::size_t pos_ = 0;
    char separator_;
    bool atEnd_ = false;
};

}  // namespace weft

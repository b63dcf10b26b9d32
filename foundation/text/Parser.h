#pragma once

#include <istream>
#include <string>

namespace weft {

// Base of the hand-written tokenizers. Each reads characters from a stream, white space included,
// and cuts one token per call to its Token(). Problems are kept as an error text; nothing throws.
class Parser {
public:
    // Turns off white-space skipping on the stream, which the caller keeps owning.
    explicit Parser(std::istream& stream);
    virtual ~Parser() = default;
    Parser(Parser const&) = delete;
    Parser& operator=(Parser const&) = delete;

    virtual bool good() const;
    virtual bool OK() const;
    // Reads one character; a pair of backslashes reads as one backslash. False at the end.
    virtual bool Read(char* c);
    // Reads one character as it stands. False at the end.
    virtual bool ReadRaw(char* c);
    // Reads up to and including ch; at the end of the stream sets an error and answers false.
    virtual bool Munch(char ch);
    // The rest of a quoted string whose opening quote q has been read.
    virtual std::string GetQuote(char q);
    virtual void Error(std::string const& text);
    virtual std::string const& GetError() const;
    // Every character left in the stream.
    virtual std::string Rest();
    virtual bool NextCharIs(char ch);
    virtual bool NextCharIsSpace();
    virtual bool NextCharIsNumeric();

    std::istream& GetStream() { return stream_; }

    // The character that closes an export code.
    static char TokenDelimiter() { return '^'; }

    // Without Unicode white space and line ends at either end; "encoding error" for invalid UTF-8.
    static std::string Trim(std::string const& text);
    // Without one pair of matching double quotes or apostrophes around it.
    static std::string TrimQuotes(std::string const& text);
    // The content of the balanced parentheses the text starts with; "" when unbalanced.
    static std::string TrimParens(std::string const& text);
    static std::string Strip(std::string const& text, char c);
    // Without line feeds; carriage returns stay.
    static std::string CRLF(std::string const& text);
    // Backslash-n and backslash-t become a line feed and a tab; other escapes stay as written.
    static std::string EscapeCharacters(std::string const& text);

private:
    std::istream& stream_;
    std::string error_;
};

// The rest of a quoted string, after its opening quote: backslash escapes and doubled quotes.
class QuoteParser : public Parser {
public:
    QuoteParser(std::istream& stream, char quote) : Parser(stream), quote_(quote) {}
    virtual std::string Token();

private:
    char quote_;
};

// The rest of a double-quoted field of a tab-separated table: doubled quotes, no escapes.
class TSVQuoteParser : public Parser {
public:
    explicit TSVQuoteParser(std::istream& stream) : Parser(stream) {}
    virtual std::string Token();
};

// One line; quoted sections may span line ends.
class LineParser : public Parser {
public:
    explicit LineParser(std::istream& stream) : Parser(stream) {}
    virtual std::string Token();
};

// The rest of the stream with numeric character references replaced by their UTF-8.
class EntityParser : public Parser {
public:
    explicit EntityParser(std::istream& stream) : Parser(stream) {}
    virtual std::string Token();
    // What replaces the reference whose ampersand has just been read.
    virtual std::string EntityToken();
};

// A balanced parenthesised expression; a closing token delimiter right after it is consumed.
class ParenParser : public Parser {
public:
    explicit ParenParser(std::istream& stream) : Parser(stream) {}
    virtual std::string Token();
    virtual void PreserveClosingTokenDelimiter(bool preserve) { preserveClosingDelimiter_ = preserve; }
    virtual std::string CloseParentheticalExpression(std::string const& text);

private:
    bool preserveClosingDelimiter_ = false;
};

// The trimmed content of a balanced braced block.
class BraceParser : public Parser {
public:
    explicit BraceParser(std::istream& stream) : Parser(stream) {}
    virtual std::string Token();
};

// A designator of names joined by at most three full stops.
class DotParser : public Parser {
public:
    explicit DotParser(std::istream& stream) : Parser(stream) {}
    virtual std::string Token();
};

// An unsigned decimal number with at most one full stop.
class NumberParser : public Parser {
public:
    explicit NumberParser(std::istream& stream) : Parser(stream) {}
    virtual std::string Token();
};

}  // namespace weft

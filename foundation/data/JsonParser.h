#pragma once

#include <istream>

#include "foundation/data/JsonToken.h"
#include "foundation/text/Parser.h"

namespace weft {

// A lenient JSON reader: it never throws, skips characters it does not expect between values,
// and puts a token of the kind "error" where a faulty value would have been. It reads from the
// caller's stream, one value per Parse().
class JsonParser : public Parser {
public:
    explicit JsonParser(std::istream& stream) : Parser(stream) {}

    virtual JsonToken Parse();
    virtual JsonToken Token();

    // Each reads one value of its kind, whose first character is next in the stream.
    class StringParser;
    class NumberParser;
    class ArrayParser;
    class ObjectParser;
};

class JsonParser::StringParser : public Parser {
public:
    explicit StringParser(std::istream& stream) : Parser(stream) {}
    virtual JsonToken Parse();
};

class JsonParser::NumberParser : public Parser {
public:
    explicit NumberParser(std::istream& stream) : Parser(stream) {}
    virtual JsonToken Parse();
};

class JsonParser::ArrayParser : public Parser {
public:
    explicit ArrayParser(std::istream& stream) : Parser(stream) {}
    virtual JsonToken Parse();
};

class JsonParser::ObjectParser : public Parser {
public:
    explicit ObjectParser(std::istream& stream) : Parser(stream) {}
    virtual JsonToken Parse();
};

}  // namespace weft

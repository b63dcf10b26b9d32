#pragma once

#include <istream>
#include <string>

#include "foundation/text/Parser.h"

namespace weft {

class ExportElement;

// Reads template text into an element tree. Syntax never fails: what is not an element is text.
class ExportElementParser : public Parser {
public:
    explicit ExportElementParser(std::istream& stream) : Parser(stream) {}

    // The root container; null when the stream is already at its end.
    virtual ExportElement* Parse();
    virtual ExportElement* CreateExportElement();
    // The argument text after "(", up to the balancing ")"; one caret after it is consumed.
    virtual std::string ParentheticalExpression();
    virtual void DoParse(ExportElement* parent);
    virtual void Parse2(ExportElement* parent);
    virtual ExportElement* Create(std::string const& name, std::string const& arguments);
    virtual ExportElement* AddLiteralElementTo(ExportElement* parent);
    virtual ExportElement* AddExportElementTo(ExportElement* parent);
    virtual ExportElement* ParseMarkupElement(ExportElement* parent);

    // One level of element nesting on this thread, for as long as it is parsed.
    class Deeper {
    public:
        Deeper();
        ~Deeper();
        Deeper(Deeper const&) = delete;
        Deeper& operator=(Deeper const&) = delete;
    };
    // Whether the elements being parsed on this thread are nested past the limit.
    static bool TooDeep();

protected:
    bool AtEnd();
};

// The clauses of one conditional, each running to its "else" or "endif".
class IfParser : public ExportElementParser {
public:
    using ExportElementParser::ExportElementParser;
    ExportElement* Parse() override;
    void Parse(ExportElement* ifElement);
};

class LiteralElementParser : public Parser {
public:
    using Parser::Parser;
    ExportElement* Parse();
    // Literal text up to a single caret; two carets read as one.
    std::string Token();
};

class ExportElementNameParser : public Parser {
public:
    using Parser::Parser;
    // A lower-case name; a caret ends it and is consumed.
    std::string Token();
    static bool IsNameCharacter(char character);
};

}  // namespace weft

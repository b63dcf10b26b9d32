#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "foundation/text/Parser.h"

namespace weft {

// The stream a parser made from text reads; a base of its own so it exists before the parser.
struct KlxPlotText {
    explicit KlxPlotText(std::string const& text) : stream(text) {}
    std::istringstream stream;
};

// Cuts a plot expression into its name and the text between its parentheses. A backslash
// makes the next character part of the name; an unclosed parenthesis gives no arguments and
// the error "unclosed parenthesis".
class KlxPlotParser : private KlxPlotText, public Parser {
public:
    explicit KlxPlotParser(std::string const& text);

    static std::unique_ptr<KlxPlotParser> For(std::string const& text);

    virtual void Token();
    virtual std::string Name() const { return name_; }
    virtual std::string Args() const { return args_; }

private:
    std::string name_;
    std::string args_;
};

}  // namespace weft

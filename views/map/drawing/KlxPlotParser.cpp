/*
 * Splits text such as bar(5,0,10) into the name "bar" and the arguments "5,0,10", reading the
 * stream once from front to back.
 */
#include "views/map/drawing/KlxPlotParser.h"

namespace weft {

KlxPlotParser::KlxPlotParser(std::string const& text) : KlxPlotText(text), Parser(stream) {}

std::unique_ptr<KlxPlotParser> KlxPlotParser::For(std::string const& text) {
    return std::make_unique<KlxPlotParser>(text);
}

void KlxPlotParser::Token() {
    while (NextCharIsSpace()) {
        char skipped;
        ReadRaw(&skipped);
    }
    // Text that opens with a parenthesis becomes the name, parentheses included, and leaves the
    // arguments empty.
    if (NextCharIs('(')) {
        ParenParser group(GetStream());
        name_ = "(" + group.Token() + ")";
        return;
    }
    std::string collected;
    char c;
    while (ReadRaw(&c)) {
        if (c == '\\') {
            if (ReadRaw(&c)) collected += c;
        } else if (c == '(') {
            // ParenParser reads the group from its opening parenthesis, which this loop has
            // already consumed.
            GetStream().putback(c);
            name_ = Trim(collected);
            ParenParser group(GetStream());
            args_ = group.Token();
            if (!group.GetError().empty()) Error(group.GetError());
            return;
        } else {
            collected += c;
        }
    }
    name_ = Trim(collected);
}

}  // namespace weft

// Cuts arbitrary bytes with every tokenizer, token after token, and runs the text helpers over them.
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/text/Parser.h"

namespace {

// Takes tokens until the stream ends or a token consumes nothing.
template <class Tokenizer, class... Arguments>
void CutAll(std::string const& text, Arguments... arguments) {
    std::istringstream stream(text);
    Tokenizer tokenizer(stream, arguments...);
    while (tokenizer.good()) {
        auto before = stream.tellg();
        (void)tokenizer.Token();
        (void)tokenizer.GetError();
        if (stream.tellg() == before) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CutAll<weft::QuoteParser>(text, '"');
    CutAll<weft::QuoteParser>(text, '\'');
    CutAll<weft::TSVQuoteParser>(text);
    CutAll<weft::LineParser>(text);
    CutAll<weft::EntityParser>(text);
    CutAll<weft::ParenParser>(text);
    CutAll<weft::BraceParser>(text);
    CutAll<weft::DotParser>(text);
    CutAll<weft::NumberParser>(text);

    (void)weft::Parser::Trim(text);
    (void)weft::Parser::TrimQuotes(text);
    (void)weft::Parser::TrimParens(text);
    (void)weft::Parser::Strip(text, text.empty() ? 'x' : text[0]);
    (void)weft::Parser::CRLF(text);
    (void)weft::Parser::EscapeCharacters(text);
    return 0;
}

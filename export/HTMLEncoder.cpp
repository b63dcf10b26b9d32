/*
 * Turns UTF-8 text into text fit for an HTML page. EntityFilter does the whole job in one pass
 * over the code points: it asks IsEntity about ampersands and an HTMLTagState about angle
 * brackets, and hands the rest to AsEntity. The two Encode methods stand apart from it and replace
 * one character each. Nothing is kept between calls.
 */
#include "export/HTMLEncoder.h"

#include <unicode/utf8.h>

#include <cctype>
#include <sstream>

#include "export/HTMLTagState.h"

namespace weft {

std::string HTMLEncoder::EncodeAmpersands(std::string const& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string HTMLEncoder::EncodeQuotes(std::string const& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// A run of ASCII letters, digits and '#' up to a ';' counts, with no check of the name: "lt;"
// passes, " b;" fails at the blank, and text that ends before a ';' fails too.
bool HTMLEncoder::IsEntity(char const* from, char const* to) {
    for (; from < to; ++from) {
        unsigned char c = static_cast<unsigned char>(*from);
        if (c == ';') return true;
        if (c != '#' && !(c < 128 && std::isalnum(c))) return false;
    }
    return false;
}

void HTMLEncoder::AsEntity(std::ostream& stream, char32_t character) {
    if (character == U'&') {
        stream << "&amp;";
    } else if (character > 126) {
        // The stream goes back to decimal, or later numbers written to it would come out in
        // hexadecimal.
        stream << "&#x" << std::hex << static_cast<unsigned long>(character) << std::dec << ';';
    } else {
        stream << static_cast<char>(character);
    }
}

std::string HTMLEncoder::EntityFilter(std::string const& text, bool keepAmpersands, bool quoteHTML) {
    std::ostringstream out;
    HTMLTagState code("<code", "</code");
    char const* begin = text.data();
    char const* end = begin + text.size();
    int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        // U8_NEXT moves i past the code point, so its start is kept for Scan and IsEntity.
        char const* here = begin + i;
        UChar32 c;
        U8_NEXT(begin, i, length, c);
        // Ill-formed UTF-8 yields a negative value and is written as the replacement character.
        if (c < 0) c = 0xFFFD;
        code.Scan(here, end);
        if (c == '&') {
            if (keepAmpersands || IsEntity(here + 1, end))
                out << '&';
            else
                out << "&amp;";
        } else if (c == '<') {
            out << (quoteHTML || code.InBody() ? "&lt;" : "<");
        } else if (c == '>') {
            out << (quoteHTML || code.InBody() ? "&gt;" : ">");
        } else {
            AsEntity(out, static_cast<char32_t>(c));
        }
    }
    return out.str();
}

}  // namespace weft

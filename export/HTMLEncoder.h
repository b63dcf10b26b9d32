#pragma once

#include <ostream>
#include <string>

namespace weft {

// Escaping of UTF-8 text for HTML pages.
class HTMLEncoder {
public:
    static std::string EncodeAmpersands(std::string const& text);
    static std::string EncodeQuotes(std::string const& text);
    // Ampersands that begin no entity become "&amp;", characters outside ASCII become references;
    // markup survives unless quoteHTML is set, except inside the body of a "<code" element.
    static std::string EntityFilter(std::string const& text, bool keepAmpersands, bool quoteHTML);
    // Whether the text after an ampersand, [from, to), begins an entity reference.
    static bool IsEntity(char const* from, char const* to);
    // One code point in entity-safe form; a character outside the Basic Multilingual Plane is
    // one reference of its code point, never two of surrogate halves.
    static void AsEntity(std::ostream& stream, char32_t character);
};

}  // namespace weft

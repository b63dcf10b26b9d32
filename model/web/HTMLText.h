#pragma once

#include <string>

namespace weft {

// Whether a fetched answer is an HTML page, by its content type or, without one, its start.
bool LooksLikeHTML(std::string const& contentType, std::string const& body);

// The bytes of an HTML page as UTF-8, decoded from the character set its content type or its
// head declares; undeclared bytes that are not UTF-8 are read as Windows Latin 1, the web's
// default, so a page never leaves malformed text in a note.
std::string HTMLAsUTF8(std::string const& contentType, std::string const& html);

}  // namespace weft

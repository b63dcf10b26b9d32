#pragma once

#include <string>

namespace weft {

// Whether a fetched answer is an HTML page, by its content type or, without one, its start.
bool LooksLikeHTML(std::string const& contentType, std::string const& body);

// The text a reader sees in an HTML page: tags dropped, scripts, styles and the head left
// out, block elements on lines of their own, white space collapsed, entities decoded.
std::string HTMLText(std::string const& html);

}  // namespace weft

#pragma once

#include <string_view>

#include "foundation/richtext/AttributedString.h"

namespace weft::platform {

// Reads an HTML page, given as UTF-8, into rich text the way a reader sees it: scripts,
// styles and the head left out; block elements on lines of their own; white space
// collapsed; entities decoded; bold, italic, underline, strike-through, headings,
// preformatted text and links kept as styles. Images are left out: a page's pictures
// are not fetched with it.
AttributedString ReadHTML(std::string_view html);

}  // namespace weft::platform

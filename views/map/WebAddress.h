#pragma once

#include <string>

namespace weft {

// True when the text starts with a URL scheme ("name:").
bool HasScheme(std::string const& address);
// True for http and https addresses, the only ones a document may send to the browser.
bool IsWebAddress(std::string const& address);

}  // namespace weft

/*
 * Cuts the lower-cased scheme from the front of an address; both public tests rest on it, an empty
 * result meaning no scheme.
 */
#include "views/map/WebAddress.h"

#include <cctype>

namespace weft {

namespace {

std::string Scheme(std::string const& address) {
    std::size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(address[0]))) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(address[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

}  // namespace

bool HasScheme(std::string const& address) {
    return !Scheme(address).empty();
}

bool IsWebAddress(std::string const& address) {
    std::string const scheme = Scheme(address);
    // Something must follow the colon: "http:" has 5 characters, not more than 4 + 1, so it fails.
    return (scheme == "http" || scheme == "https") && address.size() > scheme.size() + 1;
}

}  // namespace weft

#pragma once

#include <cstddef>
#include <string>

namespace weft {

// What came back from fetching an address.
struct FetchedPage {
    bool ok = false;
    std::string body;
    std::string contentType;
    // Why nothing usable came back.
    std::string error;
};

// Fetches an http or https address and waits at most timeoutSeconds; any other scheme, an
// answer larger than limit bytes and an HTTP error status all fail.
FetchedPage FetchURL(std::string const& url, double timeoutSeconds, std::size_t limit);

}  // namespace weft

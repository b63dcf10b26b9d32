#pragma once

#include <cstddef>
#include <memory>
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

// Lets the owner of a set of transfers stop them all at once, say when its document closes.
// Copies share one switch: a transfer started with any copy ends as soon as any copy aborts,
// without waiting for its time-out, and fails; so does every later transfer started with it.
class FetchAbort {
public:
    FetchAbort();

    // Callable from any thread.
    void Abort();
    bool Aborted() const;

private:
    friend class RunningTransfer;
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// Fetches an http or https address and waits at most timeoutSeconds; any other scheme, an
// answer larger than limit bytes, an HTTP error status and an abort all fail.
FetchedPage FetchURL(std::string const& url, double timeoutSeconds, std::size_t limit,
                     FetchAbort const& abort = FetchAbort());

}  // namespace weft

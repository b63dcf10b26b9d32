#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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

// One HTTP exchange as the program's network clients make it.
struct TransferRequest {
    std::string url;
    // "GET" or "POST"; a POST sends the body.
    std::string method = "GET";
    std::string body;
    double timeoutSeconds = 15;
    // Answers larger than this fail.
    std::size_t limit = 10 * 1024 * 1024;
    // What the address may use, and what a redirect may lead to (libcurl's protocol lists).
    std::string protocols = "http,https";
    std::string redirectProtocols = "http,https";
    // Extra header lines, each "Name: value".
    std::vector<std::string> headers;
};

// What came back: the status and body of whatever answer arrived, whatever its status, or
// the error that kept one from arriving.
struct TransferReply {
    bool answered = false;
    long status = 0;
    std::string body;
    std::string contentType;
    std::string error;
};

// Performs the exchange on the calling thread; an abort, the time-out or a body over the
// limit ends it unanswered.
TransferReply Transfer(TransferRequest const& request, FetchAbort const& abort = FetchAbort());

// Fetches an http or https address and waits at most timeoutSeconds; any other scheme, an
// answer larger than limit bytes, an HTTP error status and an abort all fail.
FetchedPage FetchURL(std::string const& url, double timeoutSeconds, std::size_t limit,
                     FetchAbort const& abort = FetchAbort());

}  // namespace weft

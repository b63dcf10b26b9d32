#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "model/web/URLFetch.h"

namespace weft {

// Performs the web-service requests of the note synchronisation and keeps the response and
// error of the last one for the caller. Requests go over https only, redirects too, with the
// certificate verified and answers capped; plain http is refused unless loopback addresses
// are allowed for tests, and then only to 127.0.0.1 and ::1.
class KlxInternet {
public:
    // The status line's number and the content type of an answer.
    struct Response {
        long status = 0;
        std::string contentType;
    };

    // Answers larger than this fail.
    static constexpr std::size_t kLimit = 10 * 1024 * 1024;

    // Its requests stop when the abort is triggered (say, by the closing document).
    explicit KlxInternet(FetchAbort abort = FetchAbort()) : abort_(std::move(abort)) {}
    virtual ~KlxInternet() = default;

    // Sends the request and waits at most timeoutSeconds; answers the body whatever the
    // status, empty when no answer came. Sets the response and the error, both replaced.
    virtual std::string Send(std::string const& method, std::string const& url, std::string const& body,
                             double timeoutSeconds);

    std::optional<Response> GetResponse() const;
    // Why the last request got no answer; empty when it got one.
    std::string Error() const;

    // Ends the request under way at once and refuses every later one; from any thread.
    void Abort() { abort_.Abort(); }

    // Answers larger than the limit fail; kLimit until set.
    void SetLimit(std::size_t limit) { limit_ = limit; }
    // Header lines ("Name: value") sent with every later request.
    void SetHeaders(std::vector<std::string> headers);

    // For tests that answer from a loopback server over plain http.
    static void AllowLoopbackHttp(bool allow);

private:
    mutable std::mutex lock_;
    std::optional<Response> response_;
    std::string error_;
    std::vector<std::string> headers_;
    std::atomic<std::size_t> limit_{kLimit};
    FetchAbort abort_;
};

}  // namespace weft

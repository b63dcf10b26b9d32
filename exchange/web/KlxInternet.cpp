/*
 * Sends one HTTP request and keeps its outcome for the caller to query. Send checks the scheme and
 * host with libcurl's own URL parser, fills a TransferRequest and passes it to Transfer, then
 * replaces the stored response and error together under the lock. Callers read GetResponse after
 * Send to tell an empty body from no answer.
 */
#include "exchange/web/KlxInternet.h"

#include <atomic>
#include <memory>

#include "model/web/Curl.h"

namespace weft {

namespace {

std::atomic<bool> sLoopbackHttp{false};

// The address's scheme and host, lower case as libcurl gives them; empty when it does not parse
// or libcurl is missing.
std::pair<std::string, std::string> SchemeAndHost(std::string const& url) {
    Curl const* library = Curl::Library().Get();
    if (library == nullptr) return {};
    Curl const& curl = *library;
    // The deleter comes from the loaded library, so the handle is freed on every return path.
    std::unique_ptr<CURLU, decltype(curl.curl_url_cleanup)> parsed(curl.curl_url(), curl.curl_url_cleanup);
    if (!parsed || curl.curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    auto part = [&](CURLUPart which) {
        char* text = nullptr;
        if (curl.curl_url_get(parsed.get(), which, &text, 0) != CURLUE_OK) return std::string();
        // libcurl owns this buffer, so it is copied before curl_free releases it.
        std::string copy = text;
        curl.curl_free(text);
        return copy;
    };
    return {part(CURLUPART_SCHEME), part(CURLUPART_HOST)};
}

// Compares literal addresses, so "localhost" does not count as loopback.
bool IsLoopback(std::string const& host) {
    return host == "127.0.0.1" || host == "[::1]" || host == "::1";
}

}  // namespace

void KlxInternet::AllowLoopbackHttp(bool allow) {
    sLoopbackHttp = allow;
}

std::string KlxInternet::Send(std::string const& method, std::string const& url, std::string const& body,
                              double timeoutSeconds) {
    TransferReply reply;
    auto [scheme, host] = SchemeAndHost(url);
    if (Curl::Library().Get() == nullptr) {
        reply.error = Curl::Library().Failure();
    } else if (scheme == "https" || (scheme == "http" && sLoopbackHttp && IsLoopback(host))) {
        TransferRequest request;
        request.url = url;
        request.method = method;
        request.body = body;
        request.timeoutSeconds = timeoutSeconds;
        request.limit = limit_;
        {
            // The lock covers just the copying of the headers and, further down, the storing of
            // the outcome. It is not held during the transfer, so other threads can read the
            // previous outcome meanwhile.
            std::lock_guard guard(lock_);
            request.headers = headers_;
        }
        request.protocols = scheme;
        // Holds for a loopback http request too: it may start on http but can be redirected to
        // https alone.
        request.redirectProtocols = "https";
        reply = Transfer(request, abort_);
    } else {
        reply.error = "Only https addresses may be used: " + scheme;
    }
    std::lock_guard guard(lock_);
    response_.reset();
    if (reply.answered) response_ = Response{reply.status, reply.contentType};
    error_ = reply.error;
    return reply.answered ? std::move(reply.body) : std::string();
}

void KlxInternet::SetHeaders(std::vector<std::string> headers) {
    std::lock_guard guard(lock_);
    headers_ = std::move(headers);
}

std::optional<KlxInternet::Response> KlxInternet::GetResponse() const {
    std::lock_guard guard(lock_);
    return response_;
}

std::string KlxInternet::Error() const {
    std::lock_guard guard(lock_);
    return error_;
}

}  // namespace weft

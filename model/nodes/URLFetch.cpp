/*
 * Downloads one web page into memory with libcurl and blocks the calling thread until the transfer
 * ends. FetchURL turns away other schemes, makes a handle for this one call and gives curl a
 * Download on its own stack, which Receive fills chunk by chunk. A failure returns early with
 * error set and ok still false; body and content type are filled only on success.
 */
#include "model/nodes/URLFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace weft {

namespace {
struct Download {
    std::string body;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* download = static_cast<Download*>(user);
    std::size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, a chunk of 2 is kept, while one of 3 gives 11 and stops
    // the transfer.
    if (download->body.size() + bytes > download->limit) {
        download->tooLarge = true;
        return 0;  // aborts the transfer
    }
    download->body.append(data, bytes);
    return bytes;
}

bool IsWebAddress(std::string const& url) {
    std::string start = url.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
}  // namespace

FetchedPage FetchURL(std::string const& url, double timeoutSeconds, std::size_t limit) {
    FetchedPage page;
    if (!IsWebAddress(url)) {
        page.error = "Only http and https addresses can be fetched";
        return page;
    }
    static std::once_flag initialized;
    // libcurl's global setup must come before the first handle; call_once makes threads that fetch
    // at the same moment wait for it.
    std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Handle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        page.error = "Cannot start a network request";
        return page;
    }
    Download download{{}, limit};
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // IsWebAddress sees only the first address, so redirects need their own scheme limit.
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    CURLcode result = curl_easy_perform(curl.get());
    // Tested before result, because the abort in Receive also ends as a curl error, whose message
    // would hide the real cause.
    if (download.tooLarge) {
        page.error = "The page is larger than the fetch limit";
        return page;
    }
    if (result != CURLE_OK) {
        page.error = message[0] != '\0' ? message : curl_easy_strerror(result);
        return page;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        page.error = "HTTP status " + std::to_string(status);
        return page;
    }
    char* type = nullptr;
    curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &type);
    // The type string belongs to the handle, so it is copied before the handle is cleaned up.
    page.contentType = type != nullptr ? type : "";
    page.body = std::move(download.body);
    page.ok = true;
    return page;
}

}  // namespace weft

#include "model/web/URLFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Boundary.h"

namespace weft {

struct FetchAbort::Shared {
    std::mutex mutex;
    bool aborted = false;
    // The transfers waiting on the network now, woken by an abort.
    std::vector<CURLM*> running;
};

FetchAbort::FetchAbort() : shared_(std::make_shared<Shared>()) {}

void FetchAbort::Abort() {
    std::lock_guard lock(shared_->mutex);
    shared_->aborted = true;
    for (CURLM* transfer : shared_->running) curl_multi_wakeup(transfer);
}

bool FetchAbort::Aborted() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->aborted;
}

// One transfer on a multi handle of its own, which an abort can wake from its wait.
class RunningTransfer {
public:
    RunningTransfer(CURL* easy, FetchAbort const& abort) : easy_(easy), abort_(abort) {
        multi_ = curl_multi_init();
        if (!multi_) return;
        curl_multi_add_handle(multi_, easy_);
        std::lock_guard lock(abort_.shared_->mutex);
        abort_.shared_->running.push_back(multi_);
    }

    ~RunningTransfer() {
        {
            std::lock_guard lock(abort_.shared_->mutex);
            std::erase(abort_.shared_->running, multi_);
        }
        if (!multi_) return;
        curl_multi_remove_handle(multi_, easy_);
        curl_multi_cleanup(multi_);
    }

    // The transfer's result; aborted is set when an abort ended it.
    CURLcode Perform(bool& aborted) {
        aborted = false;
        if (!multi_) return CURLE_OUT_OF_MEMORY;
        for (int running = 1;;) {
            if (curl_multi_perform(multi_, &running) != CURLM_OK) return CURLE_FAILED_INIT;
            if (running == 0) break;
            // Checked after the transfer has been listed, so an abort from now on wakes the poll.
            if ((aborted = abort_.Aborted())) return CURLE_ABORTED_BY_CALLBACK;
            if (curl_multi_poll(multi_, nullptr, 0, 1000, nullptr) != CURLM_OK) return CURLE_FAILED_INIT;
        }
        int left = 0;
        for (CURLMsg* message; (message = curl_multi_info_read(multi_, &left));)
            if (message->msg == CURLMSG_DONE) return message->data.result;
        return CURLE_FAILED_INIT;
    }

private:
    CURL* easy_;
    CURLM* multi_ = nullptr;
    FetchAbort abort_;
};

namespace {
struct Download {
    std::string body;
    std::size_t limit;
    bool tooLarge = false;
};

// Called from libcurl's C frames, so nothing may be thrown out of it; a failure stops the
// transfer.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    std::size_t taken = 0;
    platform::RunAtBoundary("URL fetch", [&] {
        auto* download = static_cast<Download*>(user);
        std::size_t bytes = size * count;
        if (download->body.size() + bytes > download->limit) {
            download->tooLarge = true;
            return;  // taking nothing aborts the transfer
        }
        download->body.append(data, bytes);
        taken = bytes;
    });
    return taken;
}

bool IsWebAddress(std::string const& url) {
    std::string start = url.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

constexpr char kAborted[] = "The fetch was aborted";
}  // namespace

FetchedPage FetchURL(std::string const& url, double timeoutSeconds, std::size_t limit,
                     FetchAbort const& abort) {
    FetchedPage page;
    if (!IsWebAddress(url)) {
        page.error = "Only http and https addresses can be fetched";
        return page;
    }
    if (abort.Aborted()) {
        page.error = kAborted;
        return page;
    }
    static std::once_flag initialized;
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
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    bool aborted = false;
    CURLcode result = RunningTransfer(curl.get(), abort).Perform(aborted);
    if (aborted) {
        page.error = kAborted;
        return page;
    }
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
    page.contentType = type != nullptr ? type : "";
    page.body = std::move(download.body);
    page.ok = true;
    return page;
}

}  // namespace weft

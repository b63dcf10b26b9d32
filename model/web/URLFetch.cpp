/*
 * Performs HTTP transfers through libcurl on the calling thread, in a way another thread can stop.
 * FetchURL checks the address and hands a request to Transfer, which sets up an easy handle and
 * runs it in a RunningTransfer while Receive collects the body. Each RunningTransfer lists its
 * multi handle in the state shared by the copies of a FetchAbort, and Abort sets the flag there
 * and wakes the listed handles.
 */
#include "model/web/URLFetch.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

#include "model/web/Curl.h"
#include "platform/Boundary.h"

namespace weft {

platform::OptionalLibrary<Curl> const& Curl::Library() {
    static platform::OptionalLibrary<Curl> const library("libcurl.so.4", "The network is not available");
    return library;
}

// The mutex guards both the flag and the list.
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
    // Waking happens under the lock: a transfer takes itself off the list under the same lock
    // before cleaning up its handle, so each handle here still exists. curl_multi_wakeup may be
    // called from a thread other than the one polling.
    for (CURLM* transfer : shared_->running) Curl::Library().Get()->curl_multi_wakeup(transfer);
}

bool FetchAbort::Aborted() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->aborted;
}

// One transfer on a multi handle of its own, which an abort can wake from its wait.
class RunningTransfer {
public:
    RunningTransfer(Curl const& curl, CURL* easy, FetchAbort const& abort)
        : curl_(curl), easy_(easy), abort_(abort) {
        multi_ = curl_.curl_multi_init();
        if (!multi_) return;
        curl_.curl_multi_add_handle(multi_, easy_);
        // Listed before Perform first looks at the flag: an abort before this point is seen in the
        // flag, a later one also wakes the handle.
        std::lock_guard lock(abort_.shared_->mutex);
        abort_.shared_->running.push_back(multi_);
    }

    ~RunningTransfer() {
        {
            // Off the list first, so that no abort can wake a handle that is being cleaned up.
            std::lock_guard lock(abort_.shared_->mutex);
            std::erase(abort_.shared_->running, multi_);
        }
        if (!multi_) return;
        // libcurl wants the easy handle removed before the multi handle is cleaned up; the easy
        // handle itself belongs to the caller.
        curl_.curl_multi_remove_handle(multi_, easy_);
        curl_.curl_multi_cleanup(multi_);
    }

    // The transfer's result; aborted is set when an abort ended it.
    CURLcode Perform(bool& aborted) {
        aborted = false;
        if (!multi_) return CURLE_OUT_OF_MEMORY;
        // Each round moves the transfer on, leaves when nothing is running, checks for an abort
        // and then waits for the network.
        for (int running = 1;;) {
            if (curl_.curl_multi_perform(multi_, &running) != CURLM_OK) return CURLE_FAILED_INIT;
            if (running == 0) break;
            // Checked after the transfer has been listed, so an abort from now on wakes the poll.
            if ((aborted = abort_.Aborted())) return CURLE_ABORTED_BY_CALLBACK;
            // Returns on network activity, on a wake-up or after 1000 ms. A wake-up sent just
            // before the poll begins is remembered by libcurl, so an abort between the check and
            // the poll is not lost.
            if (curl_.curl_multi_poll(multi_, nullptr, 0, 1000, nullptr) != CURLM_OK)
                return CURLE_FAILED_INIT;
        }
        int left = 0;
        // Only one easy handle was added, so the first finished message is this transfer's.
        for (CURLMsg* message; (message = curl_.curl_multi_info_read(multi_, &left));)
            if (message->msg == CURLMSG_DONE) return message->data.result;
        return CURLE_FAILED_INIT;
    }

private:
    Curl const& curl_;
    CURL* easy_;
    CURLM* multi_ = nullptr;
    // A copy, which keeps the shared state alive for as long as the transfer.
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
    // Stays 0 if the body is refused or appending throws; libcurl takes any count other than the
    // bytes offered as a write error and ends the transfer.
    std::size_t taken = 0;
    platform::RunAtBoundary("URL fetch", [&] {
        auto* download = static_cast<Download*>(user);
        std::size_t bytes = size * count;
        // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
        // bytes held, 2 more are accepted and 3 are refused.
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

constexpr char kAborted[] = "The fetch was aborted";
}  // namespace

TransferReply Transfer(TransferRequest const& request, FetchAbort const& abort) {
    TransferReply reply;
    if (abort.Aborted()) {
        reply.error = kAborted;
        return reply;
    }
    Curl const* library = Curl::Library().Get();
    if (library == nullptr) {
        reply.error = Curl::Library().Failure();
        return reply;
    }
    static std::once_flag initialized;
    // Global set-up must happen once before other use, and transfers may start on several threads.
    std::call_once(initialized, [library] { library->curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(library->curl_easy_cleanup)> curl(library->curl_easy_init(),
                                                                     library->curl_easy_cleanup);
    if (!curl) {
        reply.error = "Cannot start a network request";
        return reply;
    }
    Download download{{}, request.limit};
    char message[CURL_ERROR_SIZE] = {};
    library->curl_easy_setopt(curl.get(), CURLOPT_URL, request.url.c_str());
    library->curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, request.protocols.c_str());
    library->curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, request.redirectProtocols.c_str());
    library->curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    library->curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for time-outs, which do not suit a program with several
    // threads.
    library->curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Seconds become whole milliseconds, 1.5 giving 1500, for the entire transfer with its
    // redirects. libcurl reads 0 as no time limit.
    library->curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS,
                              static_cast<long>(request.timeoutSeconds * 1000));
    library->curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Receive);
    library->curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    library->curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    curl_slist* lines = nullptr;
    // A failed append returns null and leaves the list as it was, so the head is replaced only on
    // success and the earlier lines are not leaked.
    for (std::string const& line : request.headers)
        if (curl_slist* longer = library->curl_slist_append(lines, line.c_str())) lines = longer;
    // libcurl does not copy the header list, so it has to live until the transfer is over.
    std::unique_ptr<curl_slist, decltype(library->curl_slist_free_all)> headers(lines,
                                                                                library->curl_slist_free_all);
    if (headers) library->curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    if (request.method == "POST") {
        library->curl_easy_setopt(curl.get(), CURLOPT_POST, 1L);
        // The size is given because the body may contain zero bytes. libcurl keeps only a pointer
        // to the body, which the request holds throughout the call.
        library->curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                                  static_cast<curl_off_t>(request.body.size()));
        library->curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.body.data());
    }
    bool aborted = false;
    // The temporary ends with this statement, so the easy handle is already detached from its
    // multi handle when its results are read below.
    CURLcode result = RunningTransfer(*library, curl.get(), abort).Perform(aborted);
    if (aborted) {
        reply.error = kAborted;
        return reply;
    }
    // Tested before the result, since a refused body also shows up there, only as a general write
    // error.
    if (download.tooLarge) {
        reply.error = "The page is larger than the fetch limit";
        return reply;
    }
    if (result != CURLE_OK) {
        // The buffer stays empty when libcurl has no details, and then the general text for the
        // code is used.
        reply.error = message[0] != '\0' ? message : library->curl_easy_strerror(result);
        return reply;
    }
    library->curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    // The string belongs to the easy handle, so it is copied into the reply before that handle is
    // released. It is null when the answer named no type.
    char* type = nullptr;
    library->curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &type);
    reply.contentType = type != nullptr ? type : "";
    reply.body = std::move(download.body);
    reply.answered = true;
    return reply;
}

FetchedPage FetchURL(std::string const& url, double timeoutSeconds, std::size_t limit,
                     FetchAbort const& abort) {
    FetchedPage page;
    if (!IsWebAddress(url)) {
        page.error = "Only http and https addresses can be fetched";
        return page;
    }
    TransferRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.limit = limit;
    TransferReply reply = Transfer(request, abort);
    if (!reply.answered) {
        page.error = std::move(reply.error);
        return page;
    }
    // Transfer counts any status as an answer; here a 404 becomes the error "HTTP status 404" and
    // its body is dropped.
    if (reply.status >= 400) {
        page.error = "HTTP status " + std::to_string(reply.status);
        return page;
    }
    page.contentType = std::move(reply.contentType);
    page.body = std::move(reply.body);
    page.ok = true;
    return page;
}

}  // namespace weft

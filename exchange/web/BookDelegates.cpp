/*
 * Runs a request for the book panel: the transfer takes place in a network task, and a 2xx answer
 * returns through the main queue to deliver.
 */
#include "exchange/web/BookDelegates.h"

#include "exchange/web/KlxInternet.h"
#include "model/document/Hypertext.h"
#include "platform/MainQueue.h"

namespace weft {

void BookDelegate::start(Hypertext& document, std::string const& url) {
    if (url.empty()) return;
    document.NetworkTask([self = shared_from_this(), url, abort = document.Transfers()] {
        KlxInternet internet(abort);
        internet.SetLimit(self->limit_);
        std::string data = internet.Send("GET", url, {}, kTimeout);
        auto response = internet.GetResponse();
        if (!response || response->status < 200 || response->status > 299) return;
        platform::RunOnMain([self, data = std::move(data)] {
            // Tested on the main thread, where controllerIsClosing clears the pointer; the
            // captured self keeps the delegate alive until then.
            if (self->controller_ != nullptr) self->deliver(*self->controller_, data);
        });
    });
}

}  // namespace weft

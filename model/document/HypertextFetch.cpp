// Filling a note's text from its URL.

#include "foundation/richtext/HtmlReader.h"
#include "foundation/text/UnicodeString.h"
#include "model/changes/StChanges.h"
#include "model/document/ErrorList.h"
#include "model/document/Hypertext.h"
#include "model/document/NodeIndex.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "model/web/HTMLText.h"
#include "model/web/URLFetch.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace weft {

void Hypertext::FetchFromNetwork(Node* note) {
    // A document not trusted here may not reach the network nor run its fetch command.
    if (note == nullptr || !IsTrusted()) return;
    std::string command = note->GetString("AutoFetchCommand");
    std::string url = note->GetString("URL");
    if (command.empty() && url.empty()) return;
    note->SetTime("LastFetched", STime::Now());
    // The operation keeps the note's identity, not the note, which may be gone by the time
    // the answer is back; the token is gone once this document is.
    NetworkTask([token = std::weak_ptr<Hypertext*>(alive_), id = note->GetID(), url, command,
                 timeout = fetchTimeout_.load(), abort = fetchAbort_] {
        FetchedPage page = FetchURL(url, timeout, kFetchLimit, abort);
        platform::RunOnMain(token, [id, url, command, page = std::move(page)](Hypertext*& document) {
            document->ApplyFetched(id, url, command, page);
        });
    });
}

void Hypertext::ApplyFetched(NodeID const& id, std::string const& url, std::string const& command,
                             FetchedPage const& page) {
    Node* note = index_->Find(id.GetID(), id.GetCreator());
    if (note == nullptr) return;
    StChanges batch(this);
    if (!page.ok) {
        if (ErrorList* errors = GetErrorList()) errors->AddAutofetchError(page.error, note, url);
        return;
    }
    if (LooksLikeHTML(page.contentType, page.body)) {
        platform::AttributedString rich = platform::ReadHTML(HTMLAsUTF8(page.contentType, page.body));
        // Plain text first: setting it drops the rich form, which then replaces it.
        note->Set("Text", rich.Text());
        NodeText(note).SetRTFD(rich);
    } else if (IsUTF8(page.body)) {
        note->Set("Text", page.body);
    }
    if (command.empty()) return;
    try {
        MatchList matches;
        if (auto action = Action::Create(command)) action->Apply(note, matches);
    } catch (std::exception const& error) {
        platform::Log(platform::LogLevel::Warning, std::string("Fetch command failed: ") + error.what());
    }
}

}  // namespace weft

#include "app/launch/DocumentTrust.h"

#include <algorithm>

#include "app/document/KlxDocument.h"
#include "formats/settings/Prefs.h"
#include "model/document/Hypertext.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

// What a document may do only once trusted starts now: the passwords its file held go to the
// keyring.
void BeTrusted(Hypertext& hypertext) {
    hypertext.SetTrusted(true);
    if (Prefs* settings = Prefs::Of(&hypertext)) settings->MovePasswordsToKeyring();
}

}  // namespace

void DocumentTrust::applyRecorded(KlxDocument& document) const {
    Hypertext* hypertext = document.getHypertext();
    if (hypertext != nullptr && !hypertext->IsTrusted() && records_.IsTrusted(document.fileURL()))
        BeTrusted(*hypertext);
}

void DocumentTrust::Refused(Hypertext const& document, std::string const& command) {
    // What crosses to the main thread is the document object, held weakly.
    std::weak_ptr<DocumentObject> owner = document.GetDocument();
    platform::RunOnMain([weak = weak_from_this(), owner, command] {
        auto trust = weak.lock();
        auto document = owner.lock();
        if (trust && document) trust->ask(document, command);
    });
}

void DocumentTrust::ask(std::shared_ptr<DocumentObject> const& owner, std::string const& command) {
    auto* document = dynamic_cast<KlxDocument*>(owner.get());
    if (document == nullptr || document->Closing()) return;
    Hypertext* hypertext = document->getHypertext();
    if (hypertext == nullptr || hypertext->IsTrusted()) return;
    // Asked once per hypertext until it is trusted: one read again (a revert) is asked about
    // afresh.
    std::weak_ptr<Hypertext*> const token = hypertext->Token();
    std::erase_if(asked_, [](auto const& held) { return held.expired(); });
    if (std::any_of(asked_.begin(), asked_.end(), [&](auto const& held) { return Same(held, token); }))
        return;
    asked_.push_back(token);
    dialog_->ask(*document, command,
                 [weak = weak_from_this(), answered = std::weak_ptr(owner)](TrustDialog::Answer answer) {
                     auto trust = weak.lock();
                     auto owner = answered.lock();
                     auto* document = dynamic_cast<KlxDocument*>(owner.get());
                     if (!trust || document == nullptr || answer != TrustDialog::Answer::Trust) return;
                     Hypertext* hypertext = document->getHypertext();
                     if (hypertext == nullptr) return;
                     BeTrusted(*hypertext);
                     // Trusted, it may be untrusted again (by notes pasted into it): a command
                     // refused then asks again.
                     trust->forget(hypertext->Token());
                     // An untitled document is trusted while it is open; nothing is recorded for it.
                     if (!document->fileURL().empty() && !trust->records_.Trust(document->fileURL()))
                         platform::Log(platform::LogLevel::Warning,
                                       "The trust in “" + document->fileURL() + "” could not be recorded.");
                 });
}

bool DocumentTrust::Same(std::weak_ptr<Hypertext*> const& one, std::weak_ptr<Hypertext*> const& other) {
    return !one.owner_before(other) && !other.owner_before(one);
}

void DocumentTrust::forget(std::weak_ptr<Hypertext*> const& token) {
    std::erase_if(asked_, [&](auto const& held) { return held.expired() || Same(held, token); });
}

}  // namespace weft

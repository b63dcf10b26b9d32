#include "app/launch/DocumentTrust.h"

#include <algorithm>

#include "app/document/KlxDocument.h"
#include "model/document/Hypertext.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace weft {

void DocumentTrust::applyRecorded(KlxDocument& document) const {
    Hypertext* hypertext = document.getHypertext();
    if (hypertext != nullptr && !hypertext->IsTrusted() && records_.IsTrusted(document.fileURL()))
        hypertext->SetTrusted(true);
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
    // Asked once per hypertext: one read again (a revert) is asked about afresh.
    std::weak_ptr<Hypertext*> const token = hypertext->Token();
    std::erase_if(asked_, [](auto const& held) { return held.expired(); });
    auto const same = [&](auto const& held) {
        return !held.owner_before(token) && !token.owner_before(held);
    };
    if (std::any_of(asked_.begin(), asked_.end(), same)) return;
    asked_.push_back(token);
    dialog_->ask(*document, command,
                 [weak = weak_from_this(), answered = std::weak_ptr(owner)](TrustDialog::Answer answer) {
                     auto trust = weak.lock();
                     auto owner = answered.lock();
                     auto* document = dynamic_cast<KlxDocument*>(owner.get());
                     if (!trust || document == nullptr || answer != TrustDialog::Answer::Trust) return;
                     if (Hypertext* hypertext = document->getHypertext()) hypertext->SetTrusted(true);
                     // An untitled document is trusted while it is open; nothing is recorded for it.
                     if (!document->fileURL().empty() && !trust->records_.Trust(document->fileURL()))
                         platform::Log(platform::LogLevel::Warning,
                                       "The trust in “" + document->fileURL() + "” could not be recorded.");
                 });
}

}  // namespace weft

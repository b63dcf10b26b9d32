/*
 * Counts ticks for one document and, on every thirtieth, starts a run: login, container and index
 * on the calling thread, then one queued operation per index entry. setHypertext must come first,
 * since a tick without a document does nothing. One mutex guards the document, its token, the
 * engine, the network and the closed mark; the tick count and login result are atomics.
 */
#include "exchange/web/SimplenoteStatus.h"

#include <cstdint>

#include "exchange/web/KlxInternet.h"
#include "exchange/web/SimplenoteImporter.h"
#include "model/attributes/DocumentSettings.h"
#include "model/document/Hypertext.h"
#include "platform/Notifications.h"

namespace weft {

SimplenoteStatus::SimplenoteStatus() = default;

SimplenoteStatus::~SimplenoteStatus() {
    Close();
}

// The closed mark is set first, so a run still reading the index queues nothing afterwards. Abort
// then works on a copy of the network without the lock held, and comes before the wait so that a
// request under way need not run its course.
void SimplenoteStatus::Close() {
    std::shared_ptr<KlxInternet> network;
    {
        std::lock_guard guard(lock_);
        network = network_;
        closed_ = true;
        token_.reset();
        document_ = nullptr;
    }
    if (network) network->Abort();
    queue_.CancelAll();
    queue_.WaitUntilAllFinished();
}

void SimplenoteStatus::setHypertext(Hypertext* document) {
    std::lock_guard guard(lock_);
    if (closed_ || document == document_) return;
    document_ = document;
    token_ = document != nullptr ? document->Token() : std::weak_ptr<Hypertext*>();
}

Hypertext* SimplenoteStatus::Document() const {
    std::lock_guard guard(lock_);
    auto alive = token_.lock();
    return alive ? *alive : nullptr;
}

bool SimplenoteStatus::isActive() const {
    Hypertext* document = Document();
    if (document == nullptr || !document->IsValid()) return false;
    DocumentSettings const* settings = document->GetPreferences();
    return settings != nullptr && settings->GetBoolean("CheckSimplenote");
}

void SimplenoteStatus::advance() {
    if (!isActive()) return;
    // From 0, ticks 1 to 29 only count. The thirtieth resets the count before the run, so its
    // notice reports 0 of 30, and a run refused as busy waits another thirty ticks.
    if (++step_ >= kSteps) {
        step_ = 0;
        sync();
    }
    notify();
}

void SimplenoteStatus::sync() {
    Hypertext* document = Document();
    if (document == nullptr || !document->IsValid() || importerIsBusy()) return;
    // The run uses the password from the keyring, which only a trusted document may.
    if (!document->IsTrusted()) return;
    auto importer = std::make_shared<SimplenoteImporter>(document);
    auto network = std::make_shared<KlxInternet>();
    importer->SetNetwork(network);
    {
        // Stored before the login, so that Close on another thread can abort the login too.
        std::lock_guard guard(lock_);
        if (document_ != document) return;  // closed meanwhile
        importer_ = importer;
        network_ = network;
    }
    if (!importer->Authorize()) {
        cantLogin_ = true;
        return;
    }
    cantLogin_ = false;
    importer->Container();
    importer->GetIndex();
    // Added under the lock that Close takes first, so none is added once closing began.
    std::lock_guard guard(lock_);
    for (int i = 0; i < importer->GetCount() && !closed_; ++i) {
        ++*waiting_;
        // A shared pointer calls its deleter even when it holds null, so the count falls when the
        // operation's last copy goes, whether it ran or was dropped. The deleter shares the
        // counter and does not need the status.
        std::shared_ptr<void> counted(nullptr, [waiting = waiting_](void*) { --*waiting; });
        queue_.Add([importer, i, counted] { importer->Synchronize(i); });
    }
}

bool SimplenoteStatus::importerIsBusy() const {
    std::shared_ptr<SimplenoteImporter> importer = this->importer();
    if (!importer) return false;
    return !importer->IsFinished() || *waiting_ > 0 || importer->PendingChanges() > 0;
}

std::shared_ptr<SimplenoteImporter> SimplenoteStatus::importer() const {
    std::lock_guard guard(lock_);
    return importer_;
}

void SimplenoteStatus::notify() const {
    Hypertext* document = Document();
    platform::Notification notice;
    notice.name = kWillRun;
    notice.info["hypertext"] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(document));
    notice.info["number"] = static_cast<std::int64_t>(step_);
    notice.info["max"] = static_cast<std::int64_t>(kSteps);
    platform::NotificationCenter::Default().Post(notice);
}

}  // namespace weft

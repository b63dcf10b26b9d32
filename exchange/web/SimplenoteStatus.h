#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/OperationQueue.h"

namespace weft {

class Hypertext;
class KlxInternet;
class SimplenoteImporter;

// One document's synchronisation with the note service: counts the ticks of the document's
// dispatcher, starts a run every `steps` ticks, queues the run's entries on its own serial
// queue, remembers a failed login and announces its progress.
//
// Threads. The dispatcher calls `advance` on the document's work queue, where a run logs in
// and reads the index; the entries run on the status's queue. `step`, `cantLogin` and the
// engine may be read from any thread. The document is held by its token; Close (or the
// status's end) must come before the document is destroyed: it stops the requests under
// way, drops the entries still waiting and waits for the running one.
class SimplenoteStatus {
public:
    static constexpr int kSteps = 30;
    // The progress notice's name.
    static constexpr char kWillRun[] = "org.weftwander.simplenoteWillRun";

    SimplenoteStatus();
    ~SimplenoteStatus();
    SimplenoteStatus(SimplenoteStatus const&) = delete;
    SimplenoteStatus& operator=(SimplenoteStatus const&) = delete;

    // The dispatcher gives the status its document at every tick.
    void setHypertext(Hypertext* document);
    int step() const { return step_; }
    void setStep(int step) { step_ = step; }
    int steps() const { return kSteps; }
    // Set by a run whose login fails, cleared by one whose login succeeds.
    bool cantLogin() const { return cantLogin_; }
    double progress() const { return static_cast<double>(step_) / kSteps; }
    // Whether the document is there and synchronises.
    bool isActive() const;
    // One tick: counts it, starts a run on the last one, and posts the progress notice.
    void advance();
    // A run: nothing while the last one's work is waiting, or for a document not trusted
    // here; else a login, the container, the index and one operation per entry.
    void sync();
    bool importerIsBusy() const;
    void notify() const;
    // The engine of the latest run; none before the first.
    std::shared_ptr<SimplenoteImporter> importer() const;
    void Close();

private:
    // The document while it is open; null once it is closing.
    Hypertext* Document() const;

    std::atomic<int> step_{0};
    std::atomic<bool> cantLogin_{false};
    mutable std::mutex lock_;
    std::weak_ptr<Hypertext*> token_;
    Hypertext* document_ = nullptr;
    bool closed_ = false;
    std::shared_ptr<SimplenoteImporter> importer_;
    std::shared_ptr<KlxInternet> network_;
    // Entries queued and not yet run or dropped.
    std::shared_ptr<std::atomic<int>> waiting_ = std::make_shared<std::atomic<int>>(0);
    platform::OperationQueue queue_{1, "org.weftwander.simplenote"};
};

}  // namespace weft

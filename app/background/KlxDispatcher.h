#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/background/ProgramActivity.h"
#include "platform/MainClock.h"

namespace weft {

class Hypertext;
class SimplenoteStatus;

// The document as its dispatchers ask for work. Main thread only, but for the blocks it queues.
class DispatchedDocument {
public:
    virtual ~DispatchedDocument() = default;
    // Whether the document has a hypertext and a work queue.
    virtual bool isRunnable() const = 0;
    virtual Hypertext* hypertext() const = 0;
    // Queues the block on the work queue.
    virtual void dispatch(std::function<void()> block) = 0;
    virtual void updateAgents() = 0;
    virtual void updateRules() = 0;
    virtual void updateEdicts() = 0;
    // Queues the periodic error checks.
    virtual void checkErrors() = 0;
};

// A one-shot timer that re-arms after every tick and asks its document for one kind of
// background work, unless it is suspended, the document cannot run, or a modal window is up.
// Ticks keep coming while it is suspended; once cancelled it never ticks again. Made, fired,
// suspended and cancelled on the main thread.
class KlxDispatcher : public std::enable_shared_from_this<KlxDispatcher> {
public:
    // The first tick comes after the interval.
    template <class Kind>
    static std::shared_ptr<Kind> Make(double interval, std::weak_ptr<DispatchedDocument> document,
                                      std::shared_ptr<platform::MainClock> clock,
                                      std::shared_ptr<ProgramActivity> activity) {
        auto dispatcher = std::shared_ptr<Kind>(
            new Kind(interval, std::move(document), std::move(clock), std::move(activity)));
        dispatcher->createTimer(interval);
        return dispatcher;
    }
    virtual ~KlxDispatcher();
    KlxDispatcher(KlxDispatcher const&) = delete;
    KlxDispatcher& operator=(KlxDispatcher const&) = delete;

    void run();
    bool canRun() const;
    // Arms the next tick: the normal interval while the program is active or when it is longer
    // than 300 s, else five times as long.
    void reschedule();
    void cancel();
    bool suspended() const { return suspended_; }
    void setSuspended(bool flag) { suspended_ = flag; }
    double normalInterval() const { return normalInterval_; }
    // Whether a tick is pending.
    bool armed() const { return timer_ != 0; }

protected:
    KlxDispatcher(double interval, std::weak_ptr<DispatchedDocument> document,
                  std::shared_ptr<platform::MainClock> clock, std::shared_ptr<ProgramActivity> activity);

    virtual void willRun() {}
    virtual void perform() {}
    virtual void didRun() {}
    std::shared_ptr<DispatchedDocument> document() const { return document_.lock(); }

private:
    void createTimer(double interval);

    bool suspended_ = false;
    platform::MainClock::Timer timer_ = 0;
    std::weak_ptr<DispatchedDocument> document_;
    std::shared_ptr<platform::MainClock> clock_;
    std::shared_ptr<ProgramActivity> activity_;
    double normalInterval_;
};

class KlxAgentDispatcher : public KlxDispatcher {
    using KlxDispatcher::KlxDispatcher;
    friend class KlxDispatcher;
    void perform() override;
};

class KlxRuleDispatcher : public KlxDispatcher {
    using KlxDispatcher::KlxDispatcher;
    friend class KlxDispatcher;
    void perform() override;
};

class KlxEdictDispatcher : public KlxDispatcher {
    using KlxDispatcher::KlxDispatcher;
    friend class KlxDispatcher;
    void perform() override;
};

// Steps the document's synchronisation with the note service while it is switched on.
class KlxSimplenoteDispatcher : public KlxDispatcher {
public:
    ~KlxSimplenoteDispatcher() override;
    std::shared_ptr<SimplenoteStatus> simplenoteState() const { return simplenoteState_; }

private:
    friend class KlxDispatcher;
    KlxSimplenoteDispatcher(double interval, std::weak_ptr<DispatchedDocument> document,
                            std::shared_ptr<platform::MainClock> clock, std::shared_ptr<ProgramActivity> activity);
    void perform() override;

    std::shared_ptr<SimplenoteStatus> simplenoteState_;
};

// Queues the error checks from a block of its own, so they run two hops later on the queue.
class KlxErrorDispatcher : public KlxDispatcher {
    using KlxDispatcher::KlxDispatcher;
    friend class KlxDispatcher;
    void perform() override;
};

// Owns a document's dispatchers; clearing it, or its end, cancels each.
class KlxDispatcherList {
public:
    KlxDispatcherList() { dispatchers_.reserve(10); }
    ~KlxDispatcherList() { clear(); }
    KlxDispatcherList(KlxDispatcherList const&) = delete;
    KlxDispatcherList& operator=(KlxDispatcherList const&) = delete;

    void add(std::shared_ptr<KlxDispatcher> dispatcher);
    void remove(KlxDispatcher const* dispatcher);
    std::size_t count() const { return dispatchers_.size(); }
    void clear();

private:
    std::vector<std::shared_ptr<KlxDispatcher>> dispatchers_;
};

}  // namespace weft

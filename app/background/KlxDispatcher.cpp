/*
 * Ticks a document's periodic background work from one-shot timers. A timer's block calls run(),
 * which asks canRun(), lets the subclass's perform() do its one kind of work and arms the next
 * timer. Some subclasses call the document directly, others queue a block through it. The clock
 * pointer doubles as the sign of life: cancel() drops it, after which canRun() refuses and run()
 * arms nothing more.
 */
#include "app/background/KlxDispatcher.h"

#include <algorithm>

#include "exchange/web/SimplenoteStatus.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

// Intervals up to this many seconds stretch while the program is in the background.
constexpr double kStretchLimit = 300;
constexpr double kBackgroundFactor = 5;

}  // namespace

KlxDispatcher::KlxDispatcher(double interval, std::weak_ptr<DispatchedDocument> document,
                             std::shared_ptr<platform::MainClock> clock, std::shared_ptr<ProgramActivity> activity)
    : document_(std::move(document)),
      clock_(std::move(clock)),
      activity_(std::move(activity)),
      normalInterval_(interval) {
    if (!platform::IsMainThread())
        platform::Log(platform::LogLevel::Warning, "KlxDispatcher must be initialized on the main thread.");
}

KlxDispatcher::~KlxDispatcher() {
    cancel();
}

void KlxDispatcher::createTimer(double interval) {
    // The block holds the dispatcher weakly, so a pending timer does not keep it alive. This needs
    // a shared_ptr owner already in place, which is why Make() arms the timer and the constructor
    // does not. timer_ is zeroed first so that reschedule() does not cancel the timer that has
    // just fired.
    timer_ = clock_->schedule(interval, [weak = weak_from_this()] {
        if (auto dispatcher = weak.lock()) {
            dispatcher->timer_ = 0;
            dispatcher->run();
        }
    });
}

void KlxDispatcher::run() {
    willRun();
    if (canRun()) perform();
    didRun();
    // The work may have cancelled this dispatcher: then it stays quiet.
    if (clock_) reschedule();
}

bool KlxDispatcher::canRun() const {
    if (!clock_ || suspended_ || activity_->modalIsRunning()) return false;
    auto served = document();
    return served && served->isRunnable();
}

void KlxDispatcher::reschedule() {
    double interval = normalInterval_;
    // In the background 60 s becomes 300 s and 300 s becomes 1500 s, while 301 s stays as it is.
    if (!activity_->applicationIsActive() && normalInterval_ <= kStretchLimit) interval *= kBackgroundFactor;
    if (timer_ != 0) clock_->cancel(timer_);
    createTimer(interval);
}

void KlxDispatcher::cancel() {
    if (!clock_) return;
    if (timer_ != 0) clock_->cancel(timer_);
    timer_ = 0;
    clock_.reset();
}

void KlxAgentDispatcher::perform() {
    document()->updateAgents();
}

void KlxRuleDispatcher::perform() {
    document()->updateRules();
}

void KlxEdictDispatcher::perform() {
    document()->updateEdicts();
}

KlxSimplenoteDispatcher::KlxSimplenoteDispatcher(double interval, std::weak_ptr<DispatchedDocument> document,
                                                 std::shared_ptr<platform::MainClock> clock,
                                                 std::shared_ptr<ProgramActivity> activity)
    : KlxDispatcher(interval, std::move(document), std::move(clock), std::move(activity)),
      simplenoteState_(std::make_shared<SimplenoteStatus>()) {}

// A step still queued may hold the state: closing it stops its requests before the document goes.
KlxSimplenoteDispatcher::~KlxSimplenoteDispatcher() {
    simplenoteState_->Close();
}

void KlxSimplenoteDispatcher::perform() {
    auto served = document();
    // Refreshed at each tick, since the document may have replaced its hypertext since the last
    // one.
    simplenoteState_->setHypertext(served->hypertext());
    if (!simplenoteState_->isActive()) return;
    served->dispatch([state = simplenoteState_] { state->advance(); });
}

void KlxErrorDispatcher::perform() {
    auto served = document();
    // Held weakly, so a queued check does not keep a closed document alive.
    served->dispatch([weak = std::weak_ptr<DispatchedDocument>(served)] {
        if (auto document = weak.lock()) document->checkErrors();
    });
}

void KlxDispatcherList::add(std::shared_ptr<KlxDispatcher> dispatcher) {
    dispatchers_.push_back(std::move(dispatcher));
}

void KlxDispatcherList::remove(KlxDispatcher const* dispatcher) {
    // Drops the list's reference without calling cancel(); the destructor cancels once no one else
    // holds the dispatcher.
    std::erase_if(dispatchers_, [dispatcher](auto const& held) { return held.get() == dispatcher; });
}

void KlxDispatcherList::clear() {
    for (auto const& dispatcher : dispatchers_) dispatcher->cancel();
    dispatchers_.clear();
}

}  // namespace weft

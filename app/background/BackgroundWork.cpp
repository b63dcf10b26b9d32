/*
 * Moves a document's periodic and requested work off the main thread. Dispatchers hold this object
 * weakly and call its update methods, which queue blocks on the serial work queue, while edicts go
 * one by one to a queue of their own. Blocks capture the shared Target rather than this object, so
 * they may outlive it, and ask it for the hypertext only when they run. Closing empties that
 * Target first and then waits for whatever already took the pointer.
 */
#include "app/background/BackgroundWork.h"

#include <optional>
#include <shared_mutex>
#include <utility>

#include "export/NodeExport.h"
#include "formats/settings/NodeSettings.h"
#include "model/agents/RuleManager.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/errors/HypertextError.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NoteHandle.h"
#include "model/nodes/NotePass.h"
#include "platform/MainHeap.h"
#include "platform/MainQueue.h"
#include "platform/OperationQueue.h"
#include "platform/WorkQueue.h"

namespace weft {

namespace {

constexpr double kAgentInterval = 1;
constexpr double kRuleInterval = 1;
constexpr double kEdictInterval = 3600;
constexpr double kSimplenoteInterval = 1;
constexpr double kErrorInterval = 5;

// Runs the work on the note if it is still in the document, held by a pass meanwhile so that
// deleting it on the main thread only takes it out of reach.
void OnNote(Hypertext* document, NoteHandle const& handle, std::function<void(Node*)> const& work) {
    // The pass is made under the lock but has to outlive it, hence the optional. Finding the note
    // and taking the pass under one lock leaves no gap in which the note could be deleted. The
    // work itself runs with the lock released, so long work does not hold up changes to the
    // structure.
    std::optional<NotePass> pass;
    {
        std::shared_lock structure(document->Structure());
        Node* note = handle.Get();
        if (note == nullptr || note->IsHidden()) return;
        pass.emplace(document, NodeVector{note});
    }
    work(pass->Notes().First());
}

}  // namespace

// The lock covers only the read. The pointer stays usable afterwards because close waits for the
// running block and edict before the hypertext may be deleted.
Hypertext* BackgroundWork::Target::current() const {
    std::lock_guard lock(lock_);
    return closed_ ? nullptr : hypertext_;
}

void BackgroundWork::Target::set(Hypertext* hypertext) {
    std::lock_guard lock(lock_);
    hypertext_ = hypertext;
}

// closed_ is never reset, so even a later set cannot make current return a hypertext again.
void BackgroundWork::Target::close() {
    std::lock_guard lock(lock_);
    closed_ = true;
    hypertext_ = nullptr;
}

std::shared_ptr<BackgroundWork> BackgroundWork::Make() {
    // The constructor is private, out of reach of make_shared. Shared ownership is required, since
    // weak_from_this gives the dispatchers their link back.
    return std::shared_ptr<BackgroundWork>(new BackgroundWork());
}

BackgroundWork::BackgroundWork()
    : queue_(std::make_unique<platform::WorkQueue>("org.weftwander.agents")),
      edictQueue_(std::make_unique<platform::OperationQueue>(1, "org.weftwander.edicts")) {}

// A block holding this object for a moment may be the last to let go of it: its queue then
// ends on the main loop, not inside its own block.
BackgroundWork::~BackgroundWork() {
    // Blocks still waiting share the Target and find no hypertext from here on.
    target_->close();
    dispatchers_.clear();
    if (queue_ && queue_->IsCurrent())
        platform::RunOnMain([queue = std::shared_ptr<platform::WorkQueue>(std::move(queue_))] {});
}

void BackgroundWork::setHypertext(Hypertext* hypertext) {
    if (!closing_) target_->set(hypertext);
}

Hypertext* BackgroundWork::hypertext() const {
    return target_->current();
}

platform::WorkQueue* BackgroundWork::workQueue() const {
    return closing_ ? nullptr : queue_.get();
}

void BackgroundWork::dispatch(std::function<void()> block) {
    // Once closing has begun there is no queue, and the block is dropped without being run.
    if (platform::WorkQueue* queue = workQueue()) queue->Async(std::move(block));
}

void BackgroundWork::dispatchWith(std::function<void(Hypertext*)> work) {
    // The hypertext is looked up at run time: if A is replaced by B while the block waits, the
    // work is done on B.
    dispatch([target = target_, work = std::move(work)] {
        if (Hypertext* document = target->current()) work(document);
    });
}

bool BackgroundWork::isRunnable() const {
    return hypertext() != nullptr && workQueue() != nullptr;
}

template <class Each>
void BackgroundWork::eachDispatcher(Each each) const {
    for (auto const* weak :
         {&agentDispatcher_, &ruleDispatcher_, &edictDispatcher_, &simplenoteDispatcher_, &errorDispatcher_})
        if (auto dispatcher = weak->lock()) each(*dispatcher);
}

void BackgroundWork::suspendAgents() {
    eachDispatcher([](KlxDispatcher& dispatcher) { dispatcher.setSuspended(true); });
}

void BackgroundWork::resumeAgents() {
    eachDispatcher([](KlxDispatcher& dispatcher) { dispatcher.setSuspended(false); });
}

// One dispatcher answers for all five, as suspendAgents and resumeAgents treat them alike. Without
// an agent dispatcher the answer is false.
bool BackgroundWork::agentsAreSuspended() const {
    auto agents = agentDispatcher_.lock();
    return agents && agents->suspended();
}

void BackgroundWork::willWrite() {
    if (platform::IsMainThread()) suspendAgents();
}

void BackgroundWork::didWrite() {
    if (platform::IsMainThread()) resumeAgents();
}

void BackgroundWork::startDispatchers() {
    platform::RunOnMain(weak_from_this(), [](BackgroundWork& work) { work.setupDispatchers(); });
    resumeAgents();
}

void BackgroundWork::setupDispatchers() {
    // Clearing the old set first means that a second call leaves five dispatchers, not ten.
    cancelDispatchers();
    // A setup queued by startDispatchers may run after close, and must not bring back what close
    // cancelled.
    if (closing_) return;
    std::weak_ptr<DispatchedDocument> const self = weak_from_this();
    auto const clock = platform::MainClock::Installed();
    auto const activity = ProgramActivity::Installed();
    auto add = [this](std::shared_ptr<KlxDispatcher> dispatcher, std::weak_ptr<KlxDispatcher>& property) {
        // The weak pointer is taken before the move below, which leaves the local pointer empty.
        property = dispatcher;
        dispatchers_.add(std::move(dispatcher));
    };
    add(KlxDispatcher::Make<KlxAgentDispatcher>(kAgentInterval, self, clock, activity), agentDispatcher_);
    add(KlxDispatcher::Make<KlxRuleDispatcher>(kRuleInterval, self, clock, activity), ruleDispatcher_);
    add(KlxDispatcher::Make<KlxEdictDispatcher>(kEdictInterval, self, clock, activity), edictDispatcher_);
    add(KlxDispatcher::Make<KlxSimplenoteDispatcher>(kSimplenoteInterval, self, clock, activity),
        simplenoteDispatcher_);
    add(KlxDispatcher::Make<KlxErrorDispatcher>(kErrorInterval, self, clock, activity), errorDispatcher_);
}

void BackgroundWork::cancelDispatchers() {
    dispatchers_.clear();
}

void BackgroundWork::updateAgents() {
    Hypertext* document = hypertext();
    if (document == nullptr) return;
    // With automatic updates off nothing is queued; the document is only notified.
    if (!NodeSettings(document).AutomaticAgentUpdates()) {
        document->ManualUpdateNotification();
        return;
    }
    dispatchWith([](Hypertext* document) {
        document->DoUpdateAgents(false);
        document->DidUpdateAgents();
    });
}

void BackgroundWork::initializeAgents() {
    dispatchWith([](Hypertext* document) {
        {
            // The inner scope ends the batch before the freed memory is handed back.
            StChanges batch(document);
            document->DoUpdateAgents(true);
            document->DidUpdateAgents();
        }
        // The read and this first pass over every note freed much on their threads, whose heaps
        // would keep it for as long as the program runs: it goes back to the system.
        platform::ReleaseFreedMemory();
    });
}

void BackgroundWork::updateAgent(Node* agent) {
    // A handle is captured instead of the pointer because the agent may be deleted while the block
    // waits. DidUpdateAgents is called even then.
    dispatchWith([handle = NoteHandle(agent)](Hypertext* document) {
        OnNote(document, handle, [document](Node* note) { document->DoUpdateAgent(note); });
        document->DidUpdateAgents();
    });
}

void BackgroundWork::updateRules() {
    dispatchWith([](Hypertext* document) {
        document->UpdateSomeRules();
        document->DidUpdateAgents();
    });
}

void BackgroundWork::updateRule(Node* rule) {
    dispatchWith([handle = NoteHandle(rule)](Hypertext* document) {
        OnNote(document, handle, [document](Node* note) { document->DoUpdateRule(note); });
        document->DidUpdateAgents();
    });
}

void BackgroundWork::checkErrors() {
    dispatchWith([](Hypertext* document) { HypertextError(document).PeriodicScan(); });
}

void BackgroundWork::updateAgentsNow() {
    Hypertext* captured = hypertext();
    platform::WorkQueue* queue = workQueue();
    // The token tells whether the captured hypertext still lives, and the comparison whether it is
    // still the current one. If A was asked for and B has taken its place, neither is updated.
    if (captured == nullptr || queue == nullptr) return;
    // Only for the hypertext of the command: a read may replace it before the block runs.
    queue->Async([target = target_, token = captured->Token()] {
        auto alive = token.lock();
        Hypertext* document = target->current();
        if (alive && *alive == document) document->UpdateAgentsNow();
    });
}

void BackgroundWork::toggleAgentUpdates() {
    Hypertext* document = hypertext();
    if (document == nullptr) return;
    NodeSettings settings(document);
    // The new state is the reverse of the stored one: with updates on, false goes to both the
    // document and its settings.
    bool const automatic = !settings.AutomaticAgentUpdates();
    document->EnableAgents(automatic);
    settings.AutomaticAgentUpdates(automatic);
}

void BackgroundWork::doNode(Node* note) {
    NodeExport(note).DoSelf();
}

void BackgroundWork::updateEdicts() {
    Hypertext* document = hypertext();
    if (document == nullptr || closing_) return;
    document->WillUpdateEdicts();
    // Held shared for the whole walk over the notes. The edicts run later on their own queue,
    // where OnNote takes the lock anew for each.
    std::shared_lock structure(document->Structure());
    for (Node* note : document->Rules()->EdictNotes()) {
        if (document->IsClosing()) return;
        if (!NodeActions(note).HasEdict()) continue;
        edictQueue_->Add([target = target_, handle = NoteHandle(note)] {
            Hypertext* current = target->current();
            if (current == nullptr) return;
            OnNote(current, handle, [](Node* edict) { NodeActions(edict).PerformEdict(); });
        });
    }
}

void BackgroundWork::close() {
    // Only the first call goes on; a second returns at once, without waiting for the first to
    // finish.
    if (closing_.exchange(true)) return;
    // This comes before the waits, so blocks that start from now on get no hypertext, and only
    // those already holding the pointer need waiting for.
    target_->close();
    suspendAgents();
    cancelDispatchers();
    // Suspended before cancelling so that no waiting edict starts in between.
    edictQueue_->Suspend();
    edictQueue_->CancelAll();
    // An edict may close the document (holding it last): it cannot wait for itself.
    if (!edictQueue_->IsCurrent()) edictQueue_->WaitUntilAllFinished();
    // Inline from one of the queue's own blocks, which has nothing left to wait for.
    queue_->Sync([] {});
}

std::shared_ptr<SimplenoteStatus> BackgroundWork::simplenoteState() const {
    // The cast of an empty pointer is empty too, so the one test below also covers a dispatcher
    // that was never made or is gone.
    auto dispatcher = std::dynamic_pointer_cast<KlxSimplenoteDispatcher>(simplenoteDispatcher_.lock());
    return dispatcher != nullptr ? dispatcher->simplenoteState() : nullptr;
}

}  // namespace weft

#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

#include "app/background/KlxDispatcher.h"

namespace weft {

namespace platform {
class OperationQueue;
class WorkQueue;
}  // namespace platform

class Node;

// A document's background work: its serial work queue (agents, rules, error checks, the note
// service), its edict queue (one edict at a time), its five dispatchers and the pauses of
// them. Suspending only keeps the dispatchers from working; it never stops the queues.
//
// Threads. Dispatchers, suspension and the edict walk run on the main thread. Each queued
// block reads the hypertext when it runs and does nothing once the work is closed; close waits
// for the block and the edict running, so the hypertext may be deleted after it.
class BackgroundWork : public DispatchedDocument, public std::enable_shared_from_this<BackgroundWork> {
public:
    // Dispatchers tick on the main clock and ask the program's activity installed when they
    // are made.
    static std::shared_ptr<BackgroundWork> Make();
    ~BackgroundWork() override;
    BackgroundWork(BackgroundWork const&) = delete;
    BackgroundWork& operator=(BackgroundWork const&) = delete;

    // The document's hypertext, set whenever it changes, while no block runs.
    void setHypertext(Hypertext* hypertext);
    Hypertext* hypertext() const override;

    // None once closed. Any thread.
    platform::WorkQueue* workQueue() const;
    platform::OperationQueue& edictQueue() const { return *edictQueue_; }
    void dispatch(std::function<void()> block) override;
    bool isRunnable() const override;

    // The five dispatchers in turn; one not made yet is skipped.
    void suspendAgents();
    void resumeAgents();
    bool agentsAreSuspended() const;
    // Around a write of the document; only on the main thread.
    void willWrite();
    void didWrite();

    // Resumes the agents now and makes the dispatchers afresh on the main loop later.
    void startDispatchers();
    void setupDispatchers();
    void cancelDispatchers();
    KlxDispatcherList const& dispatchers() const { return dispatchers_; }
    // None while the dispatchers are not set up.
    std::shared_ptr<SimplenoteStatus> simplenoteState() const;

    void updateAgents() override;
    // The first full update after a read, every agent.
    void initializeAgents();
    void updateAgent(Node* agent);
    void updateRules() override;
    void updateRule(Node* note);
    void checkErrors() override;
    // Every agent, then every edict, of the hypertext of the moment.
    void updateAgentsNow();
    void toggleAgentUpdates();
    // Runs the note's periodic work now, on the calling thread.
    void doNode(Node* note);
    // Walks the notes on the calling thread and queues one operation per note with an edict.
    void updateEdicts() override;

    // Cancels the dispatchers and waiting edicts and waits for the block and the edict running;
    // the blocks still queued then do nothing. Main thread.
    void close();

private:
    // What queued work reads when it runs.
    class Target {
    public:
        Hypertext* current() const;
        void set(Hypertext* hypertext);
        void close();

    private:
        mutable std::mutex lock_;
        Hypertext* hypertext_ = nullptr;
        bool closed_ = false;
    };

    BackgroundWork();
    // Queues the block with the hypertext of the moment it runs.
    void dispatchWith(std::function<void(Hypertext*)> work);
    template <class Each>
    void eachDispatcher(Each each) const;

    std::shared_ptr<Target> target_ = std::make_shared<Target>();
    std::atomic<bool> closing_{false};
    std::unique_ptr<platform::WorkQueue> queue_;
    std::unique_ptr<platform::OperationQueue> edictQueue_;
    KlxDispatcherList dispatchers_;
    std::weak_ptr<KlxDispatcher> agentDispatcher_;
    std::weak_ptr<KlxDispatcher> ruleDispatcher_;
    std::weak_ptr<KlxDispatcher> edictDispatcher_;
    std::weak_ptr<KlxDispatcher> simplenoteDispatcher_;
    std::weak_ptr<KlxDispatcher> errorDispatcher_;
};

// Suspends the document's agents for the length of a scope.
class StSuspendAgents {
public:
    explicit StSuspendAgents(BackgroundWork& work) : work_(work) { work_.suspendAgents(); }
    ~StSuspendAgents() { work_.resumeAgents(); }
    StSuspendAgents(StSuspendAgents const&) = delete;
    StSuspendAgents& operator=(StSuspendAgents const&) = delete;

private:
    BackgroundWork& work_;
};

}  // namespace weft

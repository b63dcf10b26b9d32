#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace weft::platform {

// A serial queue: blocks run one at a time, in the order queued, on the queue's own thread
// (started when the first block arrives).
//
// A block that asks its own queue to run another block synchronously gets it run at once,
// inline. Waiting instead could never end: the queue cannot start the new block before the
// current one returns. Inline the block still runs on the queue's thread, apart from every
// other block of the queue, which is what callers rely on the queue for.
//
// A block that throws is logged with the queue's label and the queue goes on; a caller
// waiting for it synchronously gets the exception.
//
// Destroying the queue runs the blocks still queued, suspended or not, and then ends the
// thread; so nothing handed to the queue is silently lost. It must not be destroyed from
// one of its own blocks.
class WorkQueue {
public:
    explicit WorkQueue(std::string label);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    const std::string& Label() const { return label_; }

    void Async(std::function<void()> block);

    // Runs the block on the queue and waits for it.
    void Sync(std::function<void()> block);

    // Runs the block on the queue and waits at most `timeout`. Past it, a block the queue
    // has not started is taken back and run on the calling thread instead (the queued copy
    // then does nothing); one the queue has started is waited for. Either way it runs
    // exactly once before this returns. True when the queue ran it within the time-out.
    bool SyncWithTimeout(std::chrono::milliseconds timeout, std::function<void()> block);

    // Waits at most `timeout` until every block queued so far has run; true when they have.
    // From one of the queue's own blocks it answers false at once: the blocks behind the
    // caller cannot run before it returns.
    bool Drain(std::chrono::milliseconds timeout);

    // No block starts while the queue is suspended; the one running goes on. Suspensions
    // count: each Suspend needs its Resume.
    void Suspend();
    void Resume();

    // True when called from one of this queue's blocks.
    bool IsCurrent() const;

private:
    void Work();

    const std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> blocks_;
    int suspensions_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace weft::platform

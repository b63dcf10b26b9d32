/*
 * Runs blocks one after another on a thread that belongs to the queue. Async appends under the
 * mutex and wakes Work, which takes blocks off the front. The synchronous calls and Drain wrap
 * their block in a shared PendingBlock, queue a small block that runs it, and wait on it. The
 * suspension count and the stop flag are guarded by the same mutex, and Work's wait condition
 * reads both.
 */
#include "platform/WorkQueue.h"

#include <cassert>
#include <memory>

#include "platform/Boundary.h"
#include "platform/PendingBlock.h"

namespace weft::platform {
namespace {

// Work sets this on the queue's thread; on a thread that runs no queue it stays null, so IsCurrent
// answers false there.
thread_local const WorkQueue* tCurrentQueue = nullptr;

}  // namespace

WorkQueue::WorkQueue(std::string label) : label_(std::move(label)) {}

WorkQueue::~WorkQueue() {
    assert(!IsCurrent());
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // A queue that never received a block has no thread to join.
    if (thread_.joinable()) thread_.join();
}

void WorkQueue::Async(std::function<void()> block) {
    {
        std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
        // Started under the lock, so two first callers cannot both start a thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
}

void WorkQueue::Sync(std::function<void()> block) {
    if (IsCurrent()) return block();
    auto pending = std::make_shared<PendingBlock>(label_, std::move(block));
    Async([pending] { pending->Run(); });
    pending->Wait();
}

bool WorkQueue::SyncWithTimeout(std::chrono::milliseconds timeout, std::function<void()> block) {
    if (IsCurrent()) {
        block();
        return true;
    }
    auto pending = std::make_shared<PendingBlock>(label_, std::move(block));
    Async([pending] { pending->Run(); });
    if (pending->WaitFor(timeout)) return true;
    if (pending->Withdraw()) pending->RunHere();
    return false;
}

bool WorkQueue::Drain(std::chrono::milliseconds timeout) {
    if (IsCurrent()) return false;
    // Shared ownership matters here: after a time-out the marker is still queued although this
    // call has returned.
    auto marker = std::make_shared<PendingBlock>(label_, [] {});
    Async([marker] { marker->Run(); });
    return marker->WaitFor(timeout);
}

void WorkQueue::Suspend() {
    std::lock_guard lock(mutex_);
    ++suspensions_;
}

void WorkQueue::Resume() {
    {
        std::lock_guard lock(mutex_);
        assert(suspensions_ > 0);
        if (suspensions_ > 0) --suspensions_;
    }
    wake_.notify_one();
}

bool WorkQueue::IsCurrent() const {
    return tCurrentQueue == this;
}

void WorkQueue::Work() {
    tCurrentQueue = this;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!blocks_.empty() && suspensions_ == 0); });
        // An empty queue at this point means stopping, since the wait otherwise ends only with a
        // block at hand. Blocks still queued when stopping begins are therefore run first.
        if (blocks_.empty()) return;
        auto block = std::move(blocks_.front());
        blocks_.pop_front();
        // Unlocked while the block runs, so that it can itself call Async, Suspend or Resume on
        // this queue.
        lock.unlock();
        RunAtBoundary(label_, block);
        block = nullptr;  // what the block holds is released outside the lock
        lock.lock();
    }
}

}  // namespace weft::platform

/*
 * Keeps a queue of operations and a growing set of worker threads that take them from the front.
 * One mutex guards the queue, the counts and the flags; wake_ tells workers that there may be work
 * or that the queue is ending, and finished_ tells waiters that nothing is queued or running.
 * Operations run and are destroyed with the mutex released, so they may add to the queue
 * themselves.
 */
#include "platform/OperationQueue.h"

#include <cassert>

#include "platform/Boundary.h"

namespace weft::platform {
namespace {

thread_local const OperationQueue* tCurrentQueue = nullptr;

}  // namespace

OperationQueue::OperationQueue(std::size_t maxConcurrent, std::string label)
    : maxConcurrent_(maxConcurrent), label_(std::move(label)) {
    assert(maxConcurrent > 0);
}

OperationQueue::~OperationQueue() {
    assert(!IsCurrent());
    std::deque<std::function<void()>> cancelled;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        cancelled.swap(waiting_);
    }
    // Stopping is tested ahead of suspension, so the workers of a suspended queue also leave and
    // can be joined.
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void OperationQueue::Add(std::function<void()> operation) {
    {
        std::lock_guard lock(mutex_);
        // With a limit of 2 and one idle thread, a first operation is left to that thread; a
        // second added before it wakes makes 2 > 1 and starts another.
        waiting_.push_back(std::move(operation));
        // Idle threads will take waiting operations; start another only for the surplus.
        if (waiting_.size() > idleThreads_ && threads_.size() < maxConcurrent_)
            threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void OperationQueue::CancelAll() {
    std::deque<std::function<void()>> cancelled;
    {
        std::lock_guard lock(mutex_);
        cancelled.swap(waiting_);
        // With nothing running, no worker is left to announce that the queue has emptied.
        if (running_ == 0) finished_.notify_all();
    }
    // The cancelled operations are destroyed here, outside the lock.
}

void OperationQueue::WaitUntilAllFinished() {
    assert(!IsCurrent());
    std::unique_lock lock(mutex_);
    // A suspended queue with operations waiting holds the caller here until it is resumed or they
    // are cancelled.
    finished_.wait(lock, [this] { return waiting_.empty() && running_ == 0; });
}

void OperationQueue::Suspend() {
    std::lock_guard lock(mutex_);
    ++suspensions_;
}

void OperationQueue::Resume() {
    {
        std::lock_guard lock(mutex_);
        assert(suspensions_ > 0);
        if (suspensions_ > 0) --suspensions_;
    }
    wake_.notify_all();
}

bool OperationQueue::IsCurrent() const {
    return tCurrentQueue == this;
}

void OperationQueue::Work() {
    tCurrentQueue = this;
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idleThreads_;
        wake_.wait(lock, [this] { return stopping_ || (!waiting_.empty() && suspensions_ == 0); });
        --idleThreads_;
        if (stopping_) return;
        auto operation = std::move(waiting_.front());
        waiting_.pop_front();
        ++running_;
        lock.unlock();
        RunAtBoundary(label_, operation);
        operation = nullptr;  // what the operation holds is released outside the lock
        lock.lock();
        --running_;
        if (waiting_.empty() && running_ == 0) finished_.notify_all();
    }
}

}  // namespace weft::platform

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace weft::platform {

// Runs operations in the order added, at most `maxConcurrent` at once, on threads of its own
// (started as the work needs them, never more than `maxConcurrent`).
//
// An operation that throws is logged with the queue's label; the queue goes on.
//
// Destroying the queue cancels the operations still waiting and waits for the running ones.
class OperationQueue {
public:
    explicit OperationQueue(std::size_t maxConcurrent, std::string label = "org.weftwander.operations");
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void Add(std::function<void()> operation);

    // Drops the operations that have not started; running ones finish.
    void CancelAll();

    // Waits until no operation is waiting or running. Must not be called from one of the
    // queue's own operations, which could never see the queue empty.
    void WaitUntilAllFinished();

    // No operation starts while the queue is suspended; running ones go on. Suspensions
    // count: each Suspend needs its Resume.
    void Suspend();
    void Resume();

    // True on one of the queue's own threads.
    bool IsCurrent() const;

private:
    void Work();

    const std::size_t maxConcurrent_;
    const std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::function<void()>> waiting_;
    std::size_t running_ = 0;
    std::size_t idleThreads_ = 0;
    int suspensions_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace weft::platform

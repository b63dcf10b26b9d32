#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace weft::platform {

// Works through batches on a thread of its own while the caller fills the next one. Hand()
// gives the worker a filled batch and takes back the one it worked on before, to be filled
// again, so that two batches are ever in play and their room is reused. Batches are worked on
// one at a time, in the order handed; Hand() waits while the previous one is still being worked
// on. A job that throws ends the work: the batches handed after it are not worked on, and
// Hand() and Wait() throw what it threw.
// The job must never wait for the caller's thread, which may be waiting for it.
template <typename Batch>
class BatchWorker {
public:
    explicit BatchWorker(std::function<void(Batch&)> job) : job_(std::move(job)), thread_([this] { Work(); }) {}

    // Lets the batch in hand be finished first.
    ~BatchWorker() {
        {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [this] { return !busy_; });
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    BatchWorker(BatchWorker const&) = delete;
    BatchWorker& operator=(BatchWorker const&) = delete;

    // Swaps the filled batch for the one worked on last.
    void Hand(Batch& filled) {
        {
            std::unique_lock lock = Idle();
            std::swap(filled, held_);
            busy_ = true;
        }
        wake_.notify_one();
    }

    // Waits until every batch handed has been worked on.
    void Wait() { Idle(); }

private:
    std::unique_lock<std::mutex> Idle() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !busy_; });
        if (failure_) std::rethrow_exception(failure_);
        return lock;
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return busy_ || stopping_; });
            if (!busy_) return;
            bool failed = failure_ != nullptr;
            lock.unlock();
            std::exception_ptr failure;
            try {
                if (!failed) job_(held_);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) failure_ = failure;
            busy_ = false;
            done_.notify_all();
        }
    }

    std::function<void(Batch&)> job_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // The batch being worked on while busy_, else the one worked on last.
    Batch held_{};
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    // Started last, once everything it uses is there.
    std::thread thread_;
};

}  // namespace weft::platform

#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

namespace weft::platform {

// A block handed to another thread while the caller waits for it. When the wait times out,
// the caller may withdraw the block if it has not started there; once withdrawn it never
// runs through Run. That is what keeps a timed-out synchronous call from running twice, and
// from running after its caller has gone (blocks often capture the caller's locals).
//
// An exception thrown by the block under Run is logged with the label of the thread it ran
// on and handed to the waiting caller, which gets it from Wait, WaitFor or Withdraw just as
// if it had run the block itself; the running thread goes on.
class PendingBlock {
public:
    PendingBlock(std::string label, std::function<void()> block);

    // Called by the thread the block was handed to: runs it unless it was withdrawn.
    void Run();

    // Waits until Run has finished the block.
    void Wait();

    // Waits at most `timeout`; true when Run finished the block within it.
    bool WaitFor(std::chrono::milliseconds timeout);

    // True when the block had not started and is now withdrawn. False when Run had
    // already started it; then this returns once the block has finished.
    bool Withdraw();

    // Runs a withdrawn block on the calling thread.
    void RunHere();

private:
    enum class State { Waiting, Running, Finished, Withdrawn };

    // Under the lock: a failure of the block once it has finished.
    void RethrowFailure();

    const std::string label_;
    std::function<void()> block_;
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Waiting;
};

}  // namespace weft::platform

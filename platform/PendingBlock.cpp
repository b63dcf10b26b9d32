/*
 * Passes one block between a running thread and a waiting caller through a small state machine
 * under a lock. Waiting turns either to Running and then Finished, or to Withdrawn, and whichever
 * of Run and Withdraw takes the lock first decides. After a successful Withdraw only RunHere
 * remains, since a Wait would never see Finished.
 */
#include "platform/PendingBlock.h"

#include <cassert>

#include "platform/Boundary.h"

namespace weft::platform {

PendingBlock::PendingBlock(std::string label, std::function<void()> block)
    : label_(std::move(label)), block_(std::move(block)) {}

void PendingBlock::Run() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Waiting) return;
        state_ = State::Running;
    }
    // The block runs without the lock, so a caller's WaitFor can time out while it is still going.
    std::exception_ptr failure;
    try {
        block_();
    } catch (...) {
        LogEscapedException(label_);
        failure = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    failure_ = std::move(failure);
    state_ = State::Finished;
    changed_.notify_all();
}

void PendingBlock::RethrowFailure() {
    // The exchange hands the failure over once; a later wait returns normally.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void PendingBlock::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ == State::Finished; });
    RethrowFailure();
}

bool PendingBlock::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [this] { return state_ == State::Finished; })) return false;
    RethrowFailure();
    return true;
}

bool PendingBlock::Withdraw() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Waiting) {
        state_ = State::Withdrawn;
        return true;
    }
    changed_.wait(lock, [this] { return state_ == State::Finished; });
    RethrowFailure();
    return false;
}

void PendingBlock::RunHere() {
    assert(state_ == State::Withdrawn);
    block_();
}

}  // namespace weft::platform

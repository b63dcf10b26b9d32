#include "platform/PendingBlock.h"

#include <cassert>

namespace weft::platform {

PendingBlock::PendingBlock(std::function<void()> block) : block_(std::move(block)) {}

void PendingBlock::Run() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Waiting) return;
        state_ = State::Running;
    }
    block_();
    std::lock_guard lock(mutex_);
    state_ = State::Finished;
    changed_.notify_all();
}

void PendingBlock::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ == State::Finished; });
}

bool PendingBlock::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return state_ == State::Finished; });
}

bool PendingBlock::Withdraw() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Waiting) {
        state_ = State::Withdrawn;
        return true;
    }
    changed_.wait(lock, [this] { return state_ == State::Finished; });
    return false;
}

void PendingBlock::RunHere() {
    assert(state_ == State::Withdrawn);
    block_();
}

}  // namespace weft::platform

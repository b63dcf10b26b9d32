/*
 * Ask and Stop leave flags under one lock for the loop in Run, which releases that lock during
 * fdatasync so that Ask need not wait for the disk.
 */
#include "foundation/files/BackgroundFlush.h"

#include <unistd.h>

namespace weft {

void BackgroundFlush::Ask(int file) {
    {
        std::lock_guard held(lock_);
        pending_ = true;
    }
    if (!thread_.joinable())
        thread_ = std::jthread([this, file] { Run(file); });
    else
        asked_.notify_one();
}

bool BackgroundFlush::Stop() {
    {
        std::lock_guard held(lock_);
        stopping_ = true;
    }
    asked_.notify_one();
    if (thread_.joinable()) thread_.join();
    // Read without the lock, which is sound because the join has ended the only thread that writes
    // it.
    return !failed_;
}

// The thread starts with a request, which it always answers.
void BackgroundFlush::Run(int file) {
    std::unique_lock held(lock_);
    do {
        // Cleared before the flush, so a request arriving during it sets the flag again and brings
        // another round.
        pending_ = false;
        held.unlock();
        bool const flushed = fdatasync(file) == 0;
        held.lock();
        if (!flushed) failed_ = true;
        asked_.wait(held, [this] { return pending_ || stopping_; });
    } while (!stopping_);
}

}  // namespace weft

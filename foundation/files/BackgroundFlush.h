#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace weft {

// Flushes an open file to the disk on a thread of its own while the caller goes on writing it,
// so that the flush that ends the writing waits only for what came after. The thread starts
// with the first request and ends with Stop.
class BackgroundFlush {
public:
    BackgroundFlush() = default;
    BackgroundFlush(BackgroundFlush const&) = delete;
    BackgroundFlush& operator=(BackgroundFlush const&) = delete;
    ~BackgroundFlush() { Stop(); }

    // What the file holds so far goes to the disk; returns at once. Asked during a flush, it
    // flushes again once that one is over. The same file each time, open until Stop.
    void Ask(int file);
    // Waits for the flush under way (the first one asked for is under way from the start), drops
    // any asked for after it, and ends the thread; false when a flush failed.
    bool Stop();

private:
    void Run(int file);

    std::mutex lock_;
    std::condition_variable asked_;
    bool pending_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::jthread thread_;
};

}  // namespace weft

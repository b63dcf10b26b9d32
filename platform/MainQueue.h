#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace weft::platform {

// The main thread is the one that pumps GLib's default main context and touches windows.
// The application and the test main adopt their starting thread once, before any other
// thread starts.
void AdoptMainThread();
bool IsMainThread();

// Queues the block on the default main context. It runs later even when queued from the
// main thread itself, after the caller has returned. A block that throws is logged and the
// main loop goes on.
void RunOnMain(std::function<void()> block);

// As above, for work whose receiver may be gone by the time the main loop gets to it:
// the block gets the receiver when it is still alive and is dropped otherwise.
template <class Receiver, class Block>
void RunOnMain(std::weak_ptr<Receiver> receiver, Block block) {
    RunOnMain([receiver = std::move(receiver), block = std::move(block)]() mutable {
        if (auto alive = receiver.lock()) block(*alive);
    });
}

// Runs the block on the main thread and waits at most `timeout`; on the main thread it runs
// at once. Past the time-out a block that has not started is withdrawn and never runs (it
// may hold the caller's locals); one that has started is waited for. True when the block
// finished within the time-out. A block that throws on the main thread throws here too.
bool RunOnMainWithTimeout(std::chrono::milliseconds timeout, std::function<void()> block);

}  // namespace weft::platform

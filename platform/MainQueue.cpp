#include "platform/MainQueue.h"

#include <glib.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Boundary.h"
#include "platform/PendingBlock.h"

namespace weft::platform {
namespace {

std::atomic<std::thread::id> gMainThread;

// What blocks that fail on the main loop are logged under.
constexpr char kMainLabel[] = "org.weftwander.main";

// The blocks waiting for the main loop, in the order queued. They are handed over under our
// own lock rather than GLib's, so the hand-over is visible to thread checkers too.
struct Hops {
    std::mutex mutex;
    std::deque<std::function<void()>> blocks;
};

Hops& Waiting() {
    static auto* hops = new Hops;  // never destroyed: a hop may be queued while the process ends
    return *hops;
}

// Each queued block has its own idle source; whichever fires takes the oldest block.
gboolean RunOldestBlock(gpointer) {
    std::function<void()> block;
    {
        std::lock_guard lock(Waiting().mutex);
        block = std::move(Waiting().blocks.front());
        Waiting().blocks.pop_front();
    }
    RunAtBoundary(kMainLabel, block);
    return G_SOURCE_REMOVE;
}

}  // namespace

void AdoptMainThread() {
    gMainThread = std::this_thread::get_id();
    // Made here, before any other thread can queue a hop on it and so race to make it.
    g_main_context_default();
}

bool IsMainThread() {
    return gMainThread.load() == std::this_thread::get_id();
}

void RunOnMain(std::function<void()> block) {
    // An idle source rather than g_main_context_invoke, which would run the block at once
    // when called on the main thread. Default priority, so redraws do not starve it.
    {
        std::lock_guard lock(Waiting().mutex);
        Waiting().blocks.push_back(std::move(block));
    }
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, RunOldestBlock, nullptr, nullptr);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

bool RunOnMainWithTimeout(std::chrono::milliseconds timeout, std::function<void()> block) {
    if (IsMainThread()) {
        block();
        return true;
    }
    auto pending = std::make_shared<PendingBlock>(kMainLabel, std::move(block));
    RunOnMain([pending] { pending->Run(); });
    if (pending->WaitFor(timeout)) return true;
    pending->Withdraw();
    return false;
}

}  // namespace weft::platform

#include "platform/MainQueue.h"

#include <glib.h>

#include <atomic>
#include <thread>

#include "platform/PendingBlock.h"

namespace weft::platform {
namespace {

std::atomic<std::thread::id> gMainThread;

gboolean RunBlock(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void DeleteBlock(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void AdoptMainThread() { gMainThread = std::this_thread::get_id(); }

bool IsMainThread() { return gMainThread.load() == std::this_thread::get_id(); }

void RunOnMain(std::function<void()> block) {
    // An idle source rather than g_main_context_invoke, which would run the block at once
    // when called on the main thread. Default priority, so redraws do not starve it.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, RunBlock, new std::function<void()>(std::move(block)), DeleteBlock);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

bool RunOnMainWithTimeout(std::chrono::milliseconds timeout, std::function<void()> block) {
    if (IsMainThread()) {
        block();
        return true;
    }
    auto pending = std::make_shared<PendingBlock>(std::move(block));
    RunOnMain([pending] { pending->Run(); });
    if (pending->WaitFor(timeout)) return true;
    pending->Withdraw();
    return false;
}

}  // namespace weft::platform

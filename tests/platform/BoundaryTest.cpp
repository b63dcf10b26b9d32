/*
 * Checks what becomes of an exception thrown by work handed to a work queue, an operation queue or
 * the main loop. It is logged under the queue's label and later work still runs; a caller waiting
 * for the block also gets the exception itself. Each test sets up its log capture before anything
 * can throw.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/MainQueue.h"
#include "platform/OperationQueue.h"
#include "platform/WorkQueue.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"

namespace weft::platform {
namespace {

using test::Gate;
using test::kPatience;
using test::kShort;
using test::LogCapture;
using test::PumpMainLoopUntil;

void Fail() {
    throw std::runtime_error("no such note");
}

TEST(Boundaries, AQueuedBlockThatThrowsIsLoggedWithTheQueueLabelAndTheQueueGoesOn) {
    LogCapture capture;
    WorkQueue queue("org.weftwander.test");
    std::atomic<bool> after{false};
    queue.Async(Fail);
    // An int carries no message, so the log gets a fixed text in its place.
    queue.Async([] { throw 42; });
    queue.Async([&] { after = true; });
    ASSERT_TRUE(queue.Drain(kPatience));
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.Contains("org.weftwander.test: stopped by an exception: no such note"));
    EXPECT_TRUE(capture.Contains(
        "org.weftwander.test: stopped by an exception: an exception that is not a std::exception"));
}

TEST(Boundaries, ASyncCallerOfABlockThatThrowsIsReleasedWithTheException) {
    LogCapture capture;
    WorkQueue queue("org.weftwander.test");
    EXPECT_THROW(queue.Sync(Fail), std::runtime_error);
    EXPECT_THROW(queue.SyncWithTimeout(kPatience, Fail), std::runtime_error);
    // Taken back from a blocked queue, it fails on the caller just the same.
    Gate release;
    // This block occupies the queue until release opens, so the short timeout passes before Fail
    // has started and the caller runs it itself.
    queue.Async([&] { release.Wait(); });
    EXPECT_THROW(queue.SyncWithTimeout(kShort, Fail), std::runtime_error);
    release.Open();
    bool ran = false;
    queue.Sync([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(capture.Contains("org.weftwander.test: stopped by an exception: no such note"));
}

TEST(Boundaries, AnOperationThatThrowsIsLoggedAndTheQueueGoesOn) {
    LogCapture capture;
    OperationQueue queue(2, "org.weftwander.network");
    std::atomic<int> finished{0};
    for (int i = 0; i < 6; ++i) {
        queue.Add([&, i] {
            if (i % 2) Fail();
            ++finished;
        });
    }
    queue.WaitUntilAllFinished();
    // Operations 1, 3 and 5 throw before the increment; 0, 2 and 4 reach it, which makes three.
    EXPECT_EQ(finished, 3);
    EXPECT_TRUE(capture.Contains("org.weftwander.network: stopped by an exception: no such note"));
}

TEST(Boundaries, AHopThatThrowsIsLoggedAndTheMainLoopGoesOn) {
    LogCapture capture;
    bool after = false;
    RunOnMain(Fail);
    RunOnMain([&] { after = true; });
    ASSERT_TRUE(PumpMainLoopUntil([&] { return after; }, kPatience));
    EXPECT_TRUE(capture.Contains("org.weftwander.main: stopped by an exception: no such note"));

    std::atomic<bool> threw{false};
    std::thread worker([&] {
        try {
            RunOnMainWithTimeout(kPatience, Fail);
        } catch (std::runtime_error const&) {
            threw = true;
        }
    });
    // Fail runs on the main loop, so this thread has to pump while the worker waits. Joining first
    // would block the loop the worker depends on.
    ASSERT_TRUE(PumpMainLoopUntil([&] { return threw.load(); }, kPatience));
    worker.join();
}

}  // namespace
}  // namespace weft::platform

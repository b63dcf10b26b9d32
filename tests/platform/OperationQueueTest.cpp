/*
 * Checks that an OperationQueue runs up to its limit of operations at once, and how cancelling,
 * suspending and destroying it treat waiting and running work. Gates and atomic flags hold an
 * operation at a known point, so that the test acts while one is surely running and others are
 * surely waiting. WaitUntilAllFinished then settles the queue before the results are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/OperationQueue.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"

namespace weft::platform {
namespace {

using test::Gate;
using test::kPatience;
using test::kShort;

class OperationQueueConcurrency : public ::testing::TestWithParam<std::size_t> {};

// The first `limit` operations wait until all of them are running at once, which proves the
// queue reaches its limit; no more than the limit ever run together.
TEST_P(OperationQueueConcurrency, ReachesButNeverPassesTheLimit) {
    const std::size_t limit = GetParam();
    OperationQueue queue(limit);
    std::atomic<std::size_t> inside{0}, most{0}, done{0};
    std::atomic<bool> reached{true};
    Gate allIn;
    const std::size_t total = limit * 4;
    for (std::size_t i = 0; i < total; ++i) {
        queue.Add([&] {
            const std::size_t now = ++inside;
            // Raises the recorded maximum without a lock. If another operation changes it first,
            // the failed exchange reloads it into seen: with now at 3 and seen at 2, a rival's 4
            // ends the loop and is kept.
            std::size_t seen = most;
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            if (now == limit) allIn.Open();
            // A queue that ran fewer than its limit would never open the gate. The bounded wait
            // turns that into a failed check instead of a hang.
            if (!allIn.WaitFor(kPatience)) reached = false;
            --inside;
            ++done;
        });
    }
    queue.WaitUntilAllFinished();
    EXPECT_TRUE(reached);
    EXPECT_EQ(most, limit);
    EXPECT_EQ(done, total);
}

INSTANTIATE_TEST_SUITE_P(Limits, OperationQueueConcurrency, ::testing::Values(1, 2, 5));

TEST(OperationQueue, CancelDropsWaitingOperationsButNotTheRunningOne) {
    OperationQueue queue(1);
    Gate started, release;
    std::atomic<bool> firstFinished{false};
    std::atomic<int> others{0};
    queue.Add([&] {
        started.Open();
        release.Wait();
        firstFinished = true;
    });
    for (int i = 0; i < 3; ++i) queue.Add([&] { ++others; });
    // The first operation must be running before the cancel, or it would be dropped with the
    // others.
    ASSERT_TRUE(started.WaitFor(kPatience));
    queue.CancelAll();
    release.Open();
    queue.WaitUntilAllFinished();
    EXPECT_TRUE(firstFinished);
    EXPECT_EQ(others, 0);

    queue.Add([&] { ++others; });
    queue.WaitUntilAllFinished();
    EXPECT_EQ(others, 1) << "the queue goes on after a cancel";
}

TEST(OperationQueue, SuspendHoldsOperationsUntilEveryResume) {
    OperationQueue queue(2);
    Gate ran;
    queue.Suspend();
    queue.Suspend();
    queue.Add([&] { ran.Open(); });
    EXPECT_FALSE(ran.WaitFor(kShort));
    queue.Resume();
    // Suspensions are counted: after two calls, one Resume still leaves the queue held.
    EXPECT_FALSE(ran.WaitFor(kShort));
    queue.Resume();
    EXPECT_TRUE(ran.WaitFor(kPatience));
    queue.WaitUntilAllFinished();
}

TEST(OperationQueue, DestroyingCancelsWaitingOperationsAndWaitsForRunningOnes) {
    auto queue = std::make_unique<OperationQueue>(1);
    Gate started;
    std::atomic<bool> destroying{false}, runningFinished{false}, waitingRan{false};
    queue->Add([&] {
        started.Open();
        while (!destroying) std::this_thread::yield();
        runningFinished = true;
    });
    ASSERT_TRUE(started.WaitFor(kPatience));
    queue->Suspend();  // keeps the waiting one from slipping in before the queue goes
    queue->Add([&] { waitingRan = true; });
    // This must come before the reset, because the destructor waits for the running operation, and
    // that one spins until the flag is set. The other order would never finish.
    destroying = true;
    queue.reset();
    EXPECT_TRUE(runningFinished);
    EXPECT_FALSE(waitingRan);
}

}  // namespace
}  // namespace weft::platform

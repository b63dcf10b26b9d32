/*
 * Checks that a WorkQueue runs its blocks one at a time, in order, on a thread of its own, and
 * that synchronous calls, time-outs, suspension and destruction keep to this. Gates hold a block
 * on the queue so that the test can act while it is known to be busy. Drain serves as the barrier:
 * once it returns true, everything queued before it has run and the results can be read. Blocks
 * capture locals by reference, so the tests settle the queue before those go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/WorkQueue.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"

namespace weft::platform {
namespace {

using namespace std::chrono_literals;
using test::Gate;
using test::kPatience;
using test::kShort;

TEST(WorkQueue, RunsBlocksOneAtATimeInOrderOnItsOwnThread) {
    WorkQueue queue("org.weftwander.test");
    EXPECT_EQ(queue.Label(), "org.weftwander.test");
    std::vector<int> order;  // touched only by the queue's blocks
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> elsewhere{false};
    std::thread::id queueThread;
    // Sync waits for its block, so the thread id is stored before any of the blocks below compare
    // against it.
    queue.Sync([&] { queueThread = std::this_thread::get_id(); });
    EXPECT_NE(queueThread, std::this_thread::get_id());
    for (int i = 0; i < 200; ++i) {
        // The index is captured by value because the loop changes it before the block runs; the
        // shared state is captured by reference.
        queue.Async([&, i] {
            // The counter is raised on entry and lowered on exit, so a value above 1 means that
            // two blocks were running together.
            if (++inside > 1) overlapped = true;
            if (std::this_thread::get_id() != queueThread || !queue.IsCurrent()) elsewhere = true;
            order.push_back(i);
            --inside;
        });
    }
    ASSERT_TRUE(queue.Drain(kPatience));
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(elsewhere);
    EXPECT_FALSE(queue.IsCurrent());
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
}

TEST(WorkQueue, SyncRunsBehindWhatWasQueuedAndWaits) {
    WorkQueue queue("org.weftwander.test");
    Gate release;
    std::vector<int> order;
    queue.Async([&] {
        release.Wait();
        order.push_back(1);
    });
    // Another thread opens the gate because this one is about to block in Sync. Whether it opens
    // before or after Sync is queued, the expected order is the same.
    std::thread opener([&] { release.Open(); });
    queue.Sync([&] { order.push_back(2); });
    opener.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(WorkQueue, SyncWithTimeoutOnABlockedQueueRunsTheBlockOnceOnTheCaller) {
    WorkQueue queue("org.weftwander.test");
    Gate release;
    queue.Async([&] { release.Wait(); });
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    // False means that the queue did not run the block in time, not that the block was skipped:
    // the caller has run it itself by the time the call returns.
    EXPECT_FALSE(queue.SyncWithTimeout(kShort, [&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // Lets the queue move on to the entry left behind by the timed-out call, so that the drain
    // below proves it does not run the block again.
    release.Open();
    ASSERT_TRUE(queue.Drain(kPatience));
    EXPECT_EQ(runs, 1) << "the copy left on the queue must do nothing";
}

TEST(WorkQueue, SyncWithTimeoutOnAFreeQueueRunsThere) {
    WorkQueue queue("org.weftwander.test");
    bool onQueue = false;
    EXPECT_TRUE(queue.SyncWithTimeout(kPatience, [&] { onQueue = queue.IsCurrent(); }));
    EXPECT_TRUE(onQueue);
}

// Whichever side wins the race at the time-out, the block has run exactly once, and has
// finished, when the call returns.
TEST(WorkQueue, SyncWithTimeoutReturnsOnlyOnceItsBlockHasRunOnce) {
    WorkQueue queue("org.weftwander.test");
    for (auto timeout : {0ms, 1ms, 2ms, 5ms}) {
        for (int round = 0; round < 50; ++round) {
            std::atomic<int> runs{0};
            std::atomic<bool> finished{false};
            // The result is ignored because either thread may run the block, depending on timing.
            // Only the single, completed run matters.
            queue.SyncWithTimeout(timeout, [&] {
                ++runs;
                std::this_thread::sleep_for(1ms);  // widens the window in which the queue's copy runs
                finished = true;
            });
            EXPECT_TRUE(finished);
            // Besides giving a leftover entry the chance to run wrongly, this empties the queue
            // before the round's locals are destroyed.
            ASSERT_TRUE(queue.Drain(kPatience));
            EXPECT_EQ(runs, 1) << "time-out " << timeout.count() << " ms, round " << round;
        }
    }
}

TEST(WorkQueue, SyncWithTimeoutWaitsForABlockTheQueueHasStarted) {
    WorkQueue queue("org.weftwander.test");
    std::atomic<int> runs{0};
    std::atomic<bool> finished{false};
    Gate started;
    // Runs the call on a second thread so that this one can wait for the block to start. Should
    // the queue be slower than 1 ms to begin, the caller runs the block itself and the checks
    // still hold.
    std::thread caller([&] {
        queue.SyncWithTimeout(1ms, [&] {
            ++runs;
            started.Open();
            std::this_thread::sleep_for(50ms);  // outlasts the caller's time-out
            finished = true;
        });
        EXPECT_TRUE(finished);
    });
    ASSERT_TRUE(started.WaitFor(kPatience));
    caller.join();
    ASSERT_TRUE(queue.Drain(kPatience));
    EXPECT_EQ(runs, 1);
}

// A block that enters its own queue synchronously runs the inner block at once rather
// than waiting for itself for ever.
TEST(WorkQueue, ReenteringItsOwnQueueRunsInline) {
    WorkQueue queue("org.weftwander.test");
    std::vector<std::string> order;
    bool drained = true;
    queue.Async([&] {
        order.push_back("outer");
        queue.Sync([&] { order.push_back("sync"); });
        EXPECT_TRUE(queue.SyncWithTimeout(kPatience, [&] { order.push_back("timed"); }));
        // Waiting here for the queue to empty would mean waiting for this very block, so Drain
        // reports false instead.
        drained = queue.Drain(kPatience);
        order.push_back("outer end");
    });
    ASSERT_TRUE(queue.Drain(kPatience));
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "sync", "timed", "outer end"}));
    EXPECT_FALSE(drained);
}

TEST(WorkQueue, SuspendHoldsBlocksUntilEveryResume) {
    WorkQueue queue("org.weftwander.test");
    Gate started, release, finished;
    std::atomic<int> runs{0};
    queue.Async([&] {
        started.Open();
        release.Wait();
        finished.Open();
    });
    // Suspending earlier could hold back the first block as well, and the gate it opens would
    // never open.
    ASSERT_TRUE(started.WaitFor(kPatience));
    queue.Suspend();
    queue.Suspend();
    for (int i = 0; i < 3; ++i) queue.Async([&] { ++runs; });
    release.Open();
    EXPECT_TRUE(finished.WaitFor(kPatience)) << "the running block goes on";
    // The three blocks are still held, so the drain has to time out. The same happens after the
    // first Resume, since two suspensions need two resumes.
    EXPECT_FALSE(queue.Drain(kShort));
    queue.Resume();
    EXPECT_FALSE(queue.Drain(kShort));
    EXPECT_EQ(runs, 0);
    queue.Resume();
    ASSERT_TRUE(queue.Drain(kPatience));
    EXPECT_EQ(runs, 3);
}

TEST(WorkQueue, DrainWaitsForEverythingQueuedSoFar) {
    WorkQueue queue("org.weftwander.test");
    Gate release;
    std::atomic<int> runs{0};
    queue.Async([&] { release.Wait(); });
    for (int i = 0; i < 5; ++i) queue.Async([&] { ++runs; });
    // The queue is stuck behind the gate, so this must time out; the later drain succeeds once the
    // gate is open.
    EXPECT_FALSE(queue.Drain(kShort));
    release.Open();
    EXPECT_TRUE(queue.Drain(kPatience));
    EXPECT_EQ(runs, 5);
}

TEST(WorkQueue, DestroyingRunsWhatIsStillQueuedEvenWhenSuspended) {
    std::atomic<int> runs{0};
    {
        WorkQueue queue("org.weftwander.test");
        queue.Suspend();
        // The blocks refer to a counter declared outside the scope, because they run while the
        // queue is being destroyed at its end.
        for (int i = 0; i < 3; ++i) queue.Async([&] { ++runs; });
    }
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace weft::platform

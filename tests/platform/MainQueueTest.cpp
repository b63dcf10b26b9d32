/*
 * Checks how blocks move from any thread to the main thread, and what becomes of them when a
 * receiver or waiting caller has gone. The test's own thread plays the main thread, so a queued
 * hop runs only while a test pumps the loop. Several tests depend on this: they join a worker
 * first, change something, and only then pump to see the effect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/LetGoLater.h"
#include "platform/MainQueue.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"

namespace weft::platform {
namespace {

using namespace std::chrono_literals;
using test::kPatience;
using test::PumpMainLoopUntil;

// Pumps until every hop queued before this call has run.
void PumpPastEarlierHops() {
    // Hops run in the order they were queued, so once this one has set the flag the earlier ones
    // are done. The block refers to a local, which is why the function pumps until it has run.
    bool reached = false;
    RunOnMain([&] { reached = true; });
    ASSERT_TRUE(PumpMainLoopUntil([&] { return reached; }, kPatience));
}

TEST(MainQueue, AHopFromAWorkerRunsOnTheThreadThatPumps) {
    // Each flag starts at the opposite of the expected result, so a block that never stores its
    // answer fails the test.
    std::atomic<bool> ran{false}, workerIsMain{true}, blockIsMain{false};
    std::thread::id ranOn;
    std::thread worker([&] {
        workerIsMain = IsMainThread();
        RunOnMain([&] {
            ranOn = std::this_thread::get_id();
            blockIsMain = IsMainThread();
            ran = true;
        });
    });
    worker.join();
    EXPECT_TRUE(IsMainThread());
    EXPECT_FALSE(workerIsMain);
    ASSERT_TRUE(PumpMainLoopUntil([&] { return ran.load(); }, kPatience));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(blockIsMain);
}

TEST(MainQueue, AHopFromTheMainThreadRunsLaterInOrder) {
    std::vector<int> order;
    RunOnMain([&] { order.push_back(1); });
    RunOnMain([&] { order.push_back(2); });
    // Even on the main thread a hop is queued rather than called inline, so nothing has been
    // recorded before the loop is pumped.
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(PumpMainLoopUntil([&] { return order.size() == 2; }, kPatience));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// What answers from inside its own handler leaves its list at once and goes once the loop runs.
TEST(MainQueue, AnObjectLetGoLaterLeavesItsListAtOnceAndGoesWhenTheLoopRuns) {
    std::vector<std::shared_ptr<int>> kept{std::make_shared<int>(1), std::make_shared<int>(2)};
    std::weak_ptr<int> const first = kept[0];
    // The locked pointer is a temporary that dies with this statement. After it, only what
    // LetGoLater holds back can keep the object alive.
    LetGoLater(kept, first.lock().get());
    // A null pointer matches no element, so the list keeps its one remaining entry.
    LetGoLater(kept, nullptr);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(*kept[0], 2);
    EXPECT_FALSE(first.expired());
    PumpPastEarlierHops();
    EXPECT_TRUE(first.expired());
}

struct Receiver {
    int calls = 0;
};

TEST(MainQueue, AHopIsDroppedWhenItsReceiverIsGone) {
    auto alive = std::make_shared<Receiver>();
    auto doomed = std::make_shared<Receiver>();
    std::atomic<bool> doomedCalled{false};
    std::thread worker([&, keep = std::weak_ptr<Receiver>(alive), lose = std::weak_ptr<Receiver>(doomed)] {
        RunOnMain(keep, [](Receiver& receiver) { ++receiver.calls; });
        RunOnMain(lose, [&](Receiver&) { doomedCalled = true; });
    });
    worker.join();
    // Both hops are already queued but cannot have run, as the main thread has not pumped yet.
    // Dropping the last owner here leaves the second hop with an expired weak pointer.
    doomed.reset();
    PumpPastEarlierHops();
    EXPECT_EQ(alive->calls, 1);
    EXPECT_FALSE(doomedCalled);
}

TEST(MainQueue, WithTimeoutOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    // A zero time-out would fail if the call queued the block and waited, so success shows that it
    // ran inline.
    EXPECT_TRUE(RunOnMainWithTimeout(0ms, [&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(MainQueue, WithTimeoutFromAWorkerWaitsForTheMainThread) {
    std::atomic<bool> answered{false}, inTime{false};
    std::thread::id ranOn;
    std::thread worker([&] {
        inTime = RunOnMainWithTimeout(kPatience, [&] { ranOn = std::this_thread::get_id(); });
        answered = true;
    });
    ASSERT_TRUE(PumpMainLoopUntil([&] { return answered.load(); }, kPatience));
    worker.join();
    EXPECT_TRUE(inTime);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The waiting caller has gone (with whatever its block refers to), so the block is withdrawn.
TEST(MainQueue, WithTimeoutWithdrawsABlockTheMainThreadNeverStarted) {
    std::atomic<bool> ran{false}, inTime{true};
    std::thread worker([&] { inTime = RunOnMainWithTimeout(20ms, [&] { ran = true; }); });
    worker.join();  // the main thread does not pump meanwhile
    EXPECT_FALSE(inTime);
    PumpPastEarlierHops();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace weft::platform

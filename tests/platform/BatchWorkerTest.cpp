#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/BatchWorker.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"

namespace weft::platform {
namespace {

using test::Gate;
using test::kPatience;
using test::kShort;

// Each batch is a run of numbers; the job appends it to what it has seen and empties it, so the
// batch comes back ready to be filled again.
TEST(BatchWorker, WorksThroughTheBatchesInOrderOnItsOwnThreadAndHandsEachBackEmptied) {
    std::vector<int> seen;  // touched only by the job until Wait() returns
    std::thread::id worker;
    BatchWorker<std::vector<int>> batches([&](std::vector<int>& batch) {
        worker = std::this_thread::get_id();
        seen.insert(seen.end(), batch.begin(), batch.end());
        batch.clear();
    });
    std::vector<int> filling;
    std::vector<int> expected;
    for (int round = 0; round < 50; ++round) {
        EXPECT_TRUE(filling.empty());
        for (int i = 0; i < 7; ++i) filling.push_back(round * 7 + i);
        expected.insert(expected.end(), filling.begin(), filling.end());
        batches.Hand(filling);
    }
    batches.Wait();
    EXPECT_EQ(seen, expected);
    EXPECT_NE(worker, std::this_thread::get_id());
}

// Two batches are ever in play: the next one is taken only once the previous one is done.
TEST(BatchWorker, HandWaitsWhileThePreviousBatchIsBeingWorkedOn) {
    Gate started;
    Gate release;
    BatchWorker<int> batches([&](int& batch) {
        if (batch == 1) {
            started.Open();
            release.Wait();
        }
    });
    int first = 1;
    batches.Hand(first);
    ASSERT_TRUE(started.WaitFor(kPatience));
    std::atomic<bool> handed{false};
    std::thread second([&] {
        int next = 2;
        batches.Hand(next);
        handed = true;
    });
    std::this_thread::sleep_for(kShort);
    EXPECT_FALSE(handed);
    release.Open();
    second.join();
    EXPECT_TRUE(handed);
    batches.Wait();
}

// A job that throws ends the work: what it threw comes out of the next Hand and of every Wait,
// and the batches handed after it are dropped.
TEST(BatchWorker, AJobThatThrowsEndsTheWorkAndTheCallerGetsTheException) {
    std::vector<int> worked;
    BatchWorker<int> batches([&](int& batch) {
        if (batch == 2) throw std::runtime_error("no room");
        worked.push_back(batch);
    });
    for (int batch : {1, 2}) batches.Hand(batch);
    EXPECT_THROW(batches.Wait(), std::runtime_error);
    int later = 3;
    EXPECT_THROW(batches.Hand(later), std::runtime_error);
    EXPECT_THROW(batches.Wait(), std::runtime_error);
    EXPECT_EQ(worked, std::vector<int>{1});
}

// Dropping the worker finishes the batch in hand first, so nothing the job uses goes from under it.
TEST(BatchWorker, DroppingTheWorkerFinishesTheBatchInHand) {
    std::atomic<bool> finished{false};
    Gate started;
    {
        BatchWorker<int> batches([&](int&) {
            started.Open();
            std::this_thread::sleep_for(kShort);
            finished = true;
        });
        int batch = 1;
        batches.Hand(batch);
        ASSERT_TRUE(started.WaitFor(kPatience));
    }
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace weft::platform

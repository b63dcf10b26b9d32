/*
 * Checks that one set of expression nodes can be evaluated by several threads at once without
 * mixing up their notes. Four threads share the same five nodes, but each has its own note and
 * makes its own match list. Mismatches are counted in an atomic and checked once, after all
 * threads have been joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "language/nodes/AAAttributeValue.h"
#include "language/nodes/AAMatchValue.h"
#include "language/nodes/AARegexValue.h"
#include "language/nodes/AAStringValue.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

class SharedTree : public test::LanguageNotes {};

// A prototype's display expression is one tree evaluated for many notes, on the main thread
// and the work queue at once: each evaluation must see only its own note and bindings.
TEST_F(SharedTree, EvaluationsOnSeveralThreadsKeepToTheirOwnNote) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<Node*> notes;
    for (int i = 0; i < kThreads; ++i) {
        notes.push_back(Make("Note" + std::to_string(i)));
        // The number in the name equals the Width, so one expected text serves both the pattern
        // group and the attribute.
        notes.back()->SetLong("Width", i);
    }
    AARegexValue pattern("Name", "^Note(\\d)$", false);
    AAMatchValue group("$1");
    AAAttributeValue width("$Width", "");
    AAAttributeValue missing("$Nope", "");
    AAStringValue today("today");

    std::atomic<int> wrong{0};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            // The latch holds every thread until all have started, so that their rounds overlap.
            start.arrive_and_wait();
            std::string const expected = std::to_string(i);
            for (int round = 0; round < kRounds; ++round) {
                // Groups are appended to the list, so a reused one would grow and $1 would go on
                // showing the first round's group.
                MatchList matches;
                if (pattern.Value(notes[i], matches) != "true") ++wrong;
                if (group.Value(notes[i], matches) != expected) ++wrong;
                if (width.Value(notes[i], matches) != expected) ++wrong;
                if (missing.IsValid(notes[i]) || missing.Error() != "No attribute named $Nope") ++wrong;
                if (today.GetDate(nullptr, matches).IsNever()) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace weft

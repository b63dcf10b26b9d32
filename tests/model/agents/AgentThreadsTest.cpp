#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/WorkQueue.h"
#include "tests/model/agents/AgentNotes.h"

namespace weft::test {
namespace {

class AgentThreadsTest : public AgentNotes {
protected:
    ~AgentThreadsTest() override { Pump(); }

    // Runs the main loop's waiting blocks.
    static void Pump() {
        while (g_main_context_iteration(nullptr, false)) {
        }
    }
    // Runs a pass on the queue while the main thread serves its hops.
    void PassOnQueue(platform::WorkQueue& queue, Agent* agent) {
        std::atomic<bool> done{false};
        queue.Async([&] {
            agent->Do(false);
            done = true;
        });
        while (!done) g_main_context_iteration(nullptr, false);
        Pump();
    }
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Passes run on the work queue while the main thread hides and shows notes and edits the
// query; once things settle, the agent holds one alias of each matching original.
TEST_F(AgentThreadsTest, PassesOnTheQueueLeaveOneAliasPerMatchingOriginal) {
    std::vector<Node*> notes;
    std::vector<std::string> red;
    for (int i = 0; i < 12; ++i) {
        Node* note = Append("n" + std::to_string(i));
        note->Set("Color", i % 2 == 0 ? "red" : "blue");
        if (i % 2 == 0) red.push_back(note->Name());
        notes.push_back(note);
    }
    Agent* agent = MakeAgent("reds", "$Color==\"red\"");
    platform::WorkQueue queue("org.weftwander.test.agents");
    std::atomic<int> passes{0};
    for (int round = 0; round < 40; ++round) {
        queue.Async([&] {
            agent->Do(false);
            ++passes;
        });
        Node* note = notes[round % notes.size()];
        if (note->IsHidden()) {
            note->GetHypertext()->Root()->AddYoungestSon(note);
            note->Show();
        } else {
            note->Hide(true);
        }
        if (round % 7 == 0)
            agent->Set("AgentQuery", round % 14 == 0 ? "$Color == \"red\"" : "$Color==\"red\"");
        g_main_context_iteration(nullptr, false);
    }
    while (passes < 40) g_main_context_iteration(nullptr, false);
    for (Node* note : notes)
        if (note->IsHidden()) {
            document->Root()->AddYoungestSon(note);
            note->Show();
        }
    PassOnQueue(queue, agent);
    PassOnQueue(queue, agent);
    EXPECT_EQ(Sorted(Gathered(agent)), Sorted(red));
}

// The main thread is busy past the pass's wait, so the removal is withdrawn; the alias
// stays held and the next pass takes it away.
TEST_F(AgentThreadsTest, ARemovalWithdrawnAfterTheWaitHappensInTheNextPass) {
    Node* note = Append("note");
    note->Set("Color", "red");
    Agent* agent = MakeAgent("reds", "$Color==\"red\"");
    agent->Do(false);
    ASSERT_EQ(Gathered(agent).size(), 1u);
    note->Set("Color", "blue");
    agent->State().SetMainThreadWait(0.03);
    std::thread worker([&] { agent->Do(false); });
    worker.join();
    EXPECT_EQ(Gathered(agent).size(), 1u);
    agent->Do(false);
    EXPECT_TRUE(Gathered(agent).empty());
}

}  // namespace
}  // namespace weft::test

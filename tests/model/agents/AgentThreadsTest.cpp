#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/NodeDeleter.h"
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
    // Runs passes on the queue, one after another, while the main thread makes the rounds,
    // serving the passes' hops between rounds; then lets the passes end.
    void PassesDuring(platform::WorkQueue& queue, Agent* agent, int rounds,
                      std::function<void(int)> const& round) {
        std::atomic<bool> stop{false};
        std::atomic<bool> stopped{false};
        queue.Async([&] {
            while (!stop) agent->Do(false);
            stopped = true;
        });
        for (int i = 0; i < rounds; ++i) {
            round(i);
            g_main_context_iteration(nullptr, false);
        }
        stop = true;
        while (!stopped) g_main_context_iteration(nullptr, false);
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

// A pass asks linkedTo of every note while the main thread deletes and remakes the links:
// no link is read after it is freed, and once things settle the agent holds the notes
// linked last.
TEST_F(AgentThreadsTest, PassesReadLinksTheMainThreadDeletesAndRemakes) {
    Node* target = Append("Target");
    std::vector<Node*> notes;
    for (int i = 0; i < 60; ++i) notes.push_back(Append("n" + std::to_string(i)));
    Agent* agent = MakeAgent("linked", "linkedTo(/Target)");
    std::vector<Link*> links;
    std::vector<std::string> linked;
    platform::WorkQueue queue("org.weftwander.test.agents");
    PassesDuring(queue, agent, 200, [&](int round) {
        for (Link* link : links) link->Delete();
        links.clear();
        linked.clear();
        for (int k = 0; k < 20; ++k) {
            Node* from = notes[(round * 7 + k * 3) % notes.size()];
            links.push_back(NodeLinks(from).CreateLink(from, target));
            linked.push_back(from->Name());
        }
    });
    PassOnQueue(queue, agent);
    EXPECT_EQ(Sorted(Gathered(agent)), Sorted(linked));
}

// Passes look at the notes' own values, and at whether they have aliases, while the main
// thread sets and removes those values, gives notes a prototype and takes it away, and makes
// aliases of them: no value is read after it is freed, and once things settle the agent holds
// the notes that show red and are searchable.
TEST_F(AgentThreadsTest, PassesLookAtValuesTheMainThreadChanges) {
    Node* prototype = Append("Prototype");
    prototype->Set("Color", "red");
    prototype->SetBoolean("Searchable", false);
    std::vector<Node*> notes;
    for (int i = 0; i < 24; ++i) notes.push_back(Append("n" + std::to_string(i)));
    Agent* agent = MakeAgent("reds", "$Color==\"red\"");
    platform::WorkQueue queue("org.weftwander.test.agents");
    PassesDuring(queue, agent, 240, [&](int round) {
        Node* note = notes[(round * 5) % notes.size()];
        switch (round % 5) {
            case 0:
                note->Set("Color", round % 3 == 0 ? "red" : "blue");
                break;
            case 1:
                note->Remove("Color");
                break;
            case 2:
                note->SetBoolean("Searchable", round % 4 != 2);
                break;
            case 3:
                note->SetPrototype(note->GetPrototype() != nullptr ? nullptr : prototype);
                break;
            default:
                AliasNode::CreateFor(note);
        }
    });
    PassOnQueue(queue, agent);
    PassOnQueue(queue, agent);
    std::vector<std::string> shown;
    for (Node* note : notes)
        if (note->GetString("Color") == "red" && note->GetBoolean("Searchable")) shown.push_back(note->Name());
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(Sorted(Gathered(agent)), Sorted(shown));
}

// Passes tidy their aliases into a grid and run an action on them while the main thread
// destroys matching originals and makes new ones: no pass touches a destroyed note, and once
// things settle the agent holds one alias of each original left.
TEST_F(AgentThreadsTest, PassesSurviveTheMainThreadDestroyingOriginals) {
    std::vector<Node*> notes;
    for (int i = 0; i < 30; ++i) {
        notes.push_back(Append("n" + std::to_string(i)));
        notes.back()->Set("Color", "red");
    }
    Agent* agent = MakeAgent("reds", "$Color==\"red\"", "grid");
    agent->Set("AgentAction", "$Subtitle=\"gathered\"");
    platform::WorkQueue queue("org.weftwander.test.agents");
    PassesDuring(queue, agent, 200, [&](int round) {
        Node*& doomed = notes[round % notes.size()];
        NodeDeleter(doomed).Delete();
        doomed = Append("m" + std::to_string(round));
        doomed->Set("Color", "red");
    });
    PassOnQueue(queue, agent);
    PassOnQueue(queue, agent);
    std::vector<std::string> names;
    for (Node* note : notes) names.push_back(note->Name());
    EXPECT_EQ(Sorted(Gathered(agent)), Sorted(names));
    for (Node* alias = agent->Son(); alias != nullptr; alias = alias->Brother())
        EXPECT_EQ(alias->GetString("Subtitle"), "gathered") << alias->Name();
}

// The document's agent updates run on the work queue while the main thread destroys the
// agent, often while its own pass waits for the main thread to take aliases away: the pass
// keeps its agent until it ends, the agent is freed afterwards, and the agent made last holds
// one alias of each matching note.
TEST_F(AgentThreadsTest, AnAgentDestroyedDuringItsOwnPassIsFreedAfterIt) {
    std::vector<Node*> notes;
    for (int i = 0; i < 20; ++i) notes.push_back(Append("n" + std::to_string(i)));
    Agent* agent = MakeAgent("reds", "$Color==\"red\"");
    platform::WorkQueue queue("org.weftwander.test.agents");
    std::atomic<bool> stop{false};
    std::atomic<bool> stopped{false};
    queue.Async([&] {
        while (!stop) document->DoUpdateAgents(false);
        stopped = true;
    });
    for (int round = 0; round < 200; ++round) {
        // Every round some note stops matching, so passes wait for the main thread.
        for (int i = 0; i < 20; ++i) notes[i]->Set("Color", (i + round) % 3 == 0 ? "red" : "blue");
        if (round % 4 == 3) {
            NodeDeleter(agent).Delete();
            agent = MakeAgent("reds", "$Color==\"red\"");
        }
        g_main_context_iteration(nullptr, false);
    }
    stop = true;
    while (!stopped) g_main_context_iteration(nullptr, false);
    Pump();
    PassOnQueue(queue, agent);
    PassOnQueue(queue, agent);
    std::vector<std::string> red;
    for (Node* note : notes)
        if (note->GetString("Color") == "red") red.push_back(note->Name());
    EXPECT_EQ(Sorted(Gathered(agent)), Sorted(red));
    int agents = 0;
    for (Node* note = document->Root()->Son(); note != nullptr; note = note->Brother())
        if (note->IsAgent()) ++agents;
    EXPECT_EQ(agents, 1);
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

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/agents/AgentManager.h"
#include "model/agents/RuleManager.h"
#include "platform/Notifications.h"
#include "tests/model/agents/AgentNotes.h"

namespace weft::test {
namespace {

class SchedulingTest : public AgentNotes {
protected:
    SchedulingTest() {
        Define("Runs", AttributeType::kNumber);
        agentNotices = platform::NotificationCenter::Default().Observe(
            AgentManager::AgentNotification(),
            [this](platform::Notification const& notice) { agentNames.push_back(notice.Text("name")); });
        ruleNotices = platform::NotificationCenter::Default().Observe(
            RuleManager::RuleNotification(),
            [this](platform::Notification const& notice) { ruleNames.push_back(notice.Text("name")); });
    }
    // An agent that matches nothing, so its passes change nothing.
    Agent* Idle(std::string const& name) {
        auto* agent =
            static_cast<Agent*>(NodeMaker(document.get()).MakeAgent(name, document->Root(), Last()));
        agent->Set("AgentQuery", "false");
        return agent;
    }
    Node* Last() const {
        Node* last = document->Root()->Son();
        while (last != nullptr && last->Brother() != nullptr) last = last->Brother();
        return last;
    }
    std::vector<std::string> Named() const {
        std::vector<std::string> names;
        for (auto const& name : agentNames)
            if (name != "--none--") names.push_back(name);
        return names;
    }

    std::vector<std::string> agentNames;
    std::vector<std::string> ruleNames;
    platform::Observation agentNotices;
    platform::Observation ruleNotices;
};

TEST_F(SchedulingTest, ATickTakesNoMoreStepsThanNotesAndTheRootFollowsTheLastNote) {
    Idle("A");
    Idle("B");
    Node* hidden = Idle("C");
    hidden->Hide(true);
    AgentManager manager;
    manager.SetMaxTimeInterval(0);
    // Root, A and B: three notes, three steps.
    manager.Update(document.get(), false);
    EXPECT_EQ(Named(), (std::vector<std::string>{"A", "B"}));
    // The root comes next, then A again; the hidden agent never runs.
    manager.UpdateOne(document.get());
    manager.UpdateOne(document.get());
    EXPECT_EQ(Named(), (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(SchedulingTest, OnePlainNoteInTenIsAnnounced) {
    for (int i = 0; i < 29; ++i) Append("plain");
    AgentManager manager;
    manager.SetMaxTimeInterval(0);
    manager.Update(document.get(), false);  // 30 notes with the root
    EXPECT_EQ(agentNames, (std::vector<std::string>(3, "--none--")));
}

TEST_F(SchedulingTest, SwitchedOffAgentsDoNotRunUntilTheScopeEnds) {
    Node* note = Append("red");
    note->Set("Color", "red");
    Agent* agent = MakeAgent("reds", "$Color==\"red\"");
    AgentManager manager;
    {
        StDisableAgents off;
        manager.Update(document.get(), true);
        manager.Update(document.get(), false);
        EXPECT_TRUE(Gathered(agent).empty());
    }
    EXPECT_TRUE(AgentManager::Enabled());
    manager.Enable(false);
    manager.Update(document.get(), true);
    EXPECT_TRUE(Gathered(agent).empty());
    // Updating now runs even this document's switched-off agents.
    manager.UpdateNow(document.get());
    EXPECT_EQ(Gathered(agent), (std::vector<std::string>{"red"}));
    EXPECT_FALSE(manager.IsEnabled());
}

class CountingRules : public RuleManager {
public:
    using RuleManager::RuleManager;
    void FinishScan() override { ++scans; }
    int scans = 0;
};

TEST_F(SchedulingTest, RunsEachValidRuleOncePerScan) {
    std::vector<Node*> ruled;
    for (int i = 0; i < 5; ++i) {
        Node* note = Append("r" + std::to_string(i));
        note->Set("Rule", "$Runs=$Runs+1");
        ruled.push_back(note);
        Append("plain");
    }
    Node* disabled = Append("off");
    disabled->Set("Rule", "$Runs=$Runs+1");
    disabled->SetBoolean("RuleDisabled", true);
    NodeMaker(document.get()).MakeAlias(ruled[0], document->Root(), nullptr);
    CountingRules rules(document.get());
    rules.Run(20);
    for (Node* note : ruled) EXPECT_EQ(note->GetDouble("Runs"), 1) << note->Name();
    EXPECT_EQ(ruleNames, (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4"}));
    EXPECT_EQ(rules.scans, 1);
    rules.RunFor(disabled);
    EXPECT_EQ(disabled->GetDouble("Runs"), 0);
    // The next tick starts a new scan at the root.
    rules.Run(1);
    EXPECT_EQ(ruled[0]->GetDouble("Runs"), 2);
}

}  // namespace
}  // namespace weft::test

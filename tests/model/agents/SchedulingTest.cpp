/*
 * Checks which notes the agent and rule passes visit, in what order, and which they pass over. The
 * fixture listens for the notifications of both managers and keeps the names they carry, so a test
 * drives a pass by hand and compares the names with outline order. The rule tests build a small
 * document where some rules are inherited, scan it with a manager that counts scans and lookups,
 * change the document, and scan again. The last tests destroy or edit notes while rules are
 * running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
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
        // Passing Last() as the elder brother puts each new agent at the end, so agents run in the
        // order a test makes them.
        auto* agent =
            static_cast<Agent*>(NodeMaker(document.get()).MakeAgent(name, document->Root(), Last()));
        agent->Set("AgentQuery", "false");
        return agent;
    }
    // Gives null while the root has no child.
    Node* Last() const {
        Node* last = document->Root()->Son();
        while (last != nullptr && last->Brother() != nullptr) last = last->Brother();
        return last;
    }
    // Leaves out the "--none--" notices, which stand for plain notes, so that only the agents' own
    // names are compared.
    std::vector<std::string> Named() const {
        std::vector<std::string> names;
        for (auto const& name : agentNames)
            if (name != "--none--") names.push_back(name);
        return names;
    }

    std::vector<std::string> agentNames;
    std::vector<std::string> ruleNames;
    // The observations are declared after the vectors their callbacks fill. Members are destroyed
    // in reverse order, so the observations go first; keep it that way.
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
    // The root makes 30 notes, so a full round announces 30 / 10 = 3 of them, each as "--none--".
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
        // The switch lasts as long as this object, hence the inner block. Both forms of update
        // have to leave the agent empty meanwhile.
        StDisableAgents off;
        manager.Update(document.get(), true);
        manager.Update(document.get(), false);
        EXPECT_TRUE(Gathered(agent).empty());
    }
    // The class-wide switch is on again after the block. The manager's own switch, turned off
    // next, is a separate one and holds the agents back by itself.
    EXPECT_TRUE(AgentManager::Enabled());
    manager.Enable(false);
    manager.Update(document.get(), true);
    EXPECT_TRUE(Gathered(agent).empty());
    // Updating now runs even this document's switched-off agents.
    manager.UpdateNow(document.get());
    EXPECT_EQ(Gathered(agent), (std::vector<std::string>{"red"}));
    // UpdateNow goes round the switch without turning it on.
    EXPECT_FALSE(manager.IsEnabled());
}

// Numbering every note each second was most of what an idle program did.
TEST_F(SchedulingTest, AnUpdateNumbersTheNotesInOutlineOrderOnlyOnceTheTreeHasChanged) {
    Node* a = Append("a");
    Node* b = Append("b");
    document->DoUpdateAgents(false);
    EXPECT_EQ(b->GetOutlineOrder(), 2);
    // 7 is a mark that no numbering would give this note. If it survives the next update, the
    // unchanged tree was not numbered again; after the move b becomes 1 and a becomes 2.
    b->SetOutlineOrder(7);
    document->DoUpdateAgents(false);
    EXPECT_EQ(b->GetOutlineOrder(), 7);
    a->AddElderBrother(b);
    document->DoUpdateAgents(false);
    EXPECT_EQ(b->GetOutlineOrder(), 1);
    EXPECT_EQ(a->GetOutlineOrder(), 2);
}

// Counts the scans that reach their end and the notes asked for their rule. The counter of
// questions is mutable because GetRule is const.
class CountingRules : public RuleManager {
public:
    using RuleManager::RuleManager;
    void FinishScan() override { ++scans; }
    std::shared_ptr<Action> GetRule(Node const* note) const override {
        ++asked;
        return RuleManager::GetRule(note);
    }
    int scans = 0;
    mutable std::atomic<int> asked = 0;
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
    // An alias shows its original's rule, but r0 must still run once only.
    NodeMaker(document.get()).MakeAlias(ruled[0], document->Root(), nullptr);
    CountingRules rules(document.get());
    // The budget of 20 is more than the rules there are, yet each runs once: a run stops at the
    // end of its scan instead of starting over.
    rules.Run(20);
    for (Node* note : ruled) EXPECT_EQ(note->GetDouble("Runs"), 1) << note->Name();
    EXPECT_EQ(ruleNames, (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4"}));
    EXPECT_EQ(rules.scans, 1);
    // Asking for the disabled rule directly does not run it either.
    rules.RunFor(disabled);
    EXPECT_EQ(disabled->GetDouble("Runs"), 0);
    // The next tick starts a new scan at the root.
    rules.Run(1);
    EXPECT_EQ(ruled[0]->GetDouble("Runs"), 2);
}

// A document where a few notes have a rule, of their own or through a prototype:
//   A (rule), B (prototype P), C with D (prototype Q), P (rule), Q.
class RuleSetTest : public SchedulingTest {
public:
    // Outline order is A, B, C, D, P, Q. A and P have a rule of their own and B shows P's, while
    // D's prototype Q has none, so an untouched document runs A, B, P.
    RuleSetTest() {
        a = Append("A");
        b = Append("B");
        c = Append("C");
        d = Append("D", c);
        p = Append("P");
        q = Append("Q");
        for (Node* ruled : {a, p}) ruled->Set("Rule", kCount);
        b->SetPrototype(p);
        d->SetPrototype(q);
    }
    // The names of the notes whose rules one whole scan ran, in the order they ran, from where
    // the last scan ended.
    std::vector<std::string> Scan() {
        // 1000 is far above the number of rules, so the run ends with the scan and not with the
        // budget.
        ruleNames.clear();
        rules.Run(1000);
        return ruleNames;
    }

    static constexpr char const* kCount = "$Runs=$Runs+1";
    // Public, as is kCount, because the changes in the table below are lambdas outside the class
    // and reach the notes through a reference to the fixture.
    Node *a, *b, *c, *d, *p, *q;
    // Initialized before the constructor's body runs, so the manager already exists when the
    // notes, rules and prototypes are made and has to take them in afterwards.
    CountingRules rules{document.get()};
};

using Names = std::vector<std::string>;

// One row of the table: the label printed for it, the edit made between two scans, and the names
// the second scan must run, in order.
struct RuleChange {
    char const* change;
    std::function<void(RuleSetTest&)> make;
    Names ran;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RuleChange. Without it a failing case would be shown as raw bytes.
void PrintTo(RuleChange const& test, std::ostream* out) {
    *out << test.change;
}

class EachPassSeesWhichNotesHaveARuleNow : public RuleSetTest,
                                           public ::testing::WithParamInterface<RuleChange> {};

TEST_P(EachPassSeesWhichNotesHaveARuleNow, AfterTheChange) {
    // The first scan makes the manager work out its notes before the change, so anything it kept
    // and failed to refresh would show in the second. It also ends at the end of the outline, so
    // the second starts from the top.
    EXPECT_EQ(Scan(), (Names{"A", "B", "P"}));
    GetParam().make(*this);
    EXPECT_EQ(Scan(), GetParam().ran);
}

// Deleting here means hiding: B still shows the rule of a hidden P, so only P drops out. A rule
// set on Q reaches D as well, through its prototype. When C's rule gives its children a rule, D
// comes later in the outline and so runs in that same scan. A default rule shows on every note,
// yet the root is not among the names expected.
INSTANTIATE_TEST_SUITE_P(
    Changes, EachPassSeesWhichNotesHaveARuleNow,
    ::testing::Values(
        RuleChange{"nothing", [](RuleSetTest&) {}, {"A", "B", "P"}},
        RuleChange{"a rule given to a note inside another",
                   [](RuleSetTest& t) { t.d->Set("Rule", RuleSetTest::kCount); },
                   {"A", "B", "D", "P"}},
        RuleChange{"a rule given to a prototype",
                   [](RuleSetTest& t) { t.q->Set("Rule", RuleSetTest::kCount); },
                   {"A", "B", "D", "P", "Q"}},
        RuleChange{"a prototype with a rule given",
                   [](RuleSetTest& t) { t.c->SetPrototype(t.p); },
                   {"A", "B", "C", "P"}},
        RuleChange{"the prototype changed to one without",
                   [](RuleSetTest& t) { t.b->SetPrototype(t.q); },
                   {"A", "P"}},
        RuleChange{"a rule removed", [](RuleSetTest& t) { t.a->Remove("Rule"); }, {"B", "P"}},
        RuleChange{"a prototype's rule removed", [](RuleSetTest& t) { t.p->Remove("Rule"); }, {"A"}},
        RuleChange{"a note with a rule deleted", [](RuleSetTest& t) { t.a->Hide(true); }, {"B", "P"}},
        RuleChange{"a note with a rule destroyed", [](RuleSetTest& t) { Node::Destroy(t.a); }, {"B", "P"}},
        RuleChange{"a prototype deleted", [](RuleSetTest& t) { t.p->Hide(true); }, {"A", "B"}},
        RuleChange{"a note with a rule moved", [](RuleSetTest& t) { t.q->AddBrother(t.a); }, {"B", "P", "A"}},
        RuleChange{"a copy of a note with a rule",
                   [](RuleSetTest& t) { t.c->AddSon(t.a->Clone(false)); },
                   {"A", "B", "A copy", "P"}},
        RuleChange{"a rule that gives its note's children rules",
                   [](RuleSetTest& t) { t.c->Set("Rule", "$Rule(children)=\"$Runs=$Runs+1\""); },
                   {"A", "B", "C", "D", "P"}},
        RuleChange{"a default rule",
                   [](RuleSetTest& t) { t.a->GetHypertext()->SetDefaultValue("Rule", RuleSetTest::kCount); },
                   {"A", "B", "C", "D", "P", "Q"}}));

TEST_F(RuleSetTest, AScanLooksOnlyAtTheNotesThatMayShowARule) {
    for (int i = 0; i < 1000; ++i) Append("plain", i % 2 == 0 ? c : nullptr);
    // Starts the count here, so lookups made while the document was being built do not matter.
    // With over a thousand notes and three rules, a scan that asked each note would go far past
    // 10.
    rules.asked = 0;
    EXPECT_EQ(Scan(), (Names{"A", "B", "P"}));
    EXPECT_LT(rules.asked, 10);
}

TEST_F(RuleSetTest, TheNotesThatMayShowAnEdictComeInOutlineOrder) {
    q->Set("Edict", kCount);
    document->Root()->Set("Edict", kCount);
    Node* alias = NodeMaker(document.get()).MakeAlias(q, c, nullptr);
    // The alias was made with no elder brother, so it comes before D inside C. D is listed through
    // its prototype Q, and unlike in the rule scans the root is included.
    EXPECT_EQ(document->Rules()->EdictNotes(), (std::vector<Node*>{document->Root(), alias, d, q}));
}

TEST_F(RuleSetTest, AScanGoesOnPastANoteThatLostItsRuleOnTheWay) {
    rules.Run(1);
    // The scan stands between A and B when both lose their rule, leaving P alone. A position kept
    // as the index 1 would now lie past the end and miss P; the scan has to go on from its place
    // in the outline.
    b->SetPrototype(nullptr);
    a->Remove("Rule");
    rules.Run(1);
    EXPECT_EQ(ruleNames, (Names{"A", "P"}));
    // P was the last note with a rule, but the end of the scan is noticed only by a later step.
    EXPECT_EQ(rules.scans, 0);
}

// The main thread destroys a note while its rule runs on the work queue: the note stays whole
// until the rule is done, then goes.
class DestroyingRules : public RuleManager {
public:
    using RuleManager::RuleManager;
    // Destroying the note just before its rule runs gives the same timing on each run, with no
    // second thread. The caller, Run, must keep the note alive across this call.
    void RunFor(Node* note) override {
        Node::Destroy(note);
        RuleManager::RunFor(note);
    }
};

TEST_F(RuleSetTest, ANoteDestroyedWhileItsRuleRunsIsFreedOnceTheRuleIsDone) {
    DestroyingRules destroying(document.get());
    destroying.Run(1);
    EXPECT_EQ(ruleNames, (Names{"A"}));
    // A second manager on the same document confirms that A has left it.
    EXPECT_EQ(Scan(), (Names{"B", "P"}));
}

// Rules run on another thread while the main thread gives and takes rules and prototypes, and
// deletes and brings back notes with rules: once things settle a scan runs the rules the notes
// show, in outline order.
TEST_F(RuleSetTest, PassesFollowTheMainThreadsChanges) {
    std::vector<Node*> notes;
    for (int i = 0; i < 24; ++i) notes.push_back(Append("n" + std::to_string(i), i % 2 == 0 ? c : nullptr));
    std::atomic<bool> done = false;
    std::thread passes([&] {
        while (!done) rules.Run(20);
    });
    for (int round = 0; round < 400; ++round) {
        // 7 and 24 share no factor, so the rounds reach all the notes, and in 120 rounds each note
        // meets each of the five cases.
        Node* note = notes[(round * 7) % notes.size()];
        switch (round % 5) {
            case 0:
                note->Set("Rule", kCount);
                break;
            case 1:
                note->Remove("Rule");
                break;
            case 2:
                note->SetPrototype(note->GetPrototype() != nullptr ? nullptr : p);
                break;
            default:
                note->Hide(!note->IsHidden());
        }
    }
    done = true;
    passes.join();
    // The thread may have stopped in the middle of a scan. This call finishes that one, so the
    // scan compared below starts from the top.
    Scan();
    Names shown;
    for (Node* note = document->Root()->Next(); note != nullptr; note = note->Next())
        if (!note->GetString("Rule").empty()) shown.push_back(note->Name());
    EXPECT_EQ(Scan(), shown);
}

}  // namespace
}  // namespace weft::test

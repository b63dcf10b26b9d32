#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/nodes/NodeMaker.h"
#include "tests/model/agents/AgentNotes.h"

namespace weft::test {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// box holds a searchable note, an unsearchable one, an adornment and an alias of a note
// that lies outside it; the query asks for the notes in box.
class GatheringTest : public AgentNotes {
protected:
    GatheringTest() {
        box = Append("box");
        outside = Append("outside");
        inside = Append("inside", box);
        Append("hidden from search", box)->SetBoolean("Searchable", false);
        NodeMaker(document.get()).MakeAdornment("adornment", box, nullptr);
        NodeMaker(document.get()).MakeAlias(outside, box, nullptr);
        agent = MakeAgent("finder", "$Name(parent)==\"box\"");
    }

    Node* box;
    Node* outside;
    Node* inside;
    Agent* agent;
};

TEST_F(GatheringTest, GathersOneAliasOfEachOriginalAndNothingElse) {
    EXPECT_TRUE(agent->Do(false));
    // outside matches only through its alias in box, and is gathered once, as itself.
    EXPECT_EQ(Sorted(Gathered(agent)), (std::vector<std::string>{"inside", "outside"}));
    for (Node* child = agent->Son(); child != nullptr; child = child->Brother())
        EXPECT_NE(child->GetOriginal(), child) << "only aliases are gathered";
    // A second pass finds nothing new, and the agent's own aliases are never examined.
    EXPECT_FALSE(agent->Do(false));
    EXPECT_EQ(Gathered(agent).size(), 2u);
}

TEST_F(GatheringTest, AnAgentTurnedOffKeepsItsChildrenUntilItIsOnAgain) {
    agent->Do(false);
    agent->SetDouble("AgentPriority", -1);
    inside->SetName("renamed");
    inside->Set("Searchable", "false");
    EXPECT_TRUE(agent->Do(false));
    EXPECT_EQ(Gathered(agent).size(), 2u);
    agent->SetDouble("AgentPriority", 0);
    EXPECT_TRUE(agent->Do(false));
    EXPECT_EQ(Gathered(agent), (std::vector<std::string>{"outside"}));
}

// The query text and the case flag are both part of the query: either change drops every
// alias, and the notes that still match are gathered afresh.
TEST_F(GatheringTest, ANewQueryDeletesEveryAlias) {
    struct Case {
        char const* attribute;
        char const* value;
    };
    for (Case change :
         {Case{"AgentQuery", "$Name(parent) == \"box\""}, Case{"AgentCaseSensitive", "false"}}) {
        SCOPED_TRACE(change.attribute);
        agent->Do(false);
        std::vector<Node*> before;
        for (Node* child = agent->Son(); child != nullptr; child = child->Brother()) before.push_back(child);
        ASSERT_EQ(before.size(), 2u);
        agent->Set(change.attribute, change.value);
        agent->Do(false);
        for (Node* old : before) EXPECT_TRUE(old->IsHidden());
        EXPECT_EQ(Sorted(Gathered(agent)), (std::vector<std::string>{"inside", "outside"}));
    }
}

TEST_F(GatheringTest, AnAliasDeletedByHandComesBack) {
    agent->Do(false);
    agent->Son()->Hide(true);
    ASSERT_EQ(Gathered(agent).size(), 1u);
    agent->Do(false);
    EXPECT_EQ(Sorted(Gathered(agent)), (std::vector<std::string>{"inside", "outside"}));
}

// A note joins the document before it is placed: a copy, and what is made under it, is not
// gathered until the copy stands in the tree.
TEST_F(GatheringTest, NotesOutsideTheTreeAreNotGathered) {
    Node* copy = box->Clone(false);
    ASSERT_EQ(copy->Father(), nullptr);
    Node* stray = Node::Create("stray", copy);
    Append("stray");
    Agent* strays = MakeAgent("strays", "$Name==\"stray\"");
    strays->Do(false);
    EXPECT_FALSE(strays->State().ResultsContain(stray));
    EXPECT_EQ(Gathered(strays), (std::vector<std::string>{"stray"}));
    Node::Destroy(copy);
}

// An alias keeps a size of its own and shows its original's other values: each alias is
// tested with the values it shows.
TEST_F(GatheringTest, AnAliasIsTestedWithTheValuesItShows) {
    Node* wide = Append("wide");
    wide->SetLong("Width", 3);
    wide->Set("Color", "red");
    Node* alias = NodeMaker(document.get()).MakeAlias(wide, box, nullptr);
    alias->SetLong("Width", 5);
    ASSERT_EQ(wide->GetString("Width"), "3");
    Agent* widths = MakeAgent("widths", "$Width==\"5\"");
    Agent* reds = MakeAgent("reds", "$Color==\"red\"");
    widths->Do(false);
    reds->Do(false);
    EXPECT_EQ(Gathered(widths), (std::vector<std::string>{"wide"}));
    EXPECT_EQ(Gathered(reds), (std::vector<std::string>{"wide"}));
    wide->SetBoolean("Searchable", false);
    reds->Do(false);
    EXPECT_EQ(Gathered(reds), (std::vector<std::string>{}));
}

// A held note that can no longer be searched stops matching although nothing else changed.
TEST_F(GatheringTest, ANoteThatBecameUnsearchableLosesItsAliasNextPass) {
    agent->Do(false);
    inside->SetBoolean("Searchable", false);
    EXPECT_TRUE(agent->Do(false));
    EXPECT_EQ(Gathered(agent), (std::vector<std::string>{"outside"}));
}

TEST_F(GatheringTest, TheAgentActionRunsOnEachGatheredNoteWithThatSet) {
    Define("Seen", AttributeType::kString);
    agent->Set("AgentAction", "$Seen=$Name(that)");
    agent->Do(false);
    EXPECT_EQ(inside->GetString("Seen"), "inside");
    EXPECT_EQ(outside->GetString("Seen"), "outside");
    EXPECT_EQ(box->GetString("Seen"), "");
}

TEST_F(GatheringTest, WithoutCleanupNewAliasesAreCreatedClearOfOneAnother) {
    agent->Do(false);
    Node* first = agent->Son();
    Node* second = first->Brother();
    ASSERT_NE(second, nullptr);
    double left = std::min(first->GetDouble("Xpos"), second->GetDouble("Xpos"));
    double right = std::max(first->GetDouble("Xpos"), second->GetDouble("Xpos"));
    EXPECT_GE(right, left + first->GetDouble("Width"));
}

// An arranging agent lays its new aliases out at once: arranging them again moves nothing.
TEST_F(GatheringTest, GridAndBoxAgentsArrangeWhatTheyGather) {
    for (char const* cleanup : {"grid", "box"}) {
        SCOPED_TRACE(cleanup);
        Agent* arranging = MakeAgent(cleanup, "$Name(parent)==\"box\"", cleanup);
        arranging->Do(false);
        ASSERT_EQ(Gathered(arranging).size(), 2u);
        std::vector<double> placed;
        for (Node* child = arranging->Son(); child != nullptr; child = child->Brother())
            placed.insert(placed.end(), {child->GetDouble("Xpos"), child->GetDouble("Ypos")});
        arranging->Cleanup(false);
        std::vector<double> again;
        for (Node* child = arranging->Son(); child != nullptr; child = child->Brother())
            again.insert(again.end(), {child->GetDouble("Xpos"), child->GetDouble("Ypos")});
        EXPECT_EQ(placed, again);
        EXPECT_NE(placed[0] == placed[2] && placed[1] == placed[3], true) << "the two lie on one another";
    }
}

// An agent's children are the aliases it gathers; an agent among them would be lost.
TEST_F(GatheringTest, NoAgentIsMadeInsideAnAgent) {
    EXPECT_EQ(NodeMaker(document.get()).MakeAgent("inner", agent, nullptr), nullptr);
    EXPECT_EQ(agent->ChildCount(), 0);
    EXPECT_NE(NodeMaker(document.get()).MakeAgent("beside", box, nullptr), nullptr);
}

TEST_F(GatheringTest, AgentsAreCopiedWithFreshResultsAndReadTheirSortAttribute) {
    agent->Do(false);
    std::unique_ptr<Node> copy(agent->Clone(false));
    EXPECT_TRUE(copy->IsAgent());
    EXPECT_EQ(copy->GetDouble("Xpos"), agent->GetDouble("Xpos") + 0.5);
    EXPECT_TRUE(static_cast<Agent*>(copy.get())->State().CurrentResults().empty());
    agent->Set("Sort", "NoSuchAttribute");
    EXPECT_EQ(agent->SortAttribute()->Name(), "OutlineOrder");
    copy.reset();
}

}  // namespace
}  // namespace weft::test

/*
 * Covers how an AgentSpec takes its values from an agent or a document and writes them back with
 * Set. A spec is a snapshot: changing it leaves the agent alone until Set is called. On the way in
 * the priority is fitted into an int, and on the way out values equal to the inherited ones are
 * not stored.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/agents/AgentSpec.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeSpec.h"
#include "tests/model/agents/AgentNotes.h"

namespace weft::test {
namespace {

using AgentSpecTest = AgentNotes;

TEST_F(AgentSpecTest, PriorityIsTruncatedAndWrittenBackWhole) {
    Agent* agent = MakeAgent("a", "true");
    agent->SetDouble("AgentPriority", 2.7);
    AgentSpec spec(agent);
    EXPECT_EQ(spec.priority, 2);
    spec.Set(agent);
    EXPECT_EQ(agent->GetDouble("AgentPriority"), 2);
}

// Converting a double that doesn't fit into an int is undefined in C++, so the value has to be
// limited first. 4294967296.5 is just above 2 to the 32nd, where mere wrapping would give 0.
// Within range the fraction is cut toward zero, so -3.9 gives -3.
TEST_F(AgentSpecTest, APriorityBeyondTheRangeOfIntIsHeldAtItsEnds) {
    struct Case {
        char const* stored;
        int priority;
    };
    Case const cases[] = {
        {"1e300", std::numeric_limits<int>::max()},
        {"-1e300", std::numeric_limits<int>::min()},
        {"4294967296.5", std::numeric_limits<int>::max()},
        {"-2147483648.9", std::numeric_limits<int>::min()},
        {"-3.9", -3},
    };
    Agent* agent = MakeAgent("a", "true");
    for (Case const& each : cases) {
        agent->Set("AgentPriority", each.stored);
        EXPECT_EQ(AgentSpec(agent).priority, each.priority) << each.stored;
    }
}

TEST_F(AgentSpecTest, ValuesEqualToTheInheritedOnesAreNotStored) {
    Agent* agent = MakeAgent("a", "true");
    // Made from the document, the spec starts with the default case flag, true. The false stored
    // on the agent below must be removed by Set, not just overwritten.
    AgentSpec spec(document.get());
    spec.name = "agent";
    spec.query = "$Color==\"red\"";
    agent->SetBoolean("AgentCaseSensitive", false);
    spec.Set(agent);
    EXPECT_EQ(agent->Name(), "agent");
    EXPECT_EQ(agent->GetString("AgentQuery"), "$Color==\"red\"");
    // The default case flag is inherited again, not stored.
    EXPECT_TRUE(NodeDefaults(agent).UsesDefault("AgentCaseSensitive"));
    EXPECT_TRUE(agent->GetBoolean("AgentCaseSensitive"));
    spec.color = "red";
    spec.Set(agent);
    EXPECT_EQ(AgentSpec(agent).color, "red");
}

// The prototype lists are changed only through the copies; a list shared between copy and source
// would drop to 0 in both.
TEST_F(AgentSpecTest, CopiesOfEverySpecAreIndependent) {
    Node* prototype = Append("prototype");
    AgentSpec spec(document.get());
    spec.query = "one";
    spec.candidatePrototypes.Add(prototype);
    AgentSpec copy(spec);
    copy.query = "two";
    copy.candidatePrototypes.Remove(prototype);
    EXPECT_EQ(spec.query, "one");
    EXPECT_EQ(spec.candidatePrototypes.size(), 1);
    NodeSpec note(document.get());
    note.candidatePrototypes.Add(prototype);
    NodeSpec noteCopy(note);
    noteCopy.candidatePrototypes.Remove(prototype);
    EXPECT_EQ(note.candidatePrototypes.size(), 1);
}

}  // namespace
}  // namespace weft::test

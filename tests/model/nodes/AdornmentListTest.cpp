/*
 * Checks how notes and adornments on a map relate: which adornments a container holds, which have
 * a query, and which ones a note lies on. The fixture builds one map whose child order and
 * rectangles are both chosen with care, because the answers depend on both. Tests then ask an
 * AdornmentList made for one node, sometimes after changing an attribute, and compare the nodes
 * returned. List converts results so that order is compared as well as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/nodes/Adornment.h"
#include "model/nodes/AdornmentList.h"
#include "model/nodes/NodePosition.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

using V = std::vector<Node*>;

V List(NodeVector const& notes) {
    return V(notes.begin(), notes.end());
}

// On a map: adornment A (second child) and adornment B (fourth child) overlap each other, and
// a note overlaps both; another note stands apart.
class AdornmentLists : public test::DocumentTest {
protected:
    // The members below have already created the notes when this body runs, so only geometry is
    // left to set.
    AdornmentLists() {
        Place(first, 100, 100, 1, 1);
        Place(a, 0, 0, 10, 10);
        Place(note, 5, 5, 2, 2);
        Place(b, 4, 4, 10, 10);
        Place(apart, 50, 50, 2, 2);
    }
    static void Place(Node* n, double x, double y, double w, double h) {
        NodePosition(n).SetPosition(x, y);
        n->SetDouble("Width", w);
        n->SetDouble("Height", h);
    }

    // Declaration order matters: members are initialised top to bottom, and each child names the
    // sibling before it. The children end up as First, A, Note, B, Apart.
    Node* map = Node::Create("Map", document->Root());
    Node* first = Node::Create("First", map);
    Node* a = Adornment::Create(map, first, 0, 0, true);
    Node* note = Node::Create("Note", map, a);
    Node* b = Adornment::Create(map, note, 0, 0, true);
    Node* apart = Node::Create("Apart", map, b);
};

TEST_F(AdornmentLists, AContainerListsItsAdornmentsInChildOrder) {
    // The outer parentheses stop the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(List(AdornmentList(map).Adornments()), (V{a, b}));
    EXPECT_EQ(AdornmentList(map).AdornmentCount(), 2);
    EXPECT_EQ(AdornmentList(note).AdornmentCount(), 0);
    EXPECT_EQ(AdornmentList(nullptr).AdornmentCount(), 0);
}

TEST_F(AdornmentLists, SmartAdornmentsHaveAQueryAndNoNegativePriority) {
    struct Case {
        char const* query;
        double priority;
        bool smart;
    };
    // An adornment is smart when its query is not empty and its priority is 0 or more. B has no
    // query, so it stays out of the list throughout.
    for (auto const& c :
         std::vector<Case>{{"", 0, false}, {"$Flag", 0, true}, {"$Flag", -1, false}, {"$Flag", 3, true}}) {
        a->Set("AgentQuery", c.query);
        a->SetDouble("AgentPriority", c.priority);
        EXPECT_EQ(List(AdornmentList(map).SmartAdornments()), c.smart ? V{a} : V{})
            << c.query << " " << c.priority;
    }
}

TEST_F(AdornmentLists, ANoteLiesOnTheAdornmentsItOverlapsLastSiblingFirst) {
    // Siblings are taken from the last to the first, so B comes before A, the reverse of the
    // container's list.
    EXPECT_EQ(List(AdornmentList(note).OnAdornments()), (V{b, a}));
    EXPECT_EQ(List(AdornmentList(apart).OnAdornments()), V{});
    EXPECT_EQ(List(AdornmentList(map).OnAdornments()), V{});
}

TEST_F(AdornmentLists, AnAdornmentLiesOnlyOnAdornmentsAfterIt) {
    // Only adornments later in child order count here, so A lies on B but B has nothing above it,
    // although the two overlap.
    EXPECT_EQ(List(AdornmentList(a).OnAdornments()), V{b});
    EXPECT_EQ(List(AdornmentList(b).OnAdornments()), V{});
    // Overlapping is symmetric; lying on is not.
    EXPECT_TRUE(AdornmentList(b).OnAdornment(a));
}

TEST_F(AdornmentLists, SeparatorsHiddenNotesAndStrangersLieOnNothing) {
    Node* elsewhere = Node::Create("Elsewhere", document->Root());
    // Same position and size as the note, but under the root and not the map, so geometry alone is
    // not enough to lie on A.
    Place(elsewhere, 5, 5, 2, 2);
    EXPECT_TRUE(AdornmentList(note).OnAdornment(a));
    EXPECT_FALSE(AdornmentList(note).OnAdornment(nullptr));
    EXPECT_FALSE(AdornmentList(elsewhere).OnAdornment(a));
    EXPECT_FALSE(AdornmentList(apart).OnAdornment(a));

    // A separator lies on nothing while its rectangle still overlaps. The flag is cleared
    // afterwards so that the next case depends on hiding alone.
    note->SetBoolean("Separator", true);
    EXPECT_FALSE(AdornmentList(note).OnAdornment(a));
    EXPECT_TRUE(AdornmentList(note).Overlaps(a));
    note->SetBoolean("Separator", false);

    // Hiding the adornment is stronger: both the lying-on and the overlap answers become false,
    // and only B remains listed.
    a->Hide();
    EXPECT_FALSE(AdornmentList(note).OnAdornment(a));
    EXPECT_FALSE(AdornmentList(note).Overlaps(a));
    EXPECT_EQ(List(AdornmentList(note).OnAdornments()), V{b});
}

TEST_F(AdornmentLists, FindAdornmentTakesTheFirstOverlappingAdornmentInChildOrder) {
    // The search runs forwards, so the note gets A where OnAdornments gave B first. Order does not
    // limit it either: B finds A, and an adornment does not find itself.
    EXPECT_EQ(AdornmentList(note).FindAdornment(), a);
    EXPECT_EQ(AdornmentList(a).FindAdornment(), b);
    EXPECT_EQ(AdornmentList(b).FindAdornment(), a);
    EXPECT_EQ(AdornmentList(apart).FindAdornment(), nullptr);
    EXPECT_EQ(AdornmentList(document->Root()).FindAdornment(), nullptr);
    EXPECT_EQ(AdornmentList(nullptr).FindAdornment(), nullptr);
}

}  // namespace
}  // namespace weft

/*
 * Tests the selection of notes with two kinds of policy. The first group installs services that
 * hand out a plain list and works through the facades for notes and documents, which read and
 * change that one list. The second group installs the default services and calls the policy
 * directly, checking toggling, visit counts, the anchor and the outline ends. Both fixtures
 * install their services before making the document and destroy the document before changing the
 * services again.
 */
#include <gtest/gtest.h>

#include "model/document/HypertextSelection.h"
#include "model/document/NoHypertext.h"
#include "model/collections/NodeCollections.h"
#include "model/nodes/NodeSelection.h"
#include "model/collections/SelectionPolicy.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// A selection kept as a plain list.
class ListSelection : public SelectionPolicy {
public:
    // Answers just when exactly one note is selected; with two or more there is no single cell to
    // name.
    Node* GetSelectedCell() const override { return selected.size() == 1 ? selected.First() : nullptr; }
    Node* GetFirstSelectedCell() const override { return selected.First(); }
    NodeVector GetSelectedCells() const override { return selected; }
    int SelectionCount() const override { return selected.size(); }
    void ClearSelection() override { selected.clear(); }
    // Extending with a note already held leaves it selected, whereas the default policy tested
    // further down would toggle it off. The cast is needed because the vector holds non-const
    // notes.
    void SetSelection(Node const* note, bool extend) override {
        if (!extend) selected.clear();
        if (!selected.HasNode(note)) selected.Add(const_cast<Node*>(note));
    }
    void SetSelection(NodeVector const& notes, bool extend) override {
        if (!extend) selected.clear();
        selected.Append(notes);
    }
    void Deselect(Node const* note) override { selected.Remove(note); }
    bool IsSelected(Node const* note) const override { return selected.HasNode(note); }

    NodeVector selected;
};

class SelectingServices : public test::TestServices {
public:
    // Makes a fresh list at each call, so no two policies share their notes.
    std::shared_ptr<SelectionPolicy> MakeSelectionPolicy(Hypertext*) const override {
        return std::make_shared<ListSelection>();
    }
};

class Selecting : public ::testing::Test {
protected:
    Selecting() {
        // Comes before the document is made, so that the document gets the list policy.
        DocumentServices::Install(std::make_shared<SelectingServices>());
        document = std::make_unique<Hypertext>();
        a = Node::Create("A", document->Root());
        b = Node::Create("B", document->Root(), a);
    }
    ~Selecting() override {
        // Left to the member's own destructor, the document would go only after the services had
        // been replaced.
        document.reset();
        DocumentServices::Install(nullptr);
    }

    std::unique_ptr<Hypertext> document;
    Node* a;
    Node* b;
};

// The selection goes from a, to a and b, to b alone, and back to a alone, since Select without
// extending replaces what was there.
TEST_F(Selecting, ToggleAddsOrRemovesOnlyThatNote) {
    NodeSelection(a).Select();
    NodeSelection(b).ToggleSelection();
    EXPECT_EQ(HypertextSelection(document.get()).SelectionCount(), 2);
    NodeSelection(a).ToggleSelection();
    EXPECT_EQ(HypertextSelection(document.get()).SelectedNodes(), NodeVector(b));
    EXPECT_EQ(HypertextSelection(document.get()).OnlySelectedNode(), b);
    NodeSelection(a).Select();
    EXPECT_EQ(HypertextFacade(document.get()).SelectedNodes(), NodeVector(a));
    // Asking through b still gives a: the selection belongs to the document, not to the note it is
    // asked from.
    EXPECT_EQ(NodeCollections(b).GetSelectedCells(), NodeVector(a));
}

TEST_F(Selecting, HiddenNotesAreNeitherSelectedNorToggled) {
    NodeSelection(a).Select();
    // a is selected before it is hidden, so the checks cover a selected note that becomes hidden
    // as well as attempts to select a hidden one.
    a->Hide();
    EXPECT_FALSE(NodeSelection(a).IsSelected());
    NodeSelection(a).ToggleSelection();
    NodeSelection(a).Select(true);
    EXPECT_TRUE(HypertextSelection(document.get()).empty());
    EXPECT_FALSE(NodeSelection(nullptr).IsSelected());
}

// The null document selects nothing even while documents get a selection that does.
TEST_F(Selecting, TheNullDocumentSelectsNothing) {
    auto policy = NoHypertext::Get()->Selection();
    ASSERT_NE(policy, nullptr);
    // The list policy installed by the fixture would keep a here, so a null answer shows that the
    // null document does not use it.
    policy->SetSelection(a, false);
    EXPECT_EQ(policy->GetSelectedCell(), nullptr);
    EXPECT_FALSE(policy->IsSelected(a));
    NodeSelection(NoHypertext::Get()->Root()).Select();
    EXPECT_FALSE(NodeSelection(NoHypertext::Get()->Root()).IsSelected());
    EXPECT_TRUE(HypertextSelection(NoHypertext::Get()).SelectedNodes().empty());
}

}  // namespace
}  // namespace weft

namespace weft {
namespace {

// A document with the built-in attributes and the selection every document gets.
class SelectionPolicies : public ::testing::Test {
protected:
    SelectionPolicies() {
        // The installed services are shared by the whole process, so the earlier ones are kept and
        // put back in the destructor.
        previous = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
        a = Node::Create("A", document->Root());
        b = Node::Create("B", document->Root(), a);
        c = Node::Create("C", document->Root(), b);
        // Brings the order up to date once all three notes exist, as the outline checks rely on a,
        // b, c coming in that order.
        document->UpdateOutlineOrder();
        policy = document->Selection();
    }
    ~SelectionPolicies() override {
        document.reset();
        DocumentServices::Install(previous);
    }

    std::shared_ptr<DocumentServices const> previous;
    std::unique_ptr<Hypertext> document;
    // Shared with the document and released after the destructor's body, so it briefly outlives
    // the document.
    std::shared_ptr<SelectionPolicy> policy;
    Node* a;
    Node* b;
    Node* c;
};

TEST_F(SelectionPolicies, SelectingReplacesTheSelectionAndCountsAVisit) {
    policy->SetSelection(a, false);
    // The anchor and the upward direction are set so that the checks can show a plain selection
    // clears both.
    policy->SetAnchor(a);
    policy->IsSelectingUp(true);
    policy->SetSelection(b, false);
    EXPECT_EQ(policy->GetSelectedCells(), NodeVector(b));
    EXPECT_EQ(policy->GetAnchor(), nullptr);
    EXPECT_FALSE(policy->IsSelectingUp());
    EXPECT_EQ(b->GetLong("Visits"), 1);
    EXPECT_EQ(b->GetLong("SelectionCount"), 1);
    EXPECT_EQ(policy->GetSelectedCell(), b);
}

TEST_F(SelectionPolicies, ReselectingLogsAndStillCounts) {
    policy->SetSelection(a, false);
    // Capturing starts after the first selection, so the log line found must come from the second.
    test::LogCapture log;
    policy->SetSelection(a, false);
    EXPECT_TRUE(log.Contains("aha"));
    // Selecting the same note twice is one visit but two selections.
    EXPECT_EQ(a->GetLong("Visits"), 1);
    EXPECT_EQ(a->GetLong("SelectionCount"), 2);
}

TEST_F(SelectionPolicies, ExtendingTogglesAndDuplicatesCancel) {
    policy->SetSelection(a, false);
    policy->SetSelection(b, true);
    EXPECT_EQ(policy->SelectionCount(), 2);
    EXPECT_EQ(policy->GetSelectedCell(), nullptr);
    policy->SetSelection(a, true);
    EXPECT_EQ(policy->GetSelectedCells(), NodeVector(b));
    // Notes are toggled in turn: a goes in, c goes in, and the second a takes the first out,
    // leaving c.
    policy->SetSelection(NodeVector({a, c, a}), false);
    EXPECT_EQ(policy->GetSelectedCells(), NodeVector(c));
    // A null note without extending clears the selection.
    policy->SetSelection(nullptr, false);
    EXPECT_EQ(policy->SelectionCount(), 0);
}

TEST_F(SelectionPolicies, OutlineEndsAndHiddenNotes) {
    // Selected as c, then b. The outline queries go by position and answer b and c, while
    // GetFirstSelectedCell goes by order of selection and answers c.
    policy->SetSelection(NodeVector({c, b}), false);
    EXPECT_EQ(policy->FirstSelectedCellInOutline(), b);
    EXPECT_EQ(policy->LastSelectedCellInOutline(), c);
    EXPECT_EQ(policy->GetFirstSelectedCell(), c);
    policy->Deselect(b);
    c->Hide();
    // b is deselected and c is hidden, so extending with c must not bring it back and both queries
    // answer null.
    policy->SetSelection(c, true);
    EXPECT_EQ(policy->GetSelectedCell(), nullptr);
    EXPECT_EQ(policy->GetFirstSelectedCell(), nullptr);
}

TEST_F(SelectionPolicies, TheSingleNotePolicyHoldsOneNote) {
    WeftwanderSelectionPolicy single(document.get());
    single.SetSelection(a, true);
    // Extending has no effect in this policy: b takes the place of a instead of joining it.
    single.SetSelection(b, true);
    EXPECT_TRUE(single.IsSelected(b));
    EXPECT_FALSE(single.IsSelected(a));
    EXPECT_EQ(single.GetSelectedCells(), NodeVector(b));
    EXPECT_EQ(single.SelectionCount(), 1);
    // Deselecting a note that is not the selected one leaves b in place.
    single.Deselect(a);
    EXPECT_EQ(single.FirstSelectedCellInOutline(), b);
    single.Deselect(b);
    EXPECT_EQ(single.GetSelectedCell(), nullptr);
    EXPECT_EQ(single.SelectionCount(), 0);
}

}  // namespace
}  // namespace weft

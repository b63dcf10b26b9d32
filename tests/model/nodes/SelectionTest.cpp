/*
 * Checks that the wrappers around a document's selection all read and change the one policy that
 * the installed services make for it. The fixture installs services that supply a list-backed
 * policy, then builds a document with two sibling notes. The tests change the selection through a
 * note's wrapper and read it back through the document's, so a wrapper with a state of its own
 * would fail.
 */
#include <gtest/gtest.h>

#include "model/nodes/HypertextSelection.h"
#include "model/nodes/NoHypertext.h"
#include "model/nodes/NodeCollections.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/SelectionPolicy.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

// A selection kept as a plain list.
class ListSelection : public SelectionPolicy {
public:
    // With two notes in the list the answer is null, not the first of them.
    Node* GetSelectedCell() const override { return selected.size() == 1 ? selected.First() : nullptr; }
    Node* GetFirstSelectedCell() const override { return selected.First(); }
    NodeVector GetSelectedCells() const override { return selected; }
    int SelectionCount() const override { return selected.size(); }
    void ClearSelection() override { selected.clear(); }
    void SetSelection(Node const* note, bool extend) override {
        if (!extend) selected.clear();
        // Skipping a note already held keeps SelectionCount right when the same note is selected
        // twice with extend.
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
    std::shared_ptr<SelectionPolicy> MakeSelectionPolicy(Hypertext*) const override {
        return std::make_shared<ListSelection>();
    }
};

class Selecting : public ::testing::Test {
protected:
    Selecting() {
        // Installed before the document exists, so that whenever it asks for a policy it gets the
        // list above.
        DocumentServices::Install(std::make_shared<SelectingServices>());
        document = std::make_unique<Hypertext>();
        a = Node::Create("A", document->Root());
        b = Node::Create("B", document->Root(), a);
    }
    ~Selecting() override {
        // The document goes while the services it was built with are still installed.
        document.reset();
        DocumentServices::Install(nullptr);
    }

    std::unique_ptr<Hypertext> document;
    Node* a;
    Node* b;
};

TEST_F(Selecting, ToggleAddsOrRemovesOnlyThatNote) {
    NodeSelection(a).Select();
    NodeSelection(b).ToggleSelection();
    EXPECT_EQ(HypertextSelection(document.get()).SelectionCount(), 2);
    // The list goes from a, b to b alone, which also gives OnlySelectedNode its answer.
    NodeSelection(a).ToggleSelection();
    EXPECT_EQ(HypertextSelection(document.get()).SelectedNodes(), NodeVector(b));
    EXPECT_EQ(HypertextSelection(document.get()).OnlySelectedNode(), b);
    NodeSelection(a).Select();
    EXPECT_EQ(HypertextFacade(document.get()).SelectedNodes(), NodeVector(a));
    // Asked through b, yet the answer is a: the selection belongs to the document, not to the note
    // asked.
    EXPECT_EQ(NodeCollections(b).GetSelectedCells(), NodeVector(a));
}

TEST_F(Selecting, HiddenNotesAreNeitherSelectedNorToggled) {
    NodeSelection(a).Select();
    a->Hide();
    EXPECT_FALSE(NodeSelection(a).IsSelected());
    NodeSelection(a).ToggleSelection();
    // Extending would leave other notes in place, so the empty result below means that a itself
    // was refused.
    NodeSelection(a).Select(true);
    EXPECT_TRUE(HypertextSelection(document.get()).empty());
    EXPECT_FALSE(NodeSelection(nullptr).IsSelected());
}

// The null document selects nothing even while documents get a selection that does.
TEST_F(Selecting, TheNullDocumentSelectsNothing) {
    auto policy = NoHypertext::Get()->Selection();
    // Callers get a policy object here too, so they need no null check before using it.
    ASSERT_NE(policy, nullptr);
    policy->SetSelection(a, false);
    EXPECT_EQ(policy->GetSelectedCell(), nullptr);
    EXPECT_FALSE(policy->IsSelected(a));
    NodeSelection(NoHypertext::Get()->Root()).Select();
    EXPECT_FALSE(NodeSelection(NoHypertext::Get()->Root()).IsSelected());
    EXPECT_TRUE(HypertextSelection(NoHypertext::Get()).SelectedNodes().empty());
}

}  // namespace
}  // namespace weft

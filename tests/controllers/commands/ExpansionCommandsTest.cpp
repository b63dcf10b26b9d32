/*
 * Checks the commands that expand, collapse and hoist notes in an outline: when they are offered,
 * what they change and whether they can be undone. The set-up installs an outline policy that
 * allows expanding, makes the view with a selector that writes to the document, and builds a small
 * tree. Tests select notes in the document, run a command by its selector, then read the expansion
 * state from the view's layout info. Expanding or collapsing one note records undo, while the
 * commands for the whole outline and hoisting do not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "model/collections/SelectionPolicy.h"
#include "model/nodes/NodeSelection.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"

namespace weft {
namespace {

class ExpandingLayoutPolicy : public test::IndentingLayoutPolicy {
public:
    ExpandingLayoutPolicy() : IndentingLayoutPolicy(true) {}
    // The clone must be of this class; a copy made as the base class would lose the CanExpandAll
    // answer below.
    std::shared_ptr<LayoutPolicy> Clone() const override {
        return std::make_shared<ExpandingLayoutPolicy>(*this);
    }
    bool CanExpandAll() const override { return true; }
};

// The document's selection as the view's selection object sets it.
class SettingSelector : public test::DocumentSelector {
public:
    SettingSelector(test::CallLog* log, Hypertext* document)
        : DocumentSelector(log, document), document_(document) {}
    void setSelection(NodeVector const& notes) override {
        DocumentSelector::setSelection(notes);
        // Cleared first because the loop below extends the selection, and notes selected earlier
        // would otherwise stay in it.
        document_->Selection()->ClearSelection();
        notes.Apply([](Node* note) { NodeSelection(note).Select(true); });
    }

private:
    Hypertext* document_;
};

// An outline whose layout expands notes: Top holds Middle, which holds Leaf; Other is a leaf.
class ExpansionCommands : public test::CommandsTest {
protected:
    void SetUp() override {
        // Installed before the view is turned into an outline below. The function captures
        // nothing, so it can be kept after this set-up returns.
        ViewState::InstallPolicyMaker(ViewState::kOutline, [] {
            auto policy = std::make_shared<test::PlacedPartsPolicy>();
            policy->map = false;
            return ViewState::Policies{policy, std::make_shared<ExpandingLayoutPolicy>()};
        });
        MapParts parts;
        parts.selector = std::make_unique<SettingSelector>(&log, document.get());
        MakeMap(std::move(parts));
        runner = std::make_unique<test::MapRunner>(map.get());
        actions.registerActions(runner.get());
        map->beOutline();

        top = Node::Create("Top", document->Root());
        other = Node::Create("Other", document->Root(), top);
        middle = Node::Create("Middle", top);
        leaf = Node::Create("Leaf", middle);
        // Layout info is asked for up front, since Expanded and the tests use what InfoFor returns
        // without a null check.
        for (Node* note : {top, other, middle, leaf}) map->InfoFor(note, true);
    }

    void Select(std::initializer_list<Node*> notes) {
        // Works on the document's selection directly and not through the view's selector.
        document->Selection()->ClearSelection();
        for (Node* note : notes) NodeSelection(note).Select(true);
    }
    bool Expanded(Node* note) { return map->InfoFor(note)->Expanded(); }
    bool Logged(std::string const& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

    Node* top = nullptr;
    Node* other = nullptr;
    Node* middle = nullptr;
    Node* leaf = nullptr;
};

TEST_F(ExpansionCommands, ExpandIsOfferedOnlyOnACollapsedNoteWithChildrenCollapseOnAnyNote) {
    struct Case {
        char const* name;
        bool leaf;
        bool expanded;
        bool expand;
    };
    for (Case const& c : {Case{"collapsed container", false, false, true},
                          Case{"expanded container", false, true, false}, Case{"leaf", true, false, false}}) {
        Node* note = c.leaf ? other : top;
        // Set directly for each case, because two of them share Top and a state left by one would
        // decide the next.
        map->InfoFor(note)->SetExpanded(c.expanded);
        Select({note});
        EXPECT_EQ(Enabled("expand:"), c.expand) << c.name;
        EXPECT_TRUE(Enabled("collapse:")) << c.name;
    }
    // Nothing selected, or a view that cannot expand: nothing is offered.
    document->Selection()->ClearSelection();
    for (char const* selector : {"expand:", "collapse:", "expandAll:", "collapseAll:", "hoist:"})
        EXPECT_FALSE(Enabled(selector)) << selector;
    Select({top});
    // Top stays selected, so what is refused from here on is refused because of the map, not for
    // want of a selection. Hoisting does not depend on expansion and remains offered.
    map->beMap();
    for (char const* selector : {"expand:", "collapse:", "expandAll:", "collapseAll:"})
        EXPECT_FALSE(Enabled(selector)) << selector;
    EXPECT_TRUE(Enabled("hoist:"));
}

TEST_F(ExpansionCommands, ExpandAndCollapseToggleAndUndoTogglesBack) {
    map->InfoFor(top)->SetExpanded(false);
    Select({top});
    Run("expand:");
    EXPECT_TRUE(Expanded(top));
    EXPECT_EQ(runner->undo->UndoActionName(), "Expand");
    EXPECT_TRUE(Logged("controller.updateExpansionState"));
    // The command flips the state, so undo and redo each flip it once more: expanded, collapsed,
    // expanded.
    runner->undo->Undo();
    EXPECT_FALSE(Expanded(top));
    runner->undo->Redo();
    EXPECT_TRUE(Expanded(top));

    // Collapse toggles too: on a collapsed note it expands.
    map->InfoFor(middle)->SetExpanded(false);
    Select({middle});
    // An explicit group sets this command apart from the expansion redone above, so the name read
    // afterwards is its own.
    runner->undo->BeginGroup();
    Run("collapse:");
    runner->undo->EndGroup();
    EXPECT_TRUE(Expanded(middle));
    EXPECT_EQ(runner->undo->UndoActionName(), "Collapse");
}

TEST_F(ExpansionCommands, CollapseAllKeepsOnlyTopLevelNotesSelected) {
    // Leaf sits two levels below Top, so it is the selected note that collapsing everything must
    // drop.
    Select({top, leaf});
    Run("expandAll:");
    EXPECT_TRUE(Expanded(top));
    EXPECT_TRUE(Expanded(middle));
    EXPECT_TRUE(Logged("controller.updateExpansionState"));

    Run("collapseAll:");
    EXPECT_FALSE(Expanded(top));
    EXPECT_FALSE(Expanded(middle));
    // Leaf is now inside collapsed notes and has left the selection; Top, a child of the root,
    // keeps its place.
    EXPECT_EQ(map->selectedNotes(), NodeVector(top));
    // Neither records undo.
    EXPECT_FALSE(runner->undo->CanUndo());
}

TEST_F(ExpansionCommands, HoistShowsTheInsideOfTheSelectedNoteWithoutUndo) {
    // With nothing selected the command changes nothing, and the view still shows the root.
    Run("hoist:");
    EXPECT_EQ(map->parent(), document->Root());
    Select({top});
    Run("hoist:");
    EXPECT_EQ(map->parent(), top);
    EXPECT_FALSE(runner->undo->CanUndo());
}

}  // namespace
}  // namespace weft

/*
 * Checks actions that duplicate, alias or move several notes at once, for the places, sibling
 * order and selection they leave. The in-place forms put each copy right after its note, while the
 * forms with a dragged note carry the other notes along at their offsets from it. Undo hides the
 * copies and redo shows the same nodes again, so the tests compare pointers as well as names. The
 * last test goes through NodePosition::MoveTo and an UndoableMove record instead of a bundle
 * action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/bundles/BundleAliasAction.h"
#include "actions/bundles/BundleDuplicateAction.h"
#include "actions/bundles/BundleMoveAction.h"
#include "actions/undo/UndoableLAction.h"
#include "actions/undo/UndoableMove.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

class MultipleMoveTest : public test::ActionsTest {
protected:
    static SPoint At(Node const* note) { return NodePosition(note).GetPosition(); }
    // The note right after this one among its siblings.
    static Node* Next(Node const* note) { return note->Brother(); }
    // Closes the group a registration opened, as the end of the user's command does.
    void EndCommand() {
        // Runs the main loop until the undo manager has no open group, for up to 30 seconds.
        test::PumpMainLoopUntil([&] { return undo->GroupingLevel() == 0; }, std::chrono::seconds(30));
    }
};

TEST_F(MultipleMoveTest, InPlaceDuplicatesFollowTheirNotesAndComeAndGoWithUndo) {
    Node* a = Make("a", nullptr, 0, 0);
    Node* b = Make("b", nullptr, 10, 0);
    Node* box = Make("box", nullptr, 20, 0);
    Node* c = Make("c", box, 1, 1);
    // The width decides how far right the copy of c stands, so it is made to differ from that of a
    // and b.
    c->SetDouble("Width", 6);
    c->Set("Color", std::string("red"));

    UndoableLAction::UndoFor(std::make_unique<BundleDuplicateAction>(NodeVector({a, b, c})), undo,
                             "Duplicate");
    Node* copyA = Next(a);
    Node* copyB = Next(b);
    Node* copyC = Next(c);
    // If no copy had been inserted, the sibling after a would still be b.
    ASSERT_NE(copyA, b);
    ASSERT_NE(copyB, box);
    ASSERT_NE(copyC, nullptr);
    // The root holds a, b, box and two copies. The copy of c is in box with its note.
    EXPECT_EQ(Root()->ChildCount(), 5);
    // A copy stands half a unit beyond its note's right edge: 0 + 4 + 0.5 for a, and 1 + 6 + 0.5 =
    // 7.5 for c.
    EXPECT_EQ(At(copyA), SPoint(4.5, 0));
    EXPECT_EQ(At(copyB), SPoint(14.5, 0));
    EXPECT_EQ(At(copyC), SPoint(7.5, 1));
    EXPECT_EQ(copyC->GetString("Color"), "red");
    EXPECT_EQ(Selected(), NodeVector({copyA, copyB, copyC}));

    undo->Undo();
    for (Node* copy : {copyA, copyB, copyC}) EXPECT_TRUE(copy->IsHidden());
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"a", "b", "box"}));
    EXPECT_EQ(Selected(), NodeVector({a, b, c}));

    undo->Redo();
    // Redo has to bring back the very nodes that undo hid, so the pointers are compared.
    EXPECT_EQ(Next(a), copyA);
    EXPECT_EQ(Next(b), copyB);
    EXPECT_EQ(Next(c), copyC);
    EXPECT_EQ(At(copyC), SPoint(7.5, 1));
    EXPECT_EQ(Selected(), NodeVector({copyA, copyB, copyC}));
}

TEST_F(MultipleMoveTest, DuplicatesCopyThePrototypeAndIntoAnAgentOnlyAdornments) {
    Node* prototype = Make("prototype");
    prototype->Set("Color", std::string("green"));
    Node* note = Make("note");
    note->SetPrototype(prototype);
    Node* adornment = NodeMaker(Root()).MakeAdornment("adornment", Root(), note, 30, 0);
    Node* agent = NodeMaker(Root()).MakeAgent("agent", Root(), adornment, 50, 0);

    // Both notes are offered to the agent, but only the adornment is copied into it. The plain
    // note is passed over even though it is the dragged one.
    BundleDuplicateAction action(note, NodeVector({note, adornment}), agent, nullptr);
    action.Redo();
    EXPECT_EQ(Children(agent), (std::vector<std::string>{"adornment copy"}));

    // Parentheses here would declare a function with a parameter called note, hence the braces.
    BundleDuplicateAction plain{NodeVector(note)};
    plain.Redo();
    // The color alone would not tell a kept prototype from a copied value, so the prototype is
    // checked too.
    EXPECT_EQ(Next(note)->GetPrototype(), prototype);
    EXPECT_EQ(Next(note)->GetString("Color"), "green");
}

TEST_F(MultipleMoveTest, InPlaceAliasesStandHalfRightAndBelowTheirNotes) {
    Node* a = Make("a", nullptr, 2, 3);
    Node* hidden = Make("hidden");
    hidden->Hide(true);
    // The hidden note is in the list but gets no alias, and it does not appear in the selection
    // after the action or after undo.
    UndoableLAction::UndoFor(std::make_unique<BundleAliasAction>(NodeVector({a, hidden})), undo,
                             "Create Alias");
    Node* alias = Next(a);
    ASSERT_NE(alias, nullptr);
    EXPECT_TRUE(alias->IsAlias());
    EXPECT_EQ(alias->GetOriginal(), a);
    // The offset is half a unit each way, (2 + 0.5, 3 + 0.5), whatever the note's width, unlike a
    // duplicate's.
    EXPECT_EQ(At(alias), SPoint(2.5, 3.5));
    EXPECT_TRUE(hidden->Aliases().empty());
    EXPECT_EQ(Selected(), NodeVector(alias));

    undo->Undo();
    EXPECT_TRUE(alias->IsHidden());
    EXPECT_EQ(Selected(), NodeVector(a));
    undo->Redo();
    EXPECT_EQ(Next(a), alias);
    EXPECT_EQ(At(alias), SPoint(2.5, 3.5));
}

TEST_F(MultipleMoveTest, CopiesDroppedAtAPointKeepTheirOffsetsFromTheDraggedNote) {
    Node* a = Make("a", nullptr, 0, 0);
    Node* b = Make("b", nullptr, 6, 2);
    Node* box = Make("box", nullptr, 20, 0);
    // Captureless lambdas convert to this plain function pointer, which lets one loop drive both
    // kinds of action.
    struct Case {
        char const* kind;
        std::unique_ptr<LAction> (*make)(Node* dragged, NodeVector const& notes, Node* parent);
    };
    for (Case const &c :
         {Case{"duplicate",
               [](Node*dragged, NodeVector const&notes, Node*parent) -> std::unique_ptr<LAction> {
                   return std::make_unique<BundleDuplicateAction>(dragged, notes, parent, 10, 10);
               }},
          Case{"alias", [](Node*dragged, NodeVector const&notes, Node*parent) -> std::unique_ptr<LAction> {
                   return std::make_unique<BundleAliasAction>(dragged, notes, parent, 10, 10);
               }}}) {
        // A new container for each kind lets the child count start from zero.
        Node* inner = Make(c.kind, box);
        auto action = c.make(b, NodeVector({a, b}), inner);
        // No Redo has been called: given a drop point, the constructor already makes the copies.
        EXPECT_TRUE(action->IsDone()) << c.kind;
        ASSERT_EQ(inner->ChildCount(), 2) << c.kind;
        // The dragged b goes from (6, 2) to (10, 10). a stood 6 left of it and 2 above, so its
        // copy lands at (10 - 6, 10 - 2).
        EXPECT_EQ(At(inner->Son()), SPoint(4, 8)) << c.kind;
        EXPECT_EQ(At(inner->YoungestSon()), SPoint(10, 10)) << c.kind;
        EXPECT_EQ(a->Father(), Root()) << c.kind;
        EXPECT_EQ(b->Father(), Root()) << c.kind;
    }

    // With no parent to drop into, nothing is made and the action reports that it is not done.
    BundleDuplicateAction nowhere(a, NodeVector(a), nullptr, 10, 10);
    EXPECT_FALSE(nowhere.IsDone());
    EXPECT_EQ(Root()->ChildCount(), 3);
}

TEST_F(MultipleMoveTest, NotesFromTwoContainersMovedIntoAThirdComeDraggedContainerFirstInOutlineOrder) {
    Node* left = Make("left");
    Node* right = Make("right");
    Node* target = Make("target");
    Make("x", left);
    Node* a = Make("a", left);
    Node* b = Make("b", left);
    Make("y", right);
    Node* c = Make("c", right);
    Node* t = Make("t", target);

    // Given out of order and dragged by b: a and b, from b's container, come first.
    BundleMoveAction action(b, NodeVector({c, b, a}), target, t);
    EXPECT_EQ(Children(target), (std::vector<std::string>{"t"}));  // nothing before the redo
    action.Redo();
    EXPECT_EQ(Children(target), (std::vector<std::string>{"t", "a", "b", "c"}));
    // Only x and y stay behind. Undo then has to return the notes to two different containers,
    // each behind the sibling it followed.
    EXPECT_TRUE(left->ChildCount() == 1 && right->ChildCount() == 1);

    action.Undo();
    EXPECT_EQ(Children(left), (std::vector<std::string>{"x", "a", "b"}));
    EXPECT_EQ(Children(right), (std::vector<std::string>{"y", "c"}));
    EXPECT_EQ(Children(target), (std::vector<std::string>{"t"}));
}

TEST_F(MultipleMoveTest, AMapMoveShiftsEveryNoteByTheDraggedNotesOffset) {
    Node* a = Make("a", nullptr, 0, 0);
    Node* b = Make("b", nullptr, 10, 0);
    Node* c = Make("c", nullptr, 20, 0);
    Node* box = Make("box", nullptr, 30, 0);

    // Within their container the notes keep their places among their siblings.
    BundleMoveAction within(c, NodeVector({a, c}), Root(), b, 25, 5);
    // c goes from (20, 0) to (25, 5), so a moves by the same (5, 5). Naming b as the elder does
    // not reorder them.
    within.Redo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"a", "b", "c", "box"}));
    EXPECT_EQ(At(a), SPoint(5, 5));
    EXPECT_EQ(At(c), SPoint(25, 5));
    within.Undo();
    EXPECT_EQ(At(a), SPoint(0, 0));
    EXPECT_EQ(At(c), SPoint(20, 0));

    BundleMoveAction into(c, NodeVector({a, c}), box, nullptr, 3, 4);
    into.Redo();
    EXPECT_EQ(Children(box), (std::vector<std::string>{"a", "c"}));
    // The offset is taken across containers too: c goes from (20, 0) to (3, 4), a shift of (-17,
    // 4), which takes a from (0, 0) to (-17, 4).
    EXPECT_EQ(At(a), SPoint(-17, 4));
    EXPECT_EQ(At(c), SPoint(3, 4));

    // Without a dragged note there is no offset to measure. Redo and undo must still cope and
    // leave b in the root.
    BundleMoveAction undragged(nullptr, NodeVector(b), box, nullptr, 3, 4);
    undragged.Redo();
    undragged.Undo();
    EXPECT_EQ(b->Father(), Root());
}

TEST_F(MultipleMoveTest, MovingAHiddenNoteShowsItAndUndoHidesItAgain) {
    Node* box = Make("box");
    Node* hidden = Make("hidden");
    hidden->Hide(true);
    // The list is empty, yet the dragged note itself is moved.
    BundleMoveAction action(hidden, NodeVector(), box, nullptr);
    action.Redo();
    EXPECT_FALSE(hidden->IsHidden());
    EXPECT_EQ(hidden->Father(), box);
    action.Undo();
    EXPECT_TRUE(hidden->IsHidden());
    EXPECT_EQ(box->ChildCount(), 0);
}

// A drop posts its edit at once; the drag's move record takes it back and puts it again.
TEST_F(MultipleMoveTest, ADropPostsItsEditAndTheDragsMoveRecordUndoesAndRedoesIt) {
    Node* a = Make("a", nullptr, 0, 0);
    Node* b = Make("b", nullptr, 10, 0);
    Node* box = Make("box", nullptr, 20, 0);
    Node* inner = Make("inner", box, 0, 0);
    Node* deep = Make("deep", inner, 1, 1);

    // The record is made before the move, while a and b still stand at the places undo has to
    // return them to.
    UndoableMove::UndoFor(NodeVector({a, b}), undo, "Move");
    NodePosition(b).MoveTo(box, inner, false, false, NodeVector(a));
    // The group has to be closed first, so that the undo below takes back the whole command.
    EndCommand();
    EXPECT_EQ(Children(box), (std::vector<std::string>{"inner", "a", "b"}));
    undo->Undo();
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"a", "b", "box"}));
    EXPECT_EQ(At(b), SPoint(10, 0));
    undo->Redo();
    EXPECT_EQ(Children(box), (std::vector<std::string>{"inner", "a", "b"}));

    // Out of its container to the container's parent, a note lands right after its old container.
    NodePosition(deep).MoveTo(box, 7, 7, false, false, {});
    // inner is the old container of deep, so deep goes between it and a although no elder was
    // given.
    EXPECT_EQ(Children(box), (std::vector<std::string>{"inner", "deep", "a", "b"}));
    EXPECT_EQ(At(deep), SPoint(7, 7));

    // Duplicating and aliasing drops.
    NodePosition(deep).MoveTo(inner, nullptr, true, false, {});
    NodePosition(deep).MoveTo(inner, nullptr, true, true, {});
    // deep itself stays in box, so inner holds just the two copies. Each was dropped with a null
    // elder and went to the front, which puts the later one, the alias, first.
    ASSERT_EQ(inner->ChildCount(), 2);
    EXPECT_TRUE(inner->Son()->IsAlias());
    EXPECT_FALSE(inner->YoungestSon()->IsAlias());
}

}  // namespace
}  // namespace weft

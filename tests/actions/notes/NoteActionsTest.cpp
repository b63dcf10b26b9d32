/*
 * Covers the actions on single notes: creating, renaming, moving and adding footnotes. A create
 * action makes its node in the constructor but keeps it hidden until the first redo. After that,
 * undo and redo hide and show the same node, so the tests hold on to pointers and check
 * visibility. The actor passed to the action hears about each creation, and footnotes additionally
 * bring a "Notes" container and links that have to come and go with them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/notes/NodeCreateAction.h"
#include "actions/notes/NodeMoveAction.h"
#include "actions/notes/NoteAction.h"
#include "actions/notes/RenameAction.h"
#include "actions/undo/UndoableLAction.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

// Keeps the calls in order, with their flag, so a test can tell the first creation from a redo.
struct RecordingActor : KlxActor {
    void DidCreate(Node* note, bool editName) override { told.emplace_back(note, editName); }
    std::vector<std::pair<Node*, bool>> told;
};

class NoteActionsTest : public test::ActionsTest {
protected:
    std::shared_ptr<RecordingActor> actor = std::make_shared<RecordingActor>();
};

TEST_F(NoteActionsTest, CreatingAtAPointGoesAfterTheStrictlyNearestChild) {
    Node* empty = Make("empty");
    auto first = std::make_unique<NodeCreateAction>("new", empty, 3, 3, actor);
    // Has to be read before the action is moved into UndoFor, which leaves first empty.
    Node* made = first->CreatedNode();
    UndoableLAction::UndoFor(std::move(first), undo, "Create note");
    EXPECT_EQ(Children(empty), (std::vector<std::string>{"new"}));
    EXPECT_EQ(made->GetDouble("Xpos"), 3);

    Node* box = Make("box");
    Make("left", box, 0, 0);   // centre (2, 1)
    Make("right", box, 8, 0);  // centre (10, 1)
    // The point (6, 1) is 4 away from both centres. A later child has to be strictly nearer to
    // win, so the tie stays with left and the new note follows it.
    NodeCreateAction between("between", box, 6, 1, actor);
    between.Redo();
    EXPECT_EQ(Children(box), (std::vector<std::string>{"left", "between", "right"}));
}

TEST_F(NoteActionsTest, UndoHidesAndSelectsTheElderRedoShowsTheSameNoteInItsPlace) {
    Node* elder = Make("elder");
    Make("younger", nullptr, 20, 0);
    auto action = std::make_unique<NodeCreateAction>("new", Root(), elder, actor);
    Node* made = action->CreatedNode();
    EXPECT_TRUE(made->IsHidden());  // made at once, shown by the first redo
    UndoableLAction::UndoFor(std::move(action), undo, "Create note");
    ASSERT_EQ(Children(Root()), (std::vector<std::string>{"elder", "new", "younger"}));
    // Saved because the test gives no place of its own: redo has to return to wherever the action
    // first put the note.
    double x = made->GetDouble("Xpos");
    double y = made->GetDouble("Ypos");

    undo->Undo();
    EXPECT_TRUE(made->IsHidden());
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"elder", "younger"}));
    // The new note cannot stay selected once hidden, so the selection moves to the sibling before
    // it.
    EXPECT_EQ(Selected(), NodeVector(elder));

    undo->Redo();
    EXPECT_FALSE(made->IsHidden());
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"elder", "new", "younger"}));
    EXPECT_EQ(made->GetDouble("Xpos"), x);
    EXPECT_EQ(made->GetDouble("Ypos"), y);
    // The actor is asked to edit the name only the first time. Redo reports the note with false,
    // and undo reports nothing.
    EXPECT_EQ(actor->told, (std::vector<std::pair<Node*, bool>>{{made, true}, {made, false}}));
}

TEST_F(NoteActionsTest, SeveralCreatedNotesStandInARowAndComeAndGoTogether) {
    Node* box = Make("box");
    // The name is never seen, because CreatedNodes hands the action other notes to show. The null
    // actor must be accepted.
    NodeCreateAction action("unused", box, nullptr, 2, 3, nullptr);
    NodeVector notes;
    for (char const* name : {"a", "b", "c"}) {
        Node* note = NodeMaker(box).Make(name, box, nullptr, 0, 0);
        note->SetDouble("Width", 3);
        // Hidden like a note the action makes itself, so that the first redo is what shows it.
        note->Hide(true);
        notes.push_back(note);
    }
    action.CreatedNodes(notes);
    action.Redo();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(notes.at(i)->IsHidden());
        // The step is the width of 3 plus a gap of 0.5, which gives 2, 5.5 and 9.
        EXPECT_EQ(notes.at(i)->GetDouble("Xpos"), 2 + 3.5 * i);
        EXPECT_EQ(notes.at(i)->GetDouble("Ypos"), 3);
    }
    action.Undo();
    for (Node* note : notes) EXPECT_TRUE(note->IsHidden());
}

TEST_F(NoteActionsTest, RenamingAnAliasLeavesItsOriginalsName) {
    Node* original = Make("original");
    Node* alias = NodeMaker(original).MakeAlias(original);
    ASSERT_NE(alias, nullptr);
    RenameAction renameAlias(alias, "other");
    renameAlias.Redo();
    // The alias may take its own name, but that must not write through to the note it stands for.
    EXPECT_EQ(original->Name(), "original");
    RenameAction rename(original, "renamed");
    rename.Redo();
    EXPECT_EQ(original->Name(), "renamed");
    rename.Undo();
    EXPECT_EQ(original->Name(), "original");
    RenameAction nothing(nullptr, "x");
    nothing.Redo();  // a null note does nothing
}

TEST_F(NoteActionsTest, MovingANoteAndBack) {
    Node* a = Make("a", nullptr, 0, 0);
    Node* b = Make("b", nullptr, 10, 0);
    Node* box = Make("box", nullptr, 20, 0);

    // b already follows a in the root, so this move asks for the place it has.
    NodeMoveAction afterOwnElder(b, Root(), a);
    afterOwnElder.Redo();
    EXPECT_EQ(b->GetDouble("Xpos"), 10);  // already there: the place does not change

    NodeMoveAction into(a, box, 1, 1);
    into.Redo();
    EXPECT_EQ(Children(box), (std::vector<std::string>{"a"}));
    EXPECT_EQ(a->GetDouble("Xpos"), 1);
    into.Undo();
    // Undo has to restore a as the first child, not merely return it to the root.
    EXPECT_EQ(Children(Root()), (std::vector<std::string>{"a", "b", "box"}));
    EXPECT_EQ(a->GetDouble("Xpos"), 0);

    // Moving a hidden note also shows it, so undo has to hide it again as well as take it back.
    b->Hide(true);
    NodeMoveAction show(b, box, 5, 5);
    show.Redo();
    EXPECT_FALSE(b->IsHidden());
    EXPECT_EQ(Children(box), (std::vector<std::string>{"b"}));
    show.Undo();
    EXPECT_TRUE(b->IsHidden());
}

class FootnoteTest : public NoteActionsTest {
protected:
    Node* TextNote(std::string const& text) {
        // The fixed name matters: footnotes without a usable span are named after it.
        Node* note = Make("Chapter");
        NodeText(note).SetText(text);
        return note;
    }
};

TEST_F(FootnoteTest, AFootnoteIsNamedAfterItsSpanAndLinkedBothWays) {
    Node* note = TextNote("caf\u00e9 au lait");  // the span counts UTF-16 units
    // The é is one UTF-16 unit, so "au" starts at 5. Counted in UTF-8 bytes, where é takes two,
    // the same span would give a space and "a".
    UndoableLAction::UndoFor(std::make_unique<NoteAction>(note, 5, 2), undo, "Footnote");
    Node* notes = NodeName(Root()).FindChildNamed("Notes");
    ASSERT_NE(notes, nullptr);
    Node* footnote = notes->Son();
    ASSERT_NE(footnote, nullptr);
    EXPECT_EQ(footnote->Name(), "au");
    EXPECT_EQ(Selected(), NodeVector(footnote));
    // One link leads from the text to the footnote and the other leads back.
    EXPECT_EQ(NodeLinks(note).OutboundTextLinks().size(), 1u);
    EXPECT_EQ(NodeLinks(note).InboundLinks().size(), 1u);

    undo->Undo();
    EXPECT_TRUE(footnote->IsHidden());
    EXPECT_TRUE(notes->IsHidden());  // made by the action, taken back with it
    EXPECT_EQ(Selected(), NodeVector(note));
    undo->Redo();
    EXPECT_FALSE(footnote->IsHidden());
    EXPECT_FALSE(notes->IsHidden());
    EXPECT_EQ(notes->Son(), footnote);  // shown again, not made again
    // A second sibling here would mean that redo had made another footnote.
    EXPECT_EQ(footnote->Brother(), nullptr);
}

TEST_F(FootnoteTest, AnEmptySpanNamesTheFootnoteForItsNoteAndASecondGoesAfterTheFirst) {
    Node* note = TextNote("text");
    NoteAction first(note, 0, 0);
    first.Redo();
    // A negative start is treated like an empty span, even though the length is 3.
    NoteAction second(note, -1, 3);
    second.Redo();
    Node* notes = NodeName(Root()).FindChildNamed("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(Children(notes), (std::vector<std::string>{"Note for Chapter", "Note for Chapter"}));
    EXPECT_EQ(notes->Son()->GetDouble("Xpos"), 0);
    // The second footnote reuses the container and stands to the right of the first instead of on
    // top of it.
    EXPECT_GT(notes->Son()->Brother()->GetDouble("Xpos"), 0);
}

TEST_F(FootnoteTest, TheRootHasNowhereForFootnotes) {
    // Counting cells would also reveal a note that was made and then hidden.
    int before = document->CellCount();
    NoteAction action(Root(), 0, 0);
    action.Redo();
    action.Undo();
    EXPECT_EQ(document->CellCount(), before);
}

TEST_F(FootnoteTest, ARedoneFootnoteStaysWhenTheUndoneCopyIsDropped) {
    Node* note = TextNote("text");
    UndoableLAction::UndoFor(std::make_unique<NoteAction>(note, 0, 2), undo, "Footnote");
    undo->Undo();
    undo->Redo();  // the undone copy goes with the redo entry
    Node* notes = NodeName(Root()).FindChildNamed("Notes");
    ASSERT_NE(notes, nullptr);
    // Dropping the undone copy must not hide or delete the nodes that the redone action now shows.
    EXPECT_FALSE(notes->IsHidden());
    ASSERT_NE(notes->Son(), nullptr);
    EXPECT_FALSE(notes->Son()->IsHidden());
}

}  // namespace
}  // namespace weft

/*
 * Pins down when a handle to a note stops answering. It goes on giving the note while that note is
 * merely hidden, and gives null once the note is destroyed, has moved to another document or has
 * lost its document. The last case stands apart: it posts an action through a facade and counts
 * its runs and deletions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/edits/LAction.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NoteHandle.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

class NoteHandleTest : public test::DocumentTest {};

TEST_F(NoteHandleTest, AHiddenNoteAnswersADestroyedOneDoesNot) {
    Node* kept = Node::Create("kept", document->Root());
    Node* parent = Node::Create("parent", document->Root());
    Node* child = Node::Create("child", parent);
    NoteHandle keptHandle(kept);
    NoteHandle parentHandle(parent);
    NoteHandle childHandle(child);
    NoteHandle again(child);

    kept->Hide(true);  // the document keeps hidden notes until it goes
    EXPECT_EQ(keptHandle.Get(), kept);

    delete parent;  // as an importer does: the subtree goes for good
    EXPECT_EQ(parentHandle.Get(), nullptr);
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_FALSE(again);
    EXPECT_EQ(keptHandle.Get(), kept);
}

TEST_F(NoteHandleTest, ANoteMovedToAnotherDocumentLeavesItsHandlesBehind) {
    Node* note = Node::Create("note", document->Root());
    NoteHandle handle(note);
    note->Unhook();
    auto other = std::make_unique<Hypertext>();
    // The note keeps its address through the move, so the null below can only come from the change
    // of document. A handle made afterwards from the same pointer answers.
    note->SetHypertext(other.get());
    other->Root()->AddSon(note);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(NoteHandle(note).Get(), note);
}

TEST_F(NoteHandleTest, HandlesOutliveTheirDocument) {
    NoteHandle handle(Node::Create("note", document->Root()));
    NoteHandle none(nullptr);
    ASSERT_TRUE(handle);
    document.reset();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(none.Get(), nullptr);
}

struct CountingAction : LAction {
    explicit CountingAction(int* redone, int* deleted) : redone(redone), deleted(deleted) {}
    // The counters belong to the test, so this increment can still be read once the action is
    // gone.
    ~CountingAction() override { ++*deleted; }
    void RedoSelf() override { ++*redone; }
    void UndoSelf() override {}
    int* redone;
    int* deleted;
};

TEST_F(NoteHandleTest, APostedActionIsPerformedOnceAndDeleted) {
    int redone = 0, deleted = 0;
    NodeFacade(document->Root()).PostAction(std::make_unique<CountingAction>(&redone, &deleted));
    EXPECT_EQ(redone, 1);
    EXPECT_EQ(deleted, 1);
}

}  // namespace
}  // namespace weft

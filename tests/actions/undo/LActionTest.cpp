/*
 * Tests how an LAction guards its two states and how UndoableLAction carries it into the undo
 * manager. An action runs its redo step only when not done and its undo step only when done. Once
 * registered, each undo or redo works on a new clone, so an action that cannot be cloned is
 * refused before it is performed. The test actions log or count their steps through references to
 * locals of the test, and NodeAction is checked with notes that are destroyed or are aliases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/UndoableLAction.h"
#include "model/edits/NodeAction.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeMaker.h"
#include "tests/actions/ActionsFixture.h"

namespace weft {
namespace {

// Records, in one shared log, which copy performed which step.
struct Journal {
    std::vector<std::string> steps;
    // Clones take their number from this count, starting at 1; the original is 0. Deletions count
    // the original too.
    int copies = 0;
    int deleted = 0;
};

class JournalAction : public LAction {
public:
    // Passing true for done stands for an action whose effect has already taken place.
    JournalAction(Journal& journal, bool done = false) : LAction(done), journal_(journal) {}
    ~JournalAction() override { ++journal_.deleted; }
    std::unique_ptr<LAction> Clone() const override {
        // The numbering constructor is private, out of reach of make_unique, hence the plain new.
        return std::unique_ptr<LAction>(new JournalAction(*this, ++journal_.copies));
    }

protected:
    void RedoSelf() override { journal_.steps.push_back("redo " + std::to_string(copy_)); }
    void UndoSelf() override { journal_.steps.push_back("undo " + std::to_string(copy_)); }

private:
    // The reference is passed on, so all copies write to the same journal, which must outlive
    // them.
    JournalAction(JournalAction const& other, int copy)
        : LAction(other), journal_(other.journal_), copy_(copy) {}
    Journal& journal_;
    int copy_ = 0;
};

using LActionTest = test::ActionsTest;

TEST_F(LActionTest, RedoAndUndoRunTheirStepOnlyFromTheOtherState) {
    Journal journal;
    JournalAction action(journal);
    // Not done yet, so this must log nothing; the repeated calls below are ignored in the same
    // way.
    action.Undo();
    EXPECT_FALSE(action.IsDone());
    action.Redo();
    action.Redo();
    EXPECT_TRUE(action.IsDone());
    action.Undo();
    action.Undo();
    EXPECT_FALSE(action.IsDone());
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"redo 0", "undo 0"}));
}

TEST_F(LActionTest, EachUndoAndRedoRunsOnAFreshClone) {
    Journal journal;
    auto record = UndoableLAction::UndoFor(std::make_unique<JournalAction>(journal), undo, "Journal");
    ASSERT_NE(record, nullptr);
    record.reset();  // the manager keeps it
    EXPECT_EQ(undo->UndoActionName(), "Journal");
    undo->Undo();
    EXPECT_EQ(undo->RedoActionName(), "Journal");
    undo->Redo();
    undo->Undo();
    // Copy 1 is the one that shows the kind can be carried; it goes at once.
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"redo 0", "undo 2", "redo 3", "undo 4"}));
    EXPECT_EQ(journal.deleted, 4);  // each copy goes once the manager lets go of its record
    // Copy 4 was still held for a redo and is now the fifth deletion: the original plus four
    // clones. The journal must still exist here, as the destructor writes to it.
    undo.reset();
    EXPECT_EQ(journal.deleted, 5);
}

TEST_F(LActionTest, ADoneActionIsRegisteredWithoutBeingPerformed) {
    Journal journal;
    UndoableLAction::UndoFor(std::make_unique<JournalAction>(journal, true), undo, "Done");
    EXPECT_TRUE(journal.steps.empty());
    EXPECT_TRUE(undo->CanUndo());
    undo->Undo();
    // Copy 1 again went to the check for a clone, so the first undo runs on copy 2.
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"undo 2"}));
    // Releases the copies while the journal is alive; the fixture would drop its manager only
    // after this local is gone.
    undo.reset();
}

// Performs its step once; it has no clone, so no undo record could take it back.
class OneWayAction : public LAction {
public:
    explicit OneWayAction(int& performed) : performed_(performed) {}

protected:
    void RedoSelf() override { ++performed_; }
    void UndoSelf() override { --performed_; }

private:
    int& performed_;
};

TEST_F(LActionTest, ANullActionOrOneWithoutACloneRegistersAndPerformsNothing) {
    int performed = 0;
    std::vector<std::unique_ptr<LAction>> refused;
    refused.push_back(nullptr);
    refused.push_back(std::make_unique<OneWayAction>(performed));
    for (auto& action : refused) {
        EXPECT_EQ(UndoableLAction::UndoFor(std::move(action), undo, "Nothing"), nullptr);
        EXPECT_FALSE(undo->CanUndo());
        // A refusal must not leave an undo group open.
        EXPECT_EQ(undo->GroupingLevel(), 0);
    }
    EXPECT_EQ(performed, 0);
}

TEST_F(LActionTest, APostedActionRunsOnceAndIsDeletedEvenWhenDone) {
    Journal journal;
    // The action arrives done, so posting it runs no step, but ownership has passed and it is
    // still deleted.
    NodeFacade(Root()).PostAction(std::make_unique<JournalAction>(journal, true));
    EXPECT_TRUE(journal.steps.empty());
    EXPECT_EQ(journal.deleted, 1);
}

// Sets a note's colour; a step whose note is gone does nothing.
class PaintAction : public NodeAction {
public:
    PaintAction(Node* note, std::string colour) : NodeAction(note, false), colour_(std::move(colour)) {}
    std::unique_ptr<LAction> Clone() const override {
        return std::unique_ptr<LAction>(new PaintAction(*this));
    }

protected:
    // The copy carries old_ along; without it the clone that runs the undo would not know the
    // former colour.
    PaintAction(PaintAction const&) = default;
    void RedoSelf() override {
        // The note is looked up anew at every step, because it may have been destroyed since the
        // last one.
        if (Node* note = GetNode()) {
            old_ = note->GetString("Color");
            note->Set("Color", colour_);
        }
    }
    void UndoSelf() override {
        if (Node* note = GetNode()) note->Set("Color", old_);
    }

private:
    std::string colour_;
    std::string old_;
};

TEST_F(LActionTest, AStepWhoseNoteWasDestroyedIsSkipped) {
    Node* note = Make("doomed");
    Node* kept = Make("kept");
    // Grouping makes one Undo cover both paints, so the missing note must not stop the step for
    // the kept one.
    undo->BeginGroup();
    UndoableLAction::UndoFor(std::make_unique<PaintAction>(kept, "red"), undo, "Paint");
    UndoableLAction::UndoFor(std::make_unique<PaintAction>(note, "red"), undo, "Paint");
    undo->EndGroup();
    EXPECT_EQ(note->GetString("Color"), "red");
    delete note;  // as an importer does, behind the undo manager's back
    undo->Undo();
    undo->Redo();
    EXPECT_EQ(kept->GetString("Color"), "red");
}

TEST_F(LActionTest, AnActionForAnAliasWorksOnItsOriginal) {
    Node* original = Make("original");
    Node* alias = NodeMaker(original).MakeAlias(original);
    ASSERT_NE(alias, nullptr);
    // The action is given the alias, but the colour has to appear on the original.
    PaintAction action(alias, "blue");
    action.Redo();
    EXPECT_EQ(original->GetString("Color"), "blue");
}

}  // namespace
}  // namespace weft

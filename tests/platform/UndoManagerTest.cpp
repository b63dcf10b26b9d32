/*
 * Checks that undo and redo restore values through inverse actions registered while a setter runs.
 * Counter supplies the setter: undoing calls it again, and that call registers the action for
 * redo. Registrations collect in groups, opened by hand or by the first registration, and one
 * group is one undo step. An automatically opened group closes through the main loop, so those
 * tests pump it between edits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/UndoManager.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"

namespace weft::platform {
namespace {

using test::kPatience;
using test::PumpMainLoopUntil;

// Pumps until every hop queued before this call has run.
void FinishMainLoopIteration() {
    bool reached = false;
    RunOnMain([&] { reached = true; });
    ASSERT_TRUE(PumpMainLoopUntil([&] { return reached; }, kPatience));
}

// A value with an undoable setter that registers its own inverse, as records do.
struct Counter {
    // Held weakly so that a record neither keeps the manager alive nor depends on it.
    std::weak_ptr<UndoManager> manager;
    int value = 0;
    std::vector<std::string>* log = nullptr;

    void Set(int next) {
        int previous = value;
        // Registers the old value before changing it. Going from 0 to 5 registers Set(0); undoing
        // runs that, which in turn registers Set(5) for redo. The block keeps a raw pointer to
        // this object, so the Counter must still exist whenever the action runs.
        if (auto undo = manager.lock()) undo->Register([this, previous] { Set(previous); });
        value = next;
        if (log) log->push_back(std::to_string(next));
    }
};

class UndoManagerTest : public ::testing::Test {
protected:
    // Runs closers still queued by this test, so that they do not fire while a later one pumps the
    // same loop.
    void TearDown() override { FinishMainLoopIteration(); }

    std::shared_ptr<UndoManager> undo = UndoManager::Make();
    // Declared after the manager because members are initialised in order, and this one copies the
    // pointer.
    Counter counter{undo};
};

TEST_F(UndoManagerTest, UndoAndRedoAlternateThroughTheInverseRegistrations) {
    undo->BeginGroup();
    counter.Set(5);
    undo->SetActionName("Five");
    undo->EndGroup();
    EXPECT_EQ(undo->UndoActionName(), "Five");

    for (int round = 0; round < 3; ++round) {
        undo->Undo();
        EXPECT_EQ(counter.value, 0);
        EXPECT_FALSE(undo->CanUndo());
        ASSERT_TRUE(undo->CanRedo());
        EXPECT_EQ(undo->RedoActionName(), "Five");
        undo->Redo();
        EXPECT_EQ(counter.value, 5);
        EXPECT_FALSE(undo->CanRedo());
        EXPECT_EQ(undo->UndoActionName(), "Five");
    }
}

TEST_F(UndoManagerTest, OneGroupTakesBackAllItsStepsLastFirst) {
    std::vector<std::string> log;
    counter.log = &log;
    undo->BeginGroup();
    counter.Set(1);
    counter.Set(2);
    undo->BeginGroup();  // nested groups belong to the outer entry
    counter.Set(3);
    undo->EndGroup();
    undo->EndGroup();
    log.clear();
    undo->Undo();
    // The three sets registered the values 0, 1 and 2. Running them last first writes 2, 1, 0, and
    // registers 3, 2, 1 on the way, which the redo again reverses.
    EXPECT_EQ(log, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_FALSE(undo->CanUndo());
    log.clear();
    undo->Redo();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(UndoManagerTest, ANewEditClearsRedoButARedoKeepsTheRest) {
    for (int next : {1, 2}) {
        undo->BeginGroup();
        counter.Set(next);
        undo->EndGroup();
    }
    undo->Undo();
    // Two undos bring the value to 0 and leave two redo entries; the redo below uses one of them
    // and sets 1.
    undo->Undo();
    undo->Redo();
    EXPECT_TRUE(undo->CanRedo());  // redoing registers an undo without clearing redo
    EXPECT_EQ(counter.value, 1);

    undo->BeginGroup();
    counter.Set(7);
    undo->EndGroup();
    EXPECT_FALSE(undo->CanRedo());
    undo->Undo();
    EXPECT_EQ(counter.value, 1);
}

TEST_F(UndoManagerTest, AGroupOpenedByARegistrationClosesWithTheMainLoopIteration) {
    // With no group open, the first registration opens one and the second joins it, so the level
    // is 1 rather than 2.
    counter.Set(1);
    counter.Set(2);
    EXPECT_EQ(undo->GroupingLevel(), 1);
    FinishMainLoopIteration();
    EXPECT_EQ(undo->GroupingLevel(), 0);
    counter.Set(3);
    FinishMainLoopIteration();

    // The first undo takes back only the edit from 2 to 3. The second takes back both edits of the
    // earlier iteration, going from 2 straight to 0.
    undo->Undo();
    EXPECT_EQ(counter.value, 2);
    undo->Undo();
    EXPECT_EQ(counter.value, 0);
}

TEST_F(UndoManagerTest, UndoClosesAnOpenGroupFirst) {
    counter.Set(4);
    undo->SetActionName("Four");
    EXPECT_EQ(undo->UndoActionName(), "Four");
    undo->Undo();
    EXPECT_EQ(counter.value, 0);
    EXPECT_EQ(undo->RedoActionName(), "Four");
    FinishMainLoopIteration();  // the late closer must not close anything now
    EXPECT_EQ(undo->GroupingLevel(), 0);
    EXPECT_TRUE(undo->CanRedo());
}

TEST_F(UndoManagerTest, AnEmptyGroupMakesNoEntry) {
    undo->BeginGroup();
    undo->SetActionName("Nothing");
    undo->EndGroup();
    EXPECT_FALSE(undo->CanUndo());
    undo->Undo();  // nothing to do, nothing to fail
    EXPECT_FALSE(undo->CanRedo());
}

TEST_F(UndoManagerTest, RecordsOutlivingTheManagerRegisterNothing) {
    counter.Set(1);
    std::weak_ptr<UndoManager> gone = undo;
    undo.reset();
    // The closer queued by the first edit has not run yet, so this also shows that it does not
    // keep the manager alive.
    EXPECT_TRUE(gone.expired());
    counter.Set(2);  // the record finds no manager and goes on
    EXPECT_EQ(counter.value, 2);
}

}  // namespace
}  // namespace weft::platform

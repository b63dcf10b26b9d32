/*
 * Tests the error list itself: which records it accepts, in what order it shows them, and when it
 * tells its controller of a change. Records are made by the factories of KlxError, given a note
 * where needed and added to the fixture's list, whose controller counts the updates. Most tests
 * then dismiss, reset, recheck or delete notes and look at the remaining rows. The update count is
 * often set to zero or saved just before the step under test, so that earlier additions don't blur
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/errors/KlxError.h"
#include "model/errors/KlxErrorList.h"
#include "model/nodes/NodeDeleter.h"
#include "tests/model/errors/ErrorsFixture.h"

namespace weft::test {
namespace {

// Sets the note and hands the same record back, so that a record can be made, assigned and added
// in one expression.
std::shared_ptr<KlxError> About(std::shared_ptr<KlxError> error, Node* note) {
    error->SetNode(note);
    return error;
}

std::vector<std::string> Rows(KlxErrorList const& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.Count(); ++row) rows.push_back(list.Message(row));
    return rows;
}

class ErrorListTest : public ErrorsTest {};

TEST_F(ErrorListTest, HoldsOneRecordPerKindAndNoteKeepingTheFirst) {
    Node* a = Make("A");
    Node* b = Make("B");
    // A record is identified by kind and note; its argument plays no part. The second record about
    // A is therefore refused, and row 0 keeps the text "first".
    auto first = About(KlxError::UnparseableQuery(), a);
    first->SetArgument("first");
    auto second = About(KlxError::UnparseableQuery(), a);
    second->SetArgument("second");
    errors->Add(first);
    errors->Add(second);
    errors->Add(About(KlxError::UnparseableDisplayExpression(), a));
    errors->Add(About(KlxError::UnparseableQuery(), b));
    errors->Add(KlxError::TestError());
    // Having no note counts as a value too: two test errors about no note are the same record. Of
    // six additions four remain, in rows 0 to 3.
    errors->Add(KlxError::TestError());

    ASSERT_EQ(errors->Count(), 4);
    EXPECT_EQ(errors->Message(0), "This note\u2019s $AgentQuery cannot be parsed: first");
    EXPECT_EQ(errors->GetNode(0), a);
    EXPECT_EQ(errors->GetNode(2), b);
    EXPECT_EQ(errors->GetNode(3), nullptr);
    // Only the additions that changed the count were told.
    EXPECT_EQ(controller.updates, 4);
}

TEST_F(ErrorListTest, RowsKeepTheOrderOfAdding) {
    for (char const* name : {"C", "A", "B"}) errors->Add(About(KlxError::TestError(), Make(name)));
    // Removes A from C, A, B. B moves up to row 1 and D goes to the end, not into the gap.
    errors->Dismiss(1);
    errors->Add(About(KlxError::TestError(), Make("D")));
    std::vector<std::string> names;
    for (int row = 0; row < errors->Count(); ++row) names.push_back(errors->GetNode(row)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "D"}));
}

TEST_F(ErrorListTest, ADismissedRecordNeverReturns) {
    Node* a = Make("A");
    errors->Add(About(KlxError::AgentWithoutQuery(), a));
    errors->Dismiss(0);
    EXPECT_FALSE(errors->HasErrors());
    // Saved after the dismissal, which may itself be told. The refused additions and the reset of
    // an already empty list must leave the count alone.
    int const updates = controller.updates;

    errors->Add(About(KlxError::AgentWithoutQuery(), a));
    // A reset clears rows but not the memory of what was dismissed, so the addition after it is
    // refused as well.
    errors->Reset();
    errors->Add(About(KlxError::AgentWithoutQuery(), a));
    EXPECT_FALSE(errors->HasErrors());
    EXPECT_EQ(controller.updates, updates);

    // Another note, or another kind for the same note, is a different record.
    errors->Add(About(KlxError::AgentWithoutQuery(), Make("B")));
    errors->Add(About(KlxError::UnparseableQuery(), a));
    EXPECT_EQ(errors->Count(), 2);
}

TEST_F(ErrorListTest, RowsOutOfRangeShowNothing) {
    errors->Dismiss(-1);
    errors->Add(KlxError::TestError());
    // With one row in the list, 1 is the first index past the end. The call must neither fail nor
    // dismiss row 0.
    errors->Dismiss(1);
    for (int row : {-1, 1}) {
        EXPECT_EQ(errors->Error(row), nullptr) << row;
        EXPECT_EQ(errors->Message(row), "") << row;
        EXPECT_EQ(errors->GetNode(row), nullptr) << row;
    }
    EXPECT_EQ(errors->Count(), 1);
}

TEST_F(ErrorListTest, MessagesTakeTheirArgument) {
    struct Case {
        std::shared_ptr<KlxError> error;
        std::string shown;
    };
    // A message with a placeholder shows the argument in its place. With no argument set, the %@
    // stays visible, as the second case expects.
    auto missing = KlxError::MissingTemplate();
    missing->SetArgument("/t.html");
    Case const cases[] = {
        {missing, "Missing export template: /t.html"},
        {KlxError::MissingTemplate(), "Missing export template: %@"},
        {KlxError::AgentWithoutQuery(), "This agent has no query, or its query can\u2019t be understood."},
        {KlxError::URLRequestsUnknownNote("/x"),
         "Another program asked to show /x, but that doesn\u2019t exist."},
        {KlxError::AutoFetchError("timed out"), "AutoFetch couldn't retrieve a note: timed out"},
        {KlxError::GeocodeBadAddress(), "Couldn't find the address: %@"},
    };
    for (auto const& [error, shown] : cases) {
        // A new list for each case, because the two missing-template records have the same kind
        // and no note, and a shared list would refuse the second. It also shows that a list works
        // without a controller.
        KlxErrorList list;
        list.Add(error);
        EXPECT_EQ(list.Message(0), shown);
    }
}

TEST_F(ErrorListTest, AFailedFetchShowsTheNoteAndItsAddress) {
    Node* a = Make("A");
    // The placeholder is filled with the address passed last; the reason passed first does not
    // appear in the message.
    errors->AddAutofetchError("timed out", a, "http://example.org/a");
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->Error(0)->Kind(), 8);
    EXPECT_TRUE(errors->Error(0)->Durable());
    EXPECT_EQ(errors->GetNode(0), a);
    EXPECT_EQ(errors->Message(0), "AutoFetch couldn't retrieve a note: http://example.org/a");
}

TEST_F(ErrorListTest, ResetDropsAllButReadProblemsAndTellsOnlyWhenItDropsSomething) {
    errors->Reset();
    errors->AddReadError("Skipped the unexpected element <x> while reading the document.");
    // Discards the update from adding the read problem. The reset that follows finds nothing it
    // may drop and must stay silent.
    controller.updates = 0;
    errors->Reset();
    EXPECT_EQ(controller.updates, 0);

    errors->Add(About(KlxError::TestError(), Make("A")));
    errors->Add(About(KlxError::UnparseableQuery(), Make("B")));
    // Row 1 is A's record, after the read problem in row 0. B's record is left for the reset to
    // drop, which is told once.
    errors->Dismiss(1);
    controller.updates = 0;
    errors->Reset();
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->Error(0)->Kind(), KlxError::kReadProblem);
    EXPECT_EQ(controller.updates, 1);
}

// Each thing reading skipped is a record of its own, though none is about a note.
TEST_F(ErrorListTest, ReadProblemsAreKeptApartByWhatTheyTell) {
    // The third message repeats the first and is refused. The second has the same kind and also no
    // note, but a different text, so it is kept.
    for (char const* message : {"Skipped <x>.", "Skipped <y>.", "Skipped <x>."})
        errors->AddReadError(message);
    ASSERT_EQ(errors->Count(), 2);
    EXPECT_EQ(errors->Message(0), "Skipped <x>.");
    EXPECT_EQ(errors->Message(1), "Skipped <y>.");
}

TEST_F(ErrorListTest, RecheckDropsFixedRecordsAndRecordsOfNotesBeingDeleted) {
    Node* fixed = Make("Fixed");
    Node* broken = Make("Broken");
    Node* hidden = Make("Hidden");
    auto fixedError = About(KlxError::UnparseableQuery(), fixed);
    // The test is handed the record's own note. It answers true for that note alone, so the record
    // goes only if the list passes the right one.
    fixedError->SetHasBeenFixed([fixed](Node* note) { return note == fixed; });
    auto brokenError = About(KlxError::UnparseableQuery(), broken);
    brokenError->SetHasBeenFixed([](Node*) { return false; });
    errors->Add(fixedError);
    errors->Add(brokenError);
    // Given no test of its own here; it is dropped because its note is hidden by the time of the
    // recheck.
    errors->Add(About(KlxError::UnparseableQuery(), hidden));
    errors->Add(KlxError::TestError());

    controller.updates = 0;
    hidden->Hide(true);
    // Two of four records go, Fixed's and Hidden's, but the controller is told once for the whole
    // pass. The test error has no note and stays.
    errors->Recheck();
    EXPECT_EQ(Rows(*errors),
              (std::vector<std::string>{"This note\u2019s $AgentQuery cannot be parsed: %@", "test error"}));
    EXPECT_EQ(errors->GetNode(0), broken);
    EXPECT_EQ(controller.updates, 1);

    // Nothing is left to drop, so a second pass tells nothing.
    errors->Recheck();
    EXPECT_EQ(controller.updates, 1);
}

TEST_F(ErrorListTest, ADestroyedNoteTakesItsRecordsAlong) {
    Node* a = Make("A");
    Node* b = Make("B");
    errors->Add(About(KlxError::UnparseableQuery(), a));
    errors->Add(About(KlxError::AgentWithoutQuery(), a));
    errors->Add(About(KlxError::AgentWithoutQuery(), b));
    // Row 2 is B's record, so B is deleted below with no row in the list, only a dismissed record.
    errors->Dismiss(2);
    errors->Add(KlxError::AgentWithoutQuery());

    // Takes rows 0 and 1, both about A. The record about no note must survive both deletions and
    // move up to row 0.
    NodeDeleter(a).Delete();
    NodeDeleter(b).Delete();
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->GetNode(0), nullptr);
    EXPECT_EQ(errors->Message(0), "This agent has no query, or its query can\u2019t be understood.");
    EXPECT_EQ(errors->Error(1), nullptr);

    // The list tells of the change at the next recheck.
    controller.updates = 0;
    errors->Recheck();
    EXPECT_EQ(controller.updates, 1);
}

}  // namespace
}  // namespace weft::test

/*
 * Checks how a document gathers reports of changes to its notes and passes them on to a recording
 * view and to its owner's modified count. A report stores change bits for a note, and the owner is
 * marked as the report is recorded. Delivery to the view is separate: it waits while any batch on
 * the document is open, and runs on the main thread once the last one ends. Tests that end a batch
 * on another thread must therefore pump the main loop before they read the view. The last two
 * tests use the docket and change containers alone, with no document.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <thread>

#include "model/changes/Change.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/NodeChanges.h"
#include "model/changes/StChanges.h"
#include "model/changes/StIgnoreChanges.h"
#include "platform/MainQueue.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using test::RecordingView;

class Changes : public test::DocumentTest {
protected:
    // Whatever the making of the two notes recorded is wiped here, so the tests count calls and
    // modified marks from zero.
    Changes() {
        a = Node::Create("A", document->Root());
        b = Node::Create("B", document->Root(), a);
        view->Forget();
        owner->modified = 0;
    }

    Node* a;
    Node* b;
};

TEST_F(Changes, NestedBatchesDeliverOnceWhenTheOuterEnds) {
    {
        StChanges outer(document.get());
        {
            // The inner batch is opened from a note and the outer from the document, yet both
            // raise the same depth, from 1 to 2.
            StChanges inner(a);
            a->SetDouble("Width", 1);
            b->SetDouble("Width", 2);
        }
        // The inner batch has ended, but the depth is still 1, so this third edit waits along with
        // the first two.
        a->SetDouble("Width", 3);
        EXPECT_TRUE(view->Calls().empty());
    }
    EXPECT_EQ(view->Refreshes(), std::vector<std::string>{"Update"});
    EXPECT_EQ(document->AccumulatingChanges(), 0);
    // Each report marked the document as it was recorded.
    EXPECT_EQ(owner->modified, 3);
}

// A batch held on another thread (an agent pass, a write-back) holds back only the delivery:
// an edit made meanwhile marks the document edited at once and reaches the views once the
// batch ends.
TEST_F(Changes, AnEditDuringABatchHeldOnAnotherThreadMarksTheDocumentAtOnce) {
    // Two promises fix the order: opened tells this thread that the batch is held, and release
    // keeps it held until the checks below have run.
    std::promise<void> opened;
    std::promise<void> release;
    std::thread pass([&] {
        StChanges batch(document.get());
        opened.set_value();
        release.get_future().wait();
    });
    // Without this wait the edit could come before the batch opens and be delivered at once.
    opened.get_future().wait();
    a->SetDouble("Width", 1);
    EXPECT_EQ(owner->modified, 1);
    EXPECT_TRUE(view->Calls().empty());
    release.set_value();
    pass.join();
    // The batch ended off the main thread, so joining is not enough: the delivery reaches the view
    // only when the main loop runs.
    EXPECT_TRUE(
        test::PumpMainLoopUntil([&] { return !view->Refreshes().empty(); }, std::chrono::seconds(5)));
}

TEST_F(Changes, AReportOutsideABatchIsDeliveredAtOnce) {
    a->SetDouble("Width", 1);
    EXPECT_EQ(view->Refreshes(), std::vector<std::string>{"Update"});
    EXPECT_EQ(document->PendingChanges(a), 0u);
}

TEST_F(Changes, ASelectionOnlyChangeDoesNotMarkTheDocumentModified) {
    document->Changed(a, ChangedSelection);
    EXPECT_EQ(owner->modified, 0);
    // Selection combined with another bit does count, which takes the total from 0 to 1.
    document->Changed(a, ChangedSelection | ChangedNode);
    EXPECT_EQ(owner->modified, 1);
}

// Changes made while the document has no document object are done with: the document object
// set later hears only of what happens after it came, and a selection alone does not make it
// modified.
TEST_F(Changes, ChangesMadeBeforeTheDocumentObjectCameAreNotDeliveredLater) {
    document->SetDocument({});
    a->SetDouble("Width", 1);
    // The report is taken off the pending list although there was no document object to mark.
    EXPECT_EQ(document->PendingChanges(a), 0u);
    document->SetDocument(owner);
    document->Changed(b, ChangedSelection);
    // Had the width change still been waiting, this delivery could have marked the new document
    // object for it.
    EXPECT_EQ(owner->modified, 0);
    EXPECT_EQ(view->Refreshes(), std::vector<std::string>{"Update"});
}

TEST_F(Changes, EachViewIsAskedAboutUpdatesOnlyUntilItSaysYes) {
    {
        StChanges batch(document.get());
        document->AddChange(a, ChangedNode);
        document->AddChange(b, ChangedNode);
    }
    auto calls = view->Calls();
    // The view says yes for the first of the two notes, so the second is not asked about. It keeps
    // answering no about layout, so that question is put for both.
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](auto const& c) { return c.name == "IsUpdateNeeded"; }),
        1);
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](auto const& c) { return c.name == "IsLayoutNeeded"; }),
        2);
}

TEST_F(Changes, TheRefreshFollowsWhatTheViewNeeds) {
    struct Case {
        std::uint64_t bits;
        std::vector<std::string> refreshes;
    };
    // Changed content gives a text refresh and an Update, followed by the delivery's closing
    // refresh. That closing refresh is another Update for content alone, and becomes RefreshLayout
    // when the children changed too.
    for (Case const& c : std::vector<Case>{
             {ChangedNode, {"Update"}},
             {ChangedChildren, {"RefreshLayout"}},
             {ChangedContent, {"RefreshText", "Update", "Update"}},
             {ChangedContent | ChangedChildren, {"RefreshText", "Update", "RefreshLayout"}},
         }) {
        // Each row is compared with the whole list of refreshes, so those of the row before must
        // go first.
        view->Forget();
        document->Changed(a, c.bits);
        EXPECT_EQ(view->Refreshes(), c.refreshes) << c.bits;
    }
}

TEST_F(Changes, AWholeDocumentEntryAsksForANewLayout) {
    // A null note stands for the whole document. With the update mask cleared, the layout refresh
    // has to come from that entry itself.
    view->updateMask = 0;
    document->Changed(nullptr, ChangedPrefs);
    EXPECT_EQ(view->Refreshes(), std::vector<std::string>{"RefreshLayout"});
}

TEST_F(Changes, ViewsIgnoringChangesAreSkipped) {
    view->ignoring = true;
    a->SetDouble("Width", 1);
    // The check is on all calls and not just refreshes: an ignoring view is not even asked what it
    // needs.
    EXPECT_TRUE(view->Calls().empty());
}

// A report made by a view while it is told of changes is kept, marks the document modified,
// and arrives with the next delivery.
TEST_F(Changes, AReportDuringADeliveryArrivesInTheNextOne) {
    // The view can be asked more than once in a delivery. The flag keeps this to one report, so
    // that the modified count below is exactly 2: one for a and one for b.
    bool reported = false;
    view->onAsked = [&](Node const*, std::uint64_t) {
        if (!reported) {
            reported = true;
            b->SetDouble("Width", 7);
        }
    };
    a->SetDouble("Width", 1);
    // No delivery is started inside the running one, so the bits for b are still waiting after it
    // ends.
    EXPECT_EQ(document->PendingChanges(b), 0x200u);
    EXPECT_EQ(owner->modified, 2);

    std::vector<Node const*> asked;
    view->onAsked = [&](Node const* note, std::uint64_t) { asked.push_back(note); };
    // A yes for one note would end the asking about updates, perhaps before b is reached. Clearing
    // the mask lets it go on through the entries.
    view->updateMask = 0;
    a->SetDouble("Width", 2);
    EXPECT_NE(std::find(asked.begin(), asked.end(), b), asked.end());
    EXPECT_EQ(document->PendingChanges(b), 0u);
}

TEST_F(Changes, ReportsWhileIgnoringAreDropped) {
    {
        // Opened from a note, but counted on the document: the count is 1 inside the scope and 0
        // after it.
        StIgnoreChanges ignore(a);
        a->SetDouble("Width", 1);
        EXPECT_EQ(document->IgnoringChanges(), 1);
    }
    EXPECT_EQ(document->IgnoringChanges(), 0);
    // Reports made while ignoring are not saved up, so nothing is pending once the scope ends.
    EXPECT_EQ(document->PendingChanges(a), 0u);
    EXPECT_TRUE(view->Calls().empty());
}

// What a view kept of the notes is stale once a change was reported, even one no view heard;
// a change of the selection alone leaves it good.
TEST_F(Changes, EveryReportButTheSelectionsIsCountedHeardOrNot) {
    struct Case {
        char const* what;
        std::function<void()> report;
        bool counted;
    };
    Case const cases[] = {
        {"a value set", [this] { a->SetDouble("Width", 7); }, true},
        {"a value set unheard",
         [this] {
             // The guard lives to the end of the lambda, so the edit falls inside its scope and
             // goes unheard, yet must still move the counter.
             StIgnoreChanges const ignore(a);
             a->SetDouble("Width", 8);
         },
         true},
        {"the selection", [this] { document->Changed(a, ChangedSelection); }, false},
        {"a batch held",
         [this] {
             StChanges const batch(a);
             b->SetDouble("Width", 5);
         },
         true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint64_t const before = document->ChangesReported();
        c.report();
        // Compares whether the counter moved, not by how much, so a report may raise it by more
        // than one.
        EXPECT_EQ(c.counted, document->ChangesReported() != before);
    }
}

TEST_F(Changes, AfterClosingNothingReachesTheViews) {
    document->DoClose();
    a->SetDouble("Width", 1);
    EXPECT_TRUE(view->Calls().empty());
}

TEST_F(Changes, AForgottenBatchLeavesTheDepthRaised) {
    {
        StChanges batch(document.get());
        // A forgotten batch no longer lowers the depth when it is destroyed, so the 1 it added
        // stays after the scope.
        batch.Forget();
    }
    EXPECT_EQ(document->AccumulatingChanges(), 1);
    document->HoldChanges(0);
}

TEST_F(Changes, TheNoteChangesFacetHoldsDeliveriesBack) {
    // The argument is not the depth: 0 raises the depth to 1 and -1 takes it down again, which
    // delivers what waited. The facet of b sees the depth raised through a, because the document
    // keeps it.
    NodeChanges(a).AccumulateChanges(0);
    EXPECT_EQ(NodeChanges(b).AccumulatingChanges(), 1);
    a->SetDouble("Width", 1);
    EXPECT_TRUE(view->Calls().empty());
    NodeChanges(a).AccumulateChanges(-1);
    EXPECT_EQ(view->Refreshes(), std::vector<std::string>{"Update"});
}

TEST_F(Changes, BatchesWithoutADocumentDoNothing) {
    // The cast picks the constructor that takes a note, since a bare nullptr would fit the one
    // taking a document as well.
    StChanges none(static_cast<Node const*>(nullptr));
    StIgnoreChanges alsoNone(static_cast<Node const*>(nullptr));
    EXPECT_EQ(document->AccumulatingChanges(), 0);
}

// Every call that reaches a view runs on the main thread, the text refresh included, even
// when the batch ends on another thread.
TEST_F(Changes, ABatchEndedOnAWorkerReachesTheViewOnTheMainThread) {
    std::thread worker([&] {
        StChanges batch(document.get());
        document->AddChange(a, ChangedContent);
        document->AddChange(b, ChangedChildren);
    });
    worker.join();
    // The worker has ended its batch, but its delivery is only queued until the main loop runs.
    EXPECT_TRUE(view->Calls().empty());
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return view->Refreshes().size() == 3; }, std::chrono::seconds(5)));
    // The changes of both notes merge into one run of refreshes: text and Update for a's content,
    // then the layout for b's children. The extra parentheses keep the commas from splitting the
    // macro's arguments.
    EXPECT_EQ(view->Refreshes(), (std::vector<std::string>{"RefreshText", "Update", "RefreshLayout"}));
    for (auto const& call : view->Calls()) EXPECT_EQ(call.thread, std::this_thread::get_id()) << call.name;
}

// Batches opened and closed on several threads at once never lose a depth, and every report
// is delivered or still pending, never dropped.
TEST_F(Changes, BatchesOnSeveralThreadsKeepTheirDepth) {
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            // Even threads edit a and odd ones b. Thread t writes t * 1000 up to t * 1000 + 199,
            // so no two edits set the same value.
            for (int i = 0; i < 200; ++i) {
                StChanges batch(document.get());
                (t % 2 == 0 ? a : b)->SetDouble("Width", t * 1000 + i);
            }
        });
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(document->AccumulatingChanges(), 0);
    // A report outside any batch delivers at once and takes along whatever the workers left
    // pending, for b as well as a.
    document->Changed(a, ChangedNode);
    EXPECT_EQ(document->PendingChanges(a), 0u);
    EXPECT_EQ(document->PendingChanges(b), 0u);
    bool drained = false;
    platform::RunOnMain([&] { drained = true; });  // after every delivery queued before it
    // The queued lambda writes to a local of this test, so the test waits for it before returning.
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return drained; }, std::chrono::seconds(10)));
}

TEST_F(Changes, AQueuedDeliveryForgetsNotesDestroyedMeanwhile) {
    std::thread worker([&] {
        StChanges batch(document.get());
        document->AddChange(a, ChangedNode);
        document->AddChange(b, ChangedNode);
    });
    worker.join();
    // Kept to compare addresses; it is not dereferenced once the note is deleted.
    Node* gone = b;
    delete b;  // its hiding is delivered here, on the main thread
    // Drops the calls caused by the deletion, so the refresh awaited below comes from the worker's
    // queued delivery.
    view->Forget();
    std::vector<Node const*> asked;
    view->onAsked = [&](Node const* note, std::uint64_t) { asked.push_back(note); };
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return !view->Refreshes().empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(std::find(asked.begin(), asked.end(), gone), asked.end());
}

TEST(ChangeDockets, MergingLeavesOutTheWholeDocumentEntry) {
    ChangeDocket docket;
    ChangeDocket other;
    other.Add(nullptr, ChangedPrefs);
    // The address is made up and serves merely as a key, so the docket must not dereference it. Of
    // the two entries in other, this one is merged and the null one stays behind.
    other.Add(reinterpret_cast<Node const*>(0x10), ChangedNode);
    docket.Add(other);
    auto entries = docket.Snapshot();
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries.contains(nullptr));
}

TEST(ChangeDockets, ChangedNodesLeaveOutDeletions) {
    auto* kept = reinterpret_cast<Node const*>(0x10);
    auto* deleted = reinterpret_cast<Node const*>(0x20);
    Change change;
    change.Add(kept, ChangedNode);
    change.Add(deleted, DeletedNode | ChangedSelection);
    EXPECT_EQ(change.ChangedNodes().size(), 1u);
    EXPECT_TRUE(change.ChangedNodes().contains(kept));
    // From here ChangedNodes answers with an empty set and the next Add leaves no trace: at the
    // end kept still holds ChangedNode without ChangedChildren.
    change.Enable(1);
    change.Add(kept, ChangedChildren);
    EXPECT_TRUE(change.ChangedNodes().empty());
    change.Remove(deleted);
    EXPECT_FALSE(change.HasChange(DeletedNode));
    EXPECT_EQ(change.Docket().Snapshot().at(kept), ChangedNode);
}

}  // namespace
}  // namespace weft

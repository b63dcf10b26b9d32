/*
 * Tests how a reporter passes changes on to a document's error list. Without a document object the
 * list changes during the call; with one, the change is queued for the main loop and applied there
 * in the order of the calls. The threaded tests therefore attach a minimal document object,
 * report, look at the list before or after running the queued work, and check that it changed only
 * then. Reporters without a valid document must do nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "model/document/DocumentObject.h"
#include "model/errors/HypertextError.h"
#include "model/errors/KlxError.h"
#include "platform/MainQueue.h"
#include "platform/WorkQueue.h"
#include "tests/model/errors/ErrorsFixture.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"

namespace weft::test {
namespace {

// A document object whose only service is the error list.
class ListOnlyDocument : public DocumentObject {
public:
    explicit ListOnlyDocument(ErrorList* errors) : errors_(errors) {}
    std::vector<std::shared_ptr<Changeable>> Changeables() const override { return {}; }
    bool Closing() const override { return false; }
    void WillDelete(Node*) override {}
    void SetModified(bool) override {}
    void UpdateChangeCount() override {}
    // No work queue is offered; the test that needs a second thread starts its own.
    platform::WorkQueue* WorkQueue() const override { return nullptr; }
    ErrorList* Errors() const override { return errors_; }
    void AddView(std::shared_ptr<Changeable>) override {}
    void RemoveView(Changeable*) override {}
    void UpdateAgent(Node*) override {}
    void UpdateRule(Node*) override {}

private:
    // Not owned. The fixture holds the list and must outlive this object.
    ErrorList* errors_;
};

std::shared_ptr<KlxError> About(std::shared_ptr<KlxError> error, Node* note) {
    error->SetNode(note);
    return error;
}

// Runs what is queued for the main loop so far.
void RunQueuedMainWork() {
    bool reached = false;
    // Queued behind the work already waiting, so once this marker has run, the earlier work has
    // run too. That holds because the main queue keeps its order.
    platform::RunOnMain([&reached] { reached = true; });
    ASSERT_TRUE(PumpMainLoopUntil([&reached] { return reached; }, kPatience));
}

class HypertextErrorTest : public ErrorsTest {};

TEST_F(HypertextErrorTest, ADocumentWithoutADocumentObjectChangesItsListAtOnce) {
    HypertextError reporter(document.get());
    EXPECT_TRUE(reporter.IsTesting());
    reporter.Add(About(KlxError::TestError(), Make("A")));
    // A null record is ignored: the count below stays at one.
    reporter.Add(nullptr);
    EXPECT_EQ(errors->Count(), 1);
    reporter.StartupScan();
    EXPECT_FALSE(errors->HasErrors());
}

// The read problems are the only word of what a read skipped; the scan after reading runs
// once they are reported.
TEST_F(HypertextErrorTest, TheStartupScanKeepsWhatReadingReported) {
    errors->AddReadError("Skipped the unexpected element <x> while reading the document.");
    errors->AddReadError("Skipped the unexpected element <y> while reading the document.");
    HypertextError reporter(document.get());
    // An ordinary record for contrast: the same scan that keeps the two read problems drops this
    // one.
    reporter.Add(About(KlxError::TestError(), Make("A")));
    reporter.StartupScan();
    ASSERT_EQ(errors->Count(), 2);
    EXPECT_EQ(errors->Message(0), "Skipped the unexpected element <x> while reading the document.");
    EXPECT_EQ(errors->Message(1), "Skipped the unexpected element <y> while reading the document.");
}

TEST_F(HypertextErrorTest, AnInvalidDocumentReportsNothing) {
    // The cast selects the constructor taking a document, since a bare nullptr would also fit the
    // one taking a note.
    HypertextError(static_cast<Hypertext*>(nullptr)).Add(KlxError::TestError());
    HypertextError(HypertextError::NoHypertext()).Add(KlxError::TestError());
    EXPECT_FALSE(errors->HasErrors());
}

TEST_F(HypertextErrorTest, ChangesFromAnotherThreadReachTheListOnTheMainThreadInOrder) {
    auto owner = std::make_shared<ListOnlyDocument>(errors.get());
    // From here on the document has a document object, which is what turns direct changes into
    // queued ones.
    document->SetDocument(owner);
    Node* a = Make("A");
    Node* b = Make("B");
    Node* agent = MakeAgent("Agent");

    // The reporter finds the document through note A. The order of calls decides the outcome: the
    // startup scan clears A's record, and B's test error, added after it, stays. Were the work run
    // in another order, A could remain or B could vanish.
    std::thread worker([&] {
        HypertextError reporter(a);
        reporter.Add(About(KlxError::TestError(), a));
        reporter.StartupScan();
        reporter.Add(About(KlxError::TestError(), b));
        // The recheck drops B's record before the scan adds the agent's.
        auto fixed = About(KlxError::UnparseableQuery(), b);
        fixed->SetHasBeenFixed([](Node*) { return true; });
        reporter.Add(fixed);
        reporter.PeriodicScan();
    });
    worker.join();
    // The worker has made all its calls and ended, but the main loop has not run yet, so the list
    // must still be empty.
    EXPECT_FALSE(errors->HasErrors());

    RunQueuedMainWork();
    ASSERT_EQ(errors->Count(), 2);
    EXPECT_EQ(errors->GetNode(0), b);
    EXPECT_EQ(errors->Error(0)->Kind(), KlxError::kTestError);
    EXPECT_EQ(errors->GetNode(1), agent);
    EXPECT_EQ(errors->Error(1)->Kind(), KlxError::kAgentWithoutQuery);
}

TEST_F(HypertextErrorTest, WorkQueuedForADocumentThatIsGoneIsDropped) {
    auto owner = std::make_shared<ListOnlyDocument>(errors.get());
    document->SetDocument(owner);
    HypertextError(document.get()).Add(KlxError::TestError());
    // The work is queued but has not run. The list and the document object both outlive the
    // document, so an empty list afterwards shows that the document's end alone is enough to drop
    // it.
    document.reset();
    RunQueuedMainWork();
    EXPECT_FALSE(errors->HasErrors());
}

}  // namespace
}  // namespace weft::test

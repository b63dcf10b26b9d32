/*
 * Steps a SimplenoteStatus by hand and checks when a synchronisation run starts, what reaches the
 * fixture's service and what changes in the document. Thirty calls of advance() lead to one run,
 * whose login and index requests are already counted when the last call returns. Notes are fetched
 * by the importer in the background, and their changes reach the document only when the main loop
 * is pumped. A test therefore calls Tick, then Finish, and only then looks at the nodes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "exchange/web/SimplenoteImporter.h"
#include "exchange/web/SimplenoteStatus.h"
#include "model/nodes/Node.h"
#include "platform/Notifications.h"
#include "tests/exchange/web/SimplenoteFixture.h"

namespace weft {
namespace {

class Status : public test::SimplenoteTest {
protected:
    Status() { status->setHypertext(document.get()); }
    // Runs before the base fixture's destructor, so the status is gone before the fixture takes
    // down what it owns.
    ~Status() override { status.reset(); }

    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) status->advance();
    }
    std::size_t Logins() const { return service.To("POST", "/api/login").size(); }
    // Waits until the run's entries have run and their changes were applied.
    void Finish() {
        EXPECT_TRUE(
            test::PumpMainLoopUntil([&] { return !status->importerIsBusy(); }, std::chrono::seconds(10)));
    }
    // Waits, without letting the main thread apply anything, until the condition holds.
    static bool WaitFor(std::function<bool()> const& done) {
        // At 5 ms a try this gives up after about ten seconds. The main thread sleeps without
        // pumping its loop, which is what keeps finished downloads waiting to be applied.
        for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }

    std::unique_ptr<SimplenoteStatus> status = std::make_unique<SimplenoteStatus>();
};

TEST_F(Status, WhileSynchronisationIsOffNothingCountsOrIsSent) {
    document->GetPrefs().SetBoolean("CheckSimplenote", false);
    std::vector<platform::Notification> notices;
    auto observing = platform::NotificationCenter::Default().Observe(
        SimplenoteStatus::kWillRun, [&](platform::Notification const& notice) { notices.push_back(notice); });
    // Sixty ticks would be enough for two runs if switched-off ticks counted.
    Tick(60);
    EXPECT_EQ(status->step(), 0);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(service.Server().Requests().empty());
}

TEST_F(Status, ARunStartsAtTheThirtiethTickAndEachTickIsAnnounced) {
    service.Add({"k", "From the service"});
    std::vector<platform::Notification> notices;
    auto observing = platform::NotificationCenter::Default().Observe(
        SimplenoteStatus::kWillRun, [&](platform::Notification const& notice) { notices.push_back(notice); });
    Tick(29);
    EXPECT_EQ(status->step(), 29);
    EXPECT_DOUBLE_EQ(status->progress(), 29.0 / 30);
    EXPECT_EQ(Logins(), 0u);
    Tick(1);
    EXPECT_EQ(status->step(), 0);
    EXPECT_EQ(Logins(), 1u);
    EXPECT_EQ(service.To("GET", "/api2/index").size(), 1u);
    Finish();
    EXPECT_NE(Child(Container(), "From the service"), nullptr);
    ASSERT_EQ(notices.size(), 30u);
    // The number announced is the step after the tick: the 29th notice carries 29, the thirtieth
    // carries 0 because the step has wrapped.
    EXPECT_EQ(notices[28].Number("number"), 29);
    EXPECT_EQ(notices[29].Number("number"), 0);
    EXPECT_EQ(notices[29].Number("max"), 30);
    // The document is identified by its address, sent as an integer.
    EXPECT_EQ(notices[29].Number("hypertext"),
              static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(document.get())));
}

// A run's entries and the changes they hand the main thread must all be done before another
// run reads the index again, or a note on its way would be downloaded twice.
TEST_F(Status, NoRunStartsWhileTheLastRunsWorkWaits) {
    service.Add({"k", "Once"});
    Tick(30);
    // The download is over and the importer has finished, but the new note still waits for the
    // main loop. importerIsBusy() must stay true in that gap.
    ASSERT_TRUE(WaitFor(
        [&] { return service.Count("GET", "/api2/data/") == 1 && status->importer()->IsFinished(); }));
    EXPECT_TRUE(status->importerIsBusy());
    Tick(30);
    EXPECT_EQ(Logins(), 1u);
    Finish();
    Tick(30);
    EXPECT_EQ(Logins(), 2u);
    Finish();
    // Counted rather than looked up, since a second download would show as 2 where a lookup would
    // still succeed.
    int named = 0;
    for (Node* child = Container()->Son(); child != nullptr; child = child->Brother())
        named += child->Name() == "Once";
    EXPECT_EQ(named, 1);
}

TEST_F(Status, AFailedLoginReadsNoIndexAndALaterLoginClearsIt) {
    service.password = "changed";
    Tick(30);
    EXPECT_TRUE(status->cantLogin());
    EXPECT_TRUE(service.To("GET", "/api2/index").empty());
    service.password = "secret";
    // Nothing calls Finish after the failed login, so a failure must not leave the status busy or
    // this run would never start.
    Tick(30);
    EXPECT_FALSE(status->cantLogin());
    EXPECT_EQ(service.To("GET", "/api2/index").size(), 1u);
}

TEST_F(Status, AnUntrustedDocumentSendsNothing) {
    document->SetTrusted(false);
    Tick(30);
    EXPECT_TRUE(service.Server().Requests().empty());
    // A login that was not tried does not count as a failed one.
    EXPECT_FALSE(status->cantLogin());
}

// Deleting hides a note, which can be undone; the next run deletes its service copy, and the
// note forgets its key, so it is never downloaded again.
TEST_F(Status, ASyncedNoteDeletedHereIsDeletedThereByTheNextRun) {
    service.Add({"k", "Synced", 2});
    service.Add({"e", "Elsewhere", 2});
    Node* synced = Synced("Synced", "k", 2);
    Node* moved = Synced("Elsewhere", "e", 2);
    // Moved out of the container before both are hidden. Only the hidden note still inside it may
    // be deleted on the service, so "Elsewhere" keeps its key.
    document->Root()->AddYoungestSon(moved);
    synced->Hide();
    moved->Hide();
    Tick(30);
    Finish();
    auto deletes = service.To("GET", "/api/delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(test::FormPairs(deletes[0].query)["key"], "k");
    EXPECT_EQ(synced->GetString("SimplenoteKey"), "");
    EXPECT_EQ(moved->GetString("SimplenoteKey"), "e");
    EXPECT_EQ(Child(Container(), "Synced"), nullptr);
    // A second run must neither bring the note back nor repeat the delete request.
    Tick(30);
    Finish();
    EXPECT_EQ(Child(Container(), "Synced"), nullptr);
    EXPECT_EQ(service.To("GET", "/api/delete").size(), 1u);
}

TEST_F(Status, ClosingInTheMiddleOfARunLeavesNothingBehind) {
    // Forty notes make the run long enough for Close() to arrive while some are still to be
    // fetched.
    for (int i = 0; i < 40; ++i) service.Add({"k" + std::to_string(i), "Note " + std::to_string(i)});
    Tick(30);
    status->Close();
    std::size_t fetched = service.Count("GET", "/api2/data/");
    EXPECT_LT(fetched, 40u);
    // The document goes before the loop is pumped, so a change left in the queue would run against
    // a destroyed document.
    document.reset();
    // The condition never holds, so the loop is pumped for the full 50 ms.
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(service.Count("GET", "/api2/data/"), fetched);
    // Ticks after Close() start no run, so the only login is the first one.
    Tick(30);
    EXPECT_EQ(Logins(), 1u);
}

}  // namespace
}  // namespace weft

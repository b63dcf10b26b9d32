/*
 * Drives a document's background work: agents, rules, edicts, error checks and the reading of
 * large files off the main thread. The fixture puts the dispatchers on a clock moved by hand, so a
 * test advances it to cause ticks and then drains the work queue or waits for the edict queue
 * before reading results. Placards and notices report what ran and on which thread. The last tests
 * let go of the document while blocks are still running, to check what its release waits for and
 * what it drops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/background/BackgroundWork.h"
#include "app/document/KlxDocument.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/xml/CPlacard.h"
#include "language/Language.h"
#include "model/agents/Agent.h"
#include "model/agents/AgentManager.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NodeMaker.h"
#include "platform/MainQueue.h"
#include "platform/Notifications.h"
#include "platform/OperationQueue.h"
#include "platform/WorkQueue.h"
#include "tests/app/background/FakeDispatcherClock.h"
#include "tests/app/background/LargeDocument.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using namespace std::chrono_literals;

// A new document with the action language, its dispatchers on a clock the test moves.
class Background : public ::testing::Test {
protected:
    // The document member already exists when this body runs, but it has no hypertext until the
    // last line. By then the services, the language and both clocks are in place for it to use.
    Background() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        InstallLanguage();
        platform::MainClock::Install(clock);
        ProgramActivity::Install(clock);
        document->initializeHypertext();
    }
    ~Background() override {
        // Goes first, while the clocks and services the document may use are still installed.
        // Tests that have already let go of it lose nothing, as resetting an empty pointer does
        // nothing.
        document.reset();
        platform::MainClock::Install(nullptr);
        ProgramActivity::Install(nullptr);
        DocumentServices::Install(nullptr);
    }

    Hypertext* hypertext() const { return document->getHypertext(); }
    BackgroundWork& work() const { return document->background(); }
    void Drain() const {
        // The empty block waits its turn behind the work already queued, so that work has run when
        // Sync returns.
        work().workQueue()->Sync([] {});
    }

    std::shared_ptr<test::FakeDispatcherClock> clock = std::make_shared<test::FakeDispatcherClock>();
    std::shared_ptr<KlxDocument> document = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
};

// The names of the agent notices posted while alive.
class AgentNotices {
public:
    AgentNotices()
        : observation_(platform::NotificationCenter::Default().Observe(
              AgentManager::AgentNotification(),
              [this](platform::Notification const& notice) { names.push_back(notice.Text("name")); })) {}
    std::vector<std::string> names;

private:
    // Declared after the vector, so it is made later and destroyed earlier than the names its
    // callback writes to.
    platform::Observation observation_;
};

TEST_F(Background, SettingTheDispatchersUpTwiceLeavesFiveLive) {
    work().setupDispatchers();
    // The second call has to replace the first set. Five live timers rather than ten show that the
    // old ones were cancelled and not merely dropped from the list.
    work().setupDispatchers();
    EXPECT_EQ(work().dispatchers().count(), 5u);
    EXPECT_EQ(clock->live(), 5u);
}

TEST_F(Background, SuspendingBeforeAnyWindowLeavesTheLaterDispatchersUnsuspended) {
    // There are no dispatchers yet to suspend, so the request leaves no trace. The same call near
    // the end takes effect because five dispatchers exist by then.
    work().suspendAgents();
    EXPECT_FALSE(work().agentsAreSuspended());
    document->windowDidLoad();  // resumes at once, makes the dispatchers on the main loop
    ASSERT_TRUE(test::PumpMainLoopUntil([this] { return work().dispatchers().count() == 5; }, 2s));
    EXPECT_FALSE(work().agentsAreSuspended());
    work().suspendAgents();
    EXPECT_TRUE(work().agentsAreSuspended());
}

TEST_F(Background, WithAutomaticUpdatesOffATickQueuesNothingAndPostsTheManualNotice) {
    Agent::Create("Gatherer", hypertext()->Root(), nullptr, 0, 0, true);
    NodeSettings(hypertext()).AutomaticAgentUpdates(false);
    work().setupDispatchers();
    AgentNotices notices;
    // Three seconds bring three agent ticks, and each posts the manual notice instead of running
    // the agent, hence three equal names.
    clock->advance(3);
    Drain();
    EXPECT_EQ(notices.names, (std::vector<std::string>(3, "manual updates only")));

    NodeSettings(hypertext()).AutomaticAgentUpdates(true);
    notices.names.clear();
    clock->advance(1);
    Drain();
    // Counted by name, so other notices posted during the same pass do not disturb the result.
    EXPECT_EQ(std::count(notices.names.begin(), notices.names.end(), "Gatherer"), 1);
}

TEST_F(Background, TogglingAgentUpdatesSwitchesTheSettingAndTheDocumentsAgentsTogether) {
    // The starting setting is read rather than assumed; the test holds whichever way a new
    // document begins.
    bool const automatic = NodeSettings(hypertext()).AutomaticAgentUpdates();
    work().toggleAgentUpdates();
    EXPECT_EQ(NodeSettings(hypertext()).AutomaticAgentUpdates(), !automatic);
    EXPECT_EQ(hypertext()->Agents()->IsEnabled(), !automatic);
    work().toggleAgentUpdates();
    EXPECT_EQ(NodeSettings(hypertext()).AutomaticAgentUpdates(), automatic);
    EXPECT_EQ(hypertext()->Agents()->IsEnabled(), automatic);
}

TEST_F(Background, AnEdictTickQueuesOneOperationPerNoteWithAnEdict) {
    Node* root = hypertext()->Root();
    std::vector<Node*> edicts;
    for (int i = 0; i < 1000; ++i) {
        Node* note = Node::Create("N" + std::to_string(i), root, root->YoungestSon());
        // Picks notes 7, 407 and 807 out of the thousand, which gives the three edicts asserted
        // below.
        if (i % 400 == 7) {
            // The edict appends to the subtitle, so a second run would leave xx. The later check
            // for exactly x therefore proves one run for each note.
            note->Set("Edict", std::string("$Subtitle=$Subtitle+\"x\""));
            edicts.push_back(note);
        }
    }
    ASSERT_EQ(edicts.size(), 3u);
    work().setupDispatchers();
    // An hour brings the edict tick. The edicts run on a queue of their own, so that queue is
    // waited for rather than the work queue.
    clock->advance(3600);
    work().edictQueue().WaitUntilAllFinished();
    int touched = 0;
    // Walks the whole tree, so a subtitle written to a note without an edict would raise the count
    // above three.
    for (Node* note = root->Next(); note != nullptr; note = note->Next())
        touched += note->GetString("Subtitle").empty() ? 0 : 1;
    EXPECT_EQ(touched, 3);
    for (Node* note : edicts) EXPECT_EQ(note->GetString("Subtitle"), "x");
}

// The model's request to run a note now reaches the document, which runs it before answering.
TEST_F(Background, DoingANoteRunsItsPeriodicWorkAtOnce) {
    Node* root = hypertext()->Root();
    Node* wanted = Node::Create("Wanted", root);
    Node::Create("Other", root, wanted);
    Node* agent = NodeMaker(hypertext()).MakeAgent("Gatherer", root, nullptr);
    agent->Set("AgentQuery", std::string("$Name==\"Wanted\""));
    ASSERT_EQ(agent->Son(), nullptr);

    NodeActions(agent).Do();
    ASSERT_NE(agent->Son(), nullptr);
    // No draining happens before this check, because Do returns after the agent has run. Its one
    // child is an alias of the matching note, and the missing brother shows that the other note
    // was not gathered.
    EXPECT_EQ(agent->Son()->GetOriginal(), wanted);
    EXPECT_EQ(agent->Son()->Brother(), nullptr);

    work().doNode(nullptr);  // no note: nothing to run
}

// Opening a large document reads it on a thread of its own, which tells its "Loading..."
// placard how far it has read; the placard's window is shown and closed on the main thread.
TEST_F(Background, OpeningALargeDocumentToldItsPlacardHowFarItReadFromTheReaderThread) {
    // Shared by the placard's windows and the test, and written from two threads. The flag
    // toldOffMain starts true and is combined with each call, so a single call on the main thread
    // turns it false for good.
    struct Seen {
        std::mutex lock;
        std::vector<std::string> titles;
        bool shownOnMain = false, closedOnMain = false, toldOffMain = true;
        float maximum = 0, value = 0;
    };
    struct Window : CPlacard::Window {
        explicit Window(std::shared_ptr<Seen> seen) : seen(std::move(seen)) {}
        void showWindow() override { seen->shownOnMain = platform::IsMainThread(); }
        void close() override { seen->closedOnMain = platform::IsMainThread(); }
        void setTitle(std::string const&) override { told(); }
        void setSubtitle(std::string const&) override { told(); }
        void setMinimum(float) override { told(); }
        void setMaximum(float maximum) override {
            told([&] { seen->maximum = maximum; });
        }
        void setValue(float value) override {
            told([&] { seen->value = value; });
        }
        void displayIfNeeded() override {}
        // Notes the calling thread and applies the change under one lock. The default change does
        // nothing, for setters where just the thread matters.
        void told(std::function<void()> const& change = [] {}) {
            std::lock_guard guard(seen->lock);
            seen->toldOffMain = seen->toldOffMain && !platform::IsMainThread();
            change();
        }
        std::shared_ptr<Seen> seen;
    };
    auto seen = std::make_shared<Seen>();
    CPlacard::SetMaker([seen](std::string const& title) {
        {
            std::lock_guard guard(seen->lock);
            seen->titles.push_back(title);
        }
        // The lock is released by now: the mutex is not recursive, and a window call made while
        // the placard is being built may need to take it.
        return std::make_unique<CPlacard>(title, std::make_unique<Window>(seen));
    });
    test::LargeDocument const large = test::WriteLargeDocument();
    std::shared_ptr<KlxDocument> opened = test::OpenInBackgroundAndWait(large.path, 60s);
    // Removed before the assertion that can end the test, so a failed open does not leave this
    // maker installed for later tests.
    CPlacard::SetMaker(nullptr);
    ASSERT_NE(opened, nullptr);
    std::lock_guard guard(seen->lock);
    EXPECT_EQ(seen->titles, std::vector<std::string>{"Loading..."});
    EXPECT_TRUE(seen->shownOnMain);
    EXPECT_TRUE(seen->closedOnMain);
    EXPECT_TRUE(seen->toldOffMain);
    // Progress is counted in bytes: the range ends at the file's size, and the last value told
    // must reach it. Both pass through float, as the window takes floats.
    EXPECT_EQ(seen->maximum, static_cast<float>(large.bytes));
    EXPECT_EQ(seen->value, seen->maximum);
}

// A file the program was started on is read while the toolkit starts: its open takes that read
// rather than reading the file again, and a read nothing took is let go at the end.
TEST_F(Background, AFileReadAheadIsTakenByItsOpenAndNotReadAgain) {
    // Counts the loading placards asked for. One read of this large file asks for one, so the
    // count tells how often the file was read.
    auto loadings = std::make_shared<std::atomic<int>>(0);
    CPlacard::SetMaker([loadings](std::string const& title) -> std::unique_ptr<CPlacard> {
        if (title == "Loading...") ++*loadings;
        return nullptr;
    });
    test::LargeDocument const large = test::WriteLargeDocument();
    KlxDocument::ReadAhead(large.path, std::make_shared<test::FakeKeyring>());
    std::shared_ptr<KlxDocument> opened = test::OpenInBackgroundAndWait(large.path, 60s);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->fileURL(), large.path);
    EXPECT_EQ(opened->docname(), "Large");
    // Still one after both the read ahead and the open, so the open took the result of the first
    // read.
    EXPECT_EQ(loadings->load(), 1);
    opened.reset();

    // Read ahead, never opened: let go once read; an open afterwards reads the file itself.
    KlxDocument::ReadAhead(large.path, std::make_shared<test::FakeKeyring>());
    KlxDocument::DropReadsAhead();
    EXPECT_EQ(loadings->load(), 2);
    ASSERT_NE(test::OpenInBackgroundAndWait(large.path, 60s), nullptr);
    // The dropped read was the second, and this open had nothing to take, so it read the file a
    // third time.
    EXPECT_EQ(loadings->load(), 3);
    CPlacard::SetMaker(nullptr);
}

TEST_F(Background, TheModelsRequestForOneRuleRunsItOnTheWorkQueue) {
    Node* note = Node::Create("Ruled", hypertext()->Root());
    note->Set("Rule", std::string("$Subtitle=\"ruled\""));
    hypertext()->UpdateRule(note);
    Drain();
    EXPECT_EQ(note->GetString("Subtitle"), "ruled");
}

TEST_F(Background, AWriteSuspendsTheAgentsOnlyOnTheMainThread) {
    work().setupDispatchers();
    // Joined at once, so the write from the other thread is over before the suspension is checked.
    std::thread([this] { document->WillWrite(); }).join();
    EXPECT_FALSE(work().agentsAreSuspended());
    document->WillWrite();
    EXPECT_TRUE(work().agentsAreSuspended());
    document->DidWrite();
    EXPECT_FALSE(work().agentsAreSuspended());
}

TEST_F(Background, DecliningToCloseSetsTheDispatchersUpAgain) {
    work().setupDispatchers();
    document->willAskToClose();
    // Asking to close already cancels the timers, which is why a declined close has to make all
    // five afresh rather than resume them.
    EXPECT_EQ(clock->live(), 0u);
    document->closeDeclined();
    EXPECT_EQ(work().dispatchers().count(), 5u);
    EXPECT_EQ(clock->live(), 5u);
}

TEST_F(Background, ARevertWhereNoWindowLoadsLeavesTheAgentsResumed) {
    work().setupDispatchers();
    // Reads a new hypertext while dispatchers are live but no window exists. No window will load
    // afterwards to resume the agents, so the read itself must leave them running.
    ASSERT_TRUE(document->readFromData("<kelpforge version=\"2\" ><item ID=\"1\" /></kelpforge>",
                                       kKelpforgeDocument, nullptr));
    EXPECT_FALSE(work().agentsAreSuspended());
}

TEST_F(Background, ReleaseWaitsForTheRunningBlockAndDropsTheWaitingOnes) {
    std::atomic<bool> started = false;
    std::atomic<int> laterRuns = 0;
    Hypertext* held = hypertext();
    // Occupies the work queue, so the work asked for next has to wait behind it. The test spins
    // until this block has started; otherwise the release could come before anything was running.
    work().dispatch([&started, held] {
        started = true;
        std::this_thread::sleep_for(50ms);
        // Still there: the release waits for this block before the hypertext goes.
        (void)held->Root()->Name();
    });
    work().updateRules();
    work().checkErrors();
    work().dispatch([&laterRuns] { ++laterRuns; });
    while (!started) std::this_thread::yield();
    // Returns once the running block and the plain one behind it are done, so the counter can be
    // read straight away.
    document.reset();
    EXPECT_EQ(laterRuns, 1);  // a plain block still runs; the document's own work found none
}

TEST_F(Background, ClosingDuringAnEdictWaitsForItAndCancelsTheOthers) {
    Node* root = hypertext()->Root();
    for (int i = 0; i < 200; ++i)
        Node::Create("N" + std::to_string(i), root, root->YoungestSon())
            ->Set("Edict", std::string("$Text=$Text+\"a long line of text\""));
    work().updateEdicts();
    // No expectation follows: the test passes when the release ends without a crash or a hang
    // while edicts are still queued.
    document.reset();
}

// An edict that holds the document for a moment (as the model does when it marks it edited)
// may be left holding it last: the document ends on the edict's thread, and the hypertext the
// edict goes on with outlives it.
TEST_F(Background, ADocumentLetGoLastByAnEdictEndsAfterTheEdict) {
    Node* kept = Node::Create("Kept", hypertext()->Root(), nullptr);
    std::atomic<bool> letGo = false;
    std::atomic<bool> finished = false;
    std::string name;
    // The block holds its own reference to the document and is mutable so that it can drop it. The
    // other variables are captured by reference and live in the test's frame.
    work().edictQueue().Add([&, held = document]() mutable {
        while (!letGo) std::this_thread::yield();
        held.reset();
        std::this_thread::sleep_for(50ms);  // the main loop, pumped meanwhile, must not end the notes
        name = kept->Name();
        finished = true;
    });
    // The fixture lets go first and the flag is set afterwards, so the reference inside the block
    // is the last one and the document ends on the edict's thread.
    document.reset();
    letGo = true;
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return finished.load(); }, 10s));
    // Gives whatever the document's end has posted to the main loop a moment to run before the
    // test is over.
    test::PumpMainLoopUntil([] { return false; }, 100ms);
    EXPECT_EQ(name, "Kept");
}

}  // namespace
}  // namespace weft

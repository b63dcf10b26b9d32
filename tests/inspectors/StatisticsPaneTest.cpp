/*
 * Drives the statistics pane of an inspector and checks its count labels, the text for an edict's
 * age, two progress bars and the network indicator. The label tests change the fixture's document,
 * call update() and read the strings left in the pane's controls. The bar and indicator tests post
 * notifications from a second thread and wait for the main queue before they look. The last test
 * leaves the pane aside and reads the pixels of a progress view drawn on a cairo image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "exchange/web/KlxNetworkStatusView.h"
#include "exchange/web/SimplenoteStatus.h"
#include "foundation/graphics/DC.h"
#include "inspectors/KlxInspectorController.h"
#include "model/agents/AgentManager.h"
#include "model/agents/RuleManager.h"
#include "model/nodes/NodeMaker.h"
#include "platform/MainQueue.h"
#include "tests/inspectors/InspectorFixture.h"
#include "tests/support/TestSupport.h"

namespace weft::test {
namespace {

class StatisticsPane : public InspectorTest {
protected:
    // This body runs after the member initialisers below, so pane and c are bound before Open is
    // called. They rely on the base fixture having made the inspector already.
    StatisticsPane() { Open("kelpforge"); }

    KlxInspectorController& pane =
        static_cast<KlxInspectorController&>(inspector->pane(InspectorController::kStatistics));
    // Must stay below pane, since members are initialised in the order they are declared. Being a
    // reference, it shows the result of the latest update() without being fetched again.
    KlxInspectorController::Controls& c = pane.controls();

    Node* Agent(char const* name, long priority) {
        Node* agent = NodeMaker(document.get()).MakeAgent(name, document->Root(), nullptr);
        agent->SetLong("AgentPriority", priority);
        return agent;
    }
    // The document travels as the integer value of its pointer, so a receiver can tell documents
    // apart by comparing numbers, without touching the object.
    platform::Notification Notice(std::string const& name, Hypertext* poster, std::string const& running,
                                  std::int64_t number, std::int64_t max) const {
        platform::Notification notice{name, {}};
        notice.info["hypertext"] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(poster));
        notice.info["name"] = running;
        notice.info["number"] = number;
        notice.info["max"] = max;
        return notice;
    }
    // Posts from a thread of its own, as the work queue does, and waits for the main thread.
    void PostFromWorker(platform::Notification const& notice) {
        // Joining at once keeps the captured reference valid and means that Post has returned
        // before the marker job below is queued.
        std::thread([&] { platform::NotificationCenter::Default().Post(notice); }).join();
        // The marker is queued behind whatever the post sent to the main thread, so once it has
        // run, that work should have run too. This counts on RunOnMain keeping its jobs in order.
        bool drained = false;
        platform::RunOnMain([&] { drained = true; });
        ASSERT_TRUE(PumpMainLoopUntil([&] { return drained; }, std::chrono::seconds(5)));
    }
};

TEST_F(StatisticsPane, NotesCountByTheirFirstKindAndAnAliasCountsOnlyAsAnAlias) {
    notes[0]->SetBoolean("IsPrototype", true);
    notes[1]->Set("Edict", "$Color=\"red\"");
    // The original is a prototype, yet the prototype count below stays at 1, so the alias adds to
    // the alias count alone.
    NodeMaker(document.get()).MakeAlias(notes[0], document->Root(), nullptr);
    NodeMaker(document.get()).MakeAdornment("ad", document->Root(), nullptr);
    Agent("a", 0);
    pane.update();
    EXPECT_EQ(c.noteField.text, "3");
    EXPECT_EQ(c.aliasField.text, "1");
    EXPECT_EQ(c.adornmentCountField.text, "1");
    EXPECT_EQ(c.agentField.text, "1");
    EXPECT_EQ(c.prototypeField.text, "1");
    // The total is 3 notes + 1 alias + 1 adornment + 1 agent = 6. The prototype is already among
    // the 3 notes and isn't added again.
    EXPECT_EQ(c.totalField.text, "6");
    EXPECT_EQ(c.edictField.text, "1 edict");
}

TEST_F(StatisticsPane, TheAgentLabelCountsActiveAgentsAndSmartAdornments) {
    pane.update();
    EXPECT_EQ(c.agentLabel.text, "0 agent (0 active)");
    // A priority of -1 still counts as an agent but not as an active one, while 0 counts as both.
    Agent("off", -1);
    Agent("highest", 0);
    pane.update();
    EXPECT_EQ(c.agentLabel.text, "2 agents (1 active)");
    Node* smart = NodeMaker(document.get()).MakeAdornment("smart", document->Root(), nullptr);
    // The query is what makes the adornment smart. It gets a part of its own in the label, and the
    // agent count stays at 2.
    smart->Set("AgentQuery", "$Color==\"red\"");
    pane.update();
    EXPECT_EQ(c.agentLabel.text, "2 agents (1 active), 1 smart adornment");
    notes[0]->Set("Rule", "$Color=\"red\"");
    pane.update();
    EXPECT_EQ(c.ruleLabel.text, "1 rules");
}

TEST_F(StatisticsPane, TheEdictTimeSaysHowLongAgoEdictsRan) {
    struct Case {
        double seconds;
        char const* text;
    };
    // One case for each form of the text: 90 stays in seconds, 300 / 60 gives 5 minutes, 10800 /
    // 3600 gives 3 hours, and 259200 seconds, three days, is too old for a figure.
    for (Case const& test : {Case{90, "updated 90 seconds ago"}, Case{300, "updated 5 minutes ago"},
                             Case{3 * 3600, "updated 3 hours ago"}, Case{3 * 86400, "no recent updates"}})
        EXPECT_EQ(KlxInspectorController::EdictTimeText(test.seconds), test.text) << test.seconds;
    pane.update();
    EXPECT_EQ(c.edictField.text, "0 edicts");
    // With no edicts to tell of, the field is left blank instead of showing an age.
    EXPECT_EQ(c.edictTimeField.text, "");
}

TEST_F(StatisticsPane, AWorkersNoticesOfTheDocumentReachTheBarsOnTheMainThread) {
    pane.update();
    PostFromWorker(Notice(AgentManager::AgentNotification(), document.get(), "Finder", 5, 10));
    EXPECT_EQ(c.agentProgress.current(), "Finder");
    EXPECT_DOUBLE_EQ(c.agentProgress.value(), 0.5);
    // The name "--none--" moves the bar to 1 / 4 = 0.25 but leaves the last real name standing.
    PostFromWorker(Notice(AgentManager::AgentNotification(), document.get(), "--none--", 1, 4));
    EXPECT_EQ(c.agentProgress.current(), "Finder");
    EXPECT_DOUBLE_EQ(c.agentProgress.value(), 0.25);
    // A maximum of 0 has to give 0, not the result of dividing 3 by 0.
    PostFromWorker(Notice(RuleManager::RuleNotification(), document.get(), "rule", 3, 0));
    EXPECT_EQ(c.ruleProgress.current(), "rule");
    EXPECT_DOUBLE_EQ(c.ruleProgress.value(), 0);
}

TEST_F(StatisticsPane, NoticesOfAnotherDocumentLeaveTheBarsAlone) {
    pane.update();
    // Only the address of this int is used, as a number that differs from the document's. The pane
    // must compare it and never follow it.
    int other = 0;
    PostFromWorker(Notice(AgentManager::AgentNotification(), reinterpret_cast<Hypertext*>(&other), "x", 1, 2));
    EXPECT_EQ(c.agentProgress.current(), "");
    EXPECT_DOUBLE_EQ(c.agentProgress.value(), 0);
}

TEST_F(StatisticsPane, ASyncNoticeForTheDocumentRedrawsTheIndicatorWithItsStatus) {
    auto status = std::make_shared<SimplenoteStatus>();
    // The finder is static, so it outlasts this test's pane, and the lambda refers to a local. It
    // has to be taken out again before the test returns.
    KlxInspectorController::setStatusFinder([&](Hypertext*) { return status; });
    KlxNetworkStatusView indicator;
    int redraws = 0;
    indicator.setNeedsDisplay([&] { ++redraws; });
    pane.setSimplenoteStatus(&indicator);
    pane.update();
    EXPECT_EQ(indicator.status(), status);
    // Counted after update(), which may itself redraw when it hands over the status, so that a
    // later rise comes from the notice.
    int const before = redraws;
    platform::Notification notice{SimplenoteStatus::kWillRun, {}};
    notice.info["hypertext"] = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(document.get()));
    PostFromWorker(notice);
    EXPECT_GT(redraws, before);
    // The indicator is a local and dies before the fixture's pane does, so the pane has to let go
    // of it first.
    pane.setSimplenoteStatus(nullptr);
    KlxInspectorController::setStatusFinder(nullptr);
}

TEST_F(StatisticsPane, TheProgressMarkStandsAtTheShareDone) {
    KlxProgressView view;
    // In a fresh view "--none--" leaves the name empty, but the share of 0.5 is still taken and
    // puts the mark at 0.5 * 100 = 50.
    view.set("--none--", 0.5);
    EXPECT_EQ(view.current(), "");
    auto surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 20);
    {
        // The inner block ends the drawing context before the pixels are read.
        CairoContextOwner cr(cairo_create(surface), cairo_destroy);
        QuartzDC dc(cr.get());
        view.drawRect(&dc, SRect(0, 0, 100, 20));
    }
    // Cairo requires a flush before the image's memory is read directly.
    cairo_surface_flush(surface);
    auto pixel = [&](int x, int y) {
        auto const* data = cairo_image_surface_get_data(surface);
        // Rows are found by the stride, which is in bytes and may be more than width * 4; each
        // ARGB32 pixel takes 4 bytes.
        return *reinterpret_cast<std::uint32_t const*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
    };
    EXPECT_NE(pixel(50, 10), pixel(30, 10));
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace weft::test

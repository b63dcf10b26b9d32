/*
 * Tests the dispatchers on a clock moved by hand, so the moment of each tick is known exactly. A
 * dispatcher arms a timer, asks its document for one kind of work when the timer fires, and arms
 * the next. Ticks do no work while the dispatcher is suspended, the document cannot run or a modal
 * window is up. The recording document notes the requests and their times, and the lists of both
 * are what the tests compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/background/KlxDispatcher.h"
#include "tests/app/background/FakeDispatcherClock.h"

namespace weft {
namespace {

// Records what its dispatchers ask of it, with the clock's time; queued blocks wait in a list.
class RecordingDocument : public DispatchedDocument {
public:
    explicit RecordingDocument(test::FakeDispatcherClock const& clock) : clock_(clock) {}
    bool isRunnable() const override { return runnable; }
    Hypertext* hypertext() const override { return nullptr; }
    void dispatch(std::function<void()> block) override {
        calls.push_back("dispatch");
        queued.push_back(std::move(block));
    }
    void updateAgents() override {
        record("agents");
        if (onAgents) onAgents();
    }
    void updateRules() override { record("rules"); }
    void updateEdicts() override { record("edicts"); }
    void checkErrors() override { calls.push_back("errors"); }
    void runQueued() {
        // Taking the list out first leaves it empty, so a block that queues another while running
        // adds to a fresh list and does not disturb this loop.
        auto blocks = std::move(queued);
        for (auto& block : blocks) block();
    }

    bool runnable = true;
    std::function<void()> onAgents;
    std::vector<std::string> calls;
    std::vector<double> times;
    std::vector<std::function<void()>> queued;

private:
    void record(std::string what) {
        // Agents, rules and edicts get a time as well as a name. Dispatches and error checks are
        // noted by name alone, so the two lists do not line up where those occur.
        calls.push_back(std::move(what));
        times.push_back(clock_.now());
    }
    test::FakeDispatcherClock const& clock_;
};

class Dispatchers : public ::testing::Test {
protected:
    template <class Kind>
    std::shared_ptr<Kind> Make(double interval) {
        // The same object is passed twice: once as the source of timers, once as the program's
        // activity.
        return KlxDispatcher::Make<Kind>(interval, document, clock, clock);
    }

    std::shared_ptr<test::FakeDispatcherClock> clock = std::make_shared<test::FakeDispatcherClock>();
    std::shared_ptr<RecordingDocument> document = std::make_shared<RecordingDocument>(*clock);
};

TEST_F(Dispatchers, TheIntervalAfterATickStretchesFiveFoldInTheBackgroundUpTo300Seconds) {
    struct Case {
        double interval;
        bool active;
        double next;
    };
    // The limit applies to the interval before stretching, not to the result: 300 becomes 1500,
    // while 300.5 and 3600 stay as they are.
    Case const cases[] = {
        {1, true, 1},        {1, false, 5},      {5, true, 5},          {5, false, 25},
        {3600, false, 3600}, {300, false, 1500}, {300.5, false, 300.5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << (c.active ? " active" : " inactive"));
        // A new clock and document for each case, so timers and the last interval of the case
        // before cannot leak in.
        clock = std::make_shared<test::FakeDispatcherClock>();
        document = std::make_shared<RecordingDocument>(*clock);
        clock->active = c.active;
        auto dispatcher = Make<KlxAgentDispatcher>(c.interval);
        EXPECT_EQ(clock->lastInterval, c.interval);  // the first tick never stretches
        clock->advance(c.interval);
        EXPECT_EQ(clock->lastInterval, c.next);
    }
}

TEST_F(Dispatchers, BackInFrontTheIntervalReturnsToNormalAfterTheNextTick) {
    clock->active = false;
    auto agents = Make<KlxAgentDispatcher>(1);
    clock->advance(6);
    clock->active = true;
    clock->advance(6);
    // Ticks at 1 and 6 each arm a stretched wait of five seconds. The one ending at 11 was armed
    // while in the background and is kept; the tick at 11 then arms a normal second, giving 12.
    EXPECT_EQ(document->times, (std::vector<double>{1, 6, 11, 12}));
}

TEST_F(Dispatchers, EachKindAsksItsDocumentForItsOwnWork) {
    auto agents = Make<KlxAgentDispatcher>(1);
    auto rules = Make<KlxRuleDispatcher>(1);
    auto edicts = Make<KlxEdictDispatcher>(3600);
    auto errors = Make<KlxErrorDispatcher>(5);
    auto simplenote = Make<KlxSimplenoteDispatcher>(1);
    clock->advance(1);
    EXPECT_EQ(document->calls, (std::vector<std::string>{"agents", "rules"}));  // the service is off
    document->calls.clear();
    // Agents and rules go on asking each second, so from here the calls are counted by name
    // instead of compared as a list.
    auto count = [this](std::string const& call) {
        return std::count(document->calls.begin(), document->calls.end(), call);
    };
    clock->advance(4);
    // The error checks are queued from a block the error dispatcher queued itself.
    EXPECT_EQ(count("dispatch"), 1);
    EXPECT_EQ(count("errors"), 0);
    document->runQueued();
    EXPECT_EQ(count("errors"), 1);
    // One, four and 3595 seconds add up to 3600, the first edict tick.
    clock->advance(3595);
    EXPECT_EQ(count("edicts"), 1);
}

TEST_F(Dispatchers, ASuspendedDispatcherKeepsTickingAndWorksAtTheFirstTickAfterResuming) {
    auto agents = Make<KlxAgentDispatcher>(1);
    agents->setSuspended(true);
    clock->advance(3.5);
    EXPECT_TRUE(document->calls.empty());
    // The ticks at 1, 2 and 3 passed without work yet still armed the next, so resuming needs no
    // new timer: half a second later the tick at 4 works.
    EXPECT_TRUE(agents->armed());
    agents->setSuspended(false);
    clock->advance(0.5);
    EXPECT_EQ(document->times, (std::vector<double>{4}));
}

TEST_F(Dispatchers, NoTickWorksForADocumentThatCannotRunOrIsGoneOrWhileAModalWindowIsUp) {
    auto agents = Make<KlxAgentDispatcher>(1);
    document->runnable = false;
    clock->advance(1);
    document->runnable = true;
    clock->modal = true;
    clock->advance(1);
    clock->modal = false;
    clock->advance(1);
    // The tick at 1 met a document that could not run and the one at 2 a modal window, so 3 is the
    // first that works.
    EXPECT_EQ(document->times, (std::vector<double>{3}));
    // Drops the fixture's reference. The tick that follows finds no document and still arms
    // another.
    document.reset();
    clock->advance(1);
    EXPECT_TRUE(agents->armed());
}

TEST_F(Dispatchers, AfterClearNoFormerTimerFires) {
    KlxDispatcherList list;
    list.add(Make<KlxAgentDispatcher>(1));
    list.add(Make<KlxRuleDispatcher>(1));
    list.add(Make<KlxEdictDispatcher>(3600));
    EXPECT_EQ(list.count(), 3u);
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(clock->live(), 0u);
    // Two full edict intervals, so even the slowest of the former timers would have had time to
    // fire.
    clock->advance(7200);
    EXPECT_TRUE(document->calls.empty());
}

TEST_F(Dispatchers, ADispatcherCancelledByItsOwnWorkArmsNoFurtherTick) {
    KlxDispatcherList list;
    list.add(Make<KlxAgentDispatcher>(1));
    // Clears the list from inside the agents' own tick. Arming comes after the work, so the
    // dispatcher has to notice that it was cancelled meanwhile.
    document->onAgents = [&list] { list.clear(); };
    clock->advance(5);
    EXPECT_EQ(document->times, (std::vector<double>{1}));
    EXPECT_EQ(clock->live(), 0u);
}

}  // namespace
}  // namespace weft

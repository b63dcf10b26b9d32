/*
 * Checks which calls a placard makes on its window, and in which order. RecordingWindow writes
 * each call as a line into a log owned by the test, and the tests compare that log after creating,
 * bumping, hiding or destroying a placard. One test does this from another thread, where showing
 * and closing wait for the main loop, and another covers the installable maker behind Create.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/xml/CPlacard.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// A window that records what it is told.
class RecordingWindow : public CPlacard::Window {
public:
    // Keeps a reference, so the log must outlive the window and the placard that owns it.
    explicit RecordingWindow(std::vector<std::string>& log) : log_(log) {}
    void showWindow() override { log_.push_back("show"); }
    void close() override { log_.push_back("close"); }
    void setTitle(std::string const& title) override { log_.push_back("title " + title); }
    void setSubtitle(std::string const& subtitle) override { log_.push_back("subtitle " + subtitle); }
    // Numbers are cut to whole ones to keep the lines short: 10.0 is logged as "max 10".
    void setMinimum(float minimum) override { log_.push_back("min " + std::to_string(int(minimum))); }
    void setMaximum(float maximum) override { log_.push_back("max " + std::to_string(int(maximum))); }
    void setValue(float value) override { log_.push_back("value " + std::to_string(int(value))); }
    void displayIfNeeded() override { log_.push_back("display"); }

private:
    std::vector<std::string>& log_;
};

TEST(Placard, MadeAndDeletedAtOnceItShowsAndClosesOnce) {
    std::vector<std::string> log;
    std::make_unique<CPlacard>("Loading...", std::make_unique<RecordingWindow>(log)).reset();
    EXPECT_EQ(log, (std::vector<std::string>{"title Loading...", "show", "close"}));
}

// Work off the main thread does not wait for its placard's window: made and let go there while
// the main thread waits for that very work, the placard shows and closes once the main loop runs.
TEST(Placard, MadeOffTheMainThreadWhileItWaitsItShowsAndClosesOnceTheLoopRuns) {
    std::vector<std::string> log;
    // The join holds up the main thread, so nothing queued for its loop can run before the first
    // check and only the title has been logged.
    std::thread([&log] {
        std::make_unique<CPlacard>("Loading...", std::make_unique<RecordingWindow>(log)).reset();
    }).join();
    EXPECT_EQ(log, (std::vector<std::string>{"title Loading..."}));
    // Runs the loop until the log has its three lines, or gives up after five seconds so that a
    // lost call fails the test instead of hanging it.
    test::PumpMainLoopUntil([&log] { return log.size() == 3; }, std::chrono::seconds(5));
    EXPECT_EQ(log, (std::vector<std::string>{"title Loading...", "show", "close"}));
}

TEST(Placard, BumpsAddToTheValueWithinTheRangeAndASecondHideDoesNothing) {
    std::vector<std::string> log;
    CPlacard placard("Reading XML...", std::make_unique<RecordingWindow>(log));
    EXPECT_EQ(placard.maximum(), 100);
    placard.SetRange(0, 10);
    for (int i = 0; i < 3; ++i) placard.Bump(1);
    placard.Subtitle("notes");
    EXPECT_EQ(placard.value(), 3);
    // The first call logs "close" and the second must add nothing, since the expected log ends
    // with a single "close".
    placard.Hide();
    placard.Hide();
    EXPECT_TRUE(placard.hidden());
    EXPECT_EQ(log, (std::vector<std::string>{"title Reading XML...", "show", "min 0", "max 10", "value 1",
                                             "value 2", "value 3", "subtitle notes", "close"}));
}

TEST(Placard, WithoutAMakerNoneIsMadeAndTheInstalledOneMakesEach) {
    EXPECT_EQ(CPlacard::Create("Loading..."), nullptr);
    std::vector<std::string> log;
    CPlacard::SetMaker([&log](std::string const& title) {
        return std::make_unique<CPlacard>(title, std::make_unique<RecordingWindow>(log));
    });
    // The placard is a temporary that dies at the end of this statement, so by the count below its
    // title, show and close have been logged.
    EXPECT_EQ(CPlacard::Create("Loading...")->title(), "Loading...");
    // The maker is shared by the whole program and refers to this test's log, so it has to be
    // removed before the log goes.
    CPlacard::SetMaker(nullptr);
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace weft

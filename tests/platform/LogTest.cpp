/*
 * Checks that log lines reach a LogCapture with their level and text intact. Each test creates a
 * capture, logs through Log or straight through GLib, then reads the lines back with Lines or
 * Contains. The capture must exist before the logging, since it gathers lines only while it lives.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/Log.h"
#include "tests/support/TestSupport.h"

namespace weft::platform {
namespace {

using test::LogCapture;

TEST(Log, WritesEachLevelUnderTheProgramsDomain) {
    const LogLevel levels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error};
    LogCapture capture;
    for (LogLevel level : levels) Log(level, "OnAgentQueueSync timed out");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), std::size(levels));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, levels[i]);
        EXPECT_EQ(lines[i].message, "OnAgentQueueSync timed out");
    }
}

TEST(Log, CaptureTakesLinesFromOtherThreadsAndNotOtherDomains) {
    LogCapture capture;
    std::thread worker([] { Log(LogLevel::Warning, "Invalid elder moving Garden"); });
    worker.join();
    // A length of -1 tells GLib that the field's value is a NUL-terminated string.
    const GLogField fields[] = {{"GLIB_DOMAIN", "SomeLibrary", -1}, {"MESSAGE", "not ours", -1}};
    g_log_structured_array(G_LOG_LEVEL_DEBUG, fields, G_N_ELEMENTS(fields));
    EXPECT_TRUE(capture.Contains("Invalid elder moving Garden"));
    EXPECT_FALSE(capture.Contains("not ours"));
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Log, TheInnermostCaptureTakesTheLines) {
    LogCapture outer;
    {
        LogCapture inner;
        Log(LogLevel::Info, "inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    Log(LogLevel::Info, "outer");
    // A count of one also shows that the inner line was not passed on to the outer capture.
    EXPECT_EQ(outer.Lines().size(), 1u);
    EXPECT_TRUE(outer.Contains("outer"));
}

TEST(Log, MessagesAreKeptWhole) {
    LogCapture capture;
    const std::string text = "bad style (12) \xC3\xA9 with 100% and %s";
    // The view ends after 14 characters, inside a longer string with no NUL there, so logging must
    // respect its length rather than read on.
    Log(LogLevel::Warning, std::string_view(text).substr(0, 14));
    Log(LogLevel::Warning, text);
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "bad style (12)");
    EXPECT_EQ(lines[1].message, text);
}

}  // namespace
}  // namespace weft::platform

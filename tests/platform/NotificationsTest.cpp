/*
 * Checks that posted notifications reach the observers of their name, and that an observer stops
 * hearing them once its Observation is reset. Observers run during Post, so the single-threaded
 * tests can read their results as soon as it returns. The last test posts from a second thread to
 * check the promise Reset makes across threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Notifications.h"

namespace weft::platform {
namespace {

Notification Named(std::string name, std::string text = {}) {
    Notification notice{std::move(name), {}};
    notice.info["name"] = std::move(text);
    // Braces with std::int64_t fix the stored type exactly; a plain int literal could select
    // another kind of value.
    notice.info["number"] = std::int64_t{7};
    return notice;
}

TEST(Notifications, ObserversHearTheirNameInOrderUntilReset) {
    NotificationCenter center;
    std::vector<std::string> heard;
    Observation first =
        center.Observe("a", [&](Notification const& n) { heard.push_back("1" + n.Text("name")); });
    Observation second =
        center.Observe("a", [&](Notification const& n) { heard.push_back("2" + n.Text("name")); });
    Observation other = center.Observe("b", [&](Notification const&) { heard.push_back("b"); });
    center.Post(Named("a", "x"));
    first.Reset();
    center.Post(Named("a", "y"));
    // The first post reaches both observers of \"a\" in the order they registered, giving 1x and
    // 2x. After the first is reset, the second post adds only 2y.
    EXPECT_EQ(heard, (std::vector<std::string>{"1x", "2x", "2y"}));
}

TEST(Notifications, ValuesOfTheWrongKindReadAsEmpty) {
    Notification notice = Named("a", "text");
    EXPECT_EQ(notice.Number("number"), 7);
    EXPECT_EQ(notice.Number("name"), 0);
    EXPECT_EQ(notice.Text("number"), "");
    EXPECT_EQ(notice.Text("missing"), "");
}

TEST(Notifications, AThrowingObserverDoesNotSilenceTheOthers) {
    NotificationCenter center;
    int heard = 0;
    Observation bad = center.Observe("a", [](Notification const&) { throw std::runtime_error("observer"); });
    Observation good = center.Observe("a", [&](Notification const&) { ++heard; });
    // The exception must not leave Post either, or it would end the test here.
    center.Post(Named("a"));
    EXPECT_EQ(heard, 1);
}

TEST(Notifications, AnObserverMayRemoveItself) {
    NotificationCenter center;
    int heard = 0;
    Observation once;
    // The handler refers to the variable being assigned, which is sound because nothing is posted
    // until the assignment is done. Reset is then called from inside the handler, so it must not
    // wait for that same call to end.
    once = center.Observe("a", [&](Notification const&) {
        ++heard;
        once.Reset();
    });
    center.Post(Named("a"));
    center.Post(Named("a"));
    EXPECT_EQ(heard, 1);
}

// Posts run on a worker while the main thread removes the observer: after Reset returns
// the observer must never run, whatever the interleaving.
TEST(Notifications, NoCallArrivesAfterReset) {
    NotificationCenter center;
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> removed{false};
        std::atomic<int> late{0};
        std::atomic<int> calls{0};
        Observation observation = center.Observe("a", [&](Notification const&) {
            ++calls;
            if (removed) ++late;
        });
        std::atomic<bool> stop{false};
        std::thread poster([&] {
            while (!stop) center.Post(Named("a"));
        });
        while (calls == 0) std::this_thread::yield();
        // At least one call has been made by now and the poster is still looping, so Reset may
        // well meet a call in progress.
        observation.Reset();
        // Set only after Reset has returned. An observer call that sees the flag was therefore
        // still running after the removal, and counts as late.
        removed = true;
        stop = true;
        poster.join();
        EXPECT_EQ(late, 0);
    }
}

}  // namespace
}  // namespace weft::platform

/*
 * Checks that aborting a fetch from another thread ends the running transfer and makes later ones
 * with the same abort fail too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "model/web/URLFetch.h"
#include "tests/model/web/LoopbackServer.h"

namespace weft {
namespace {

using namespace std::chrono_literals;

TEST(URLFetch, AnAbortEndsARunningTransferAtOnceAndEveryLaterOne) {
    test::StallingServer server;
    FetchAbort abort;
    FetchedPage page;
    // The fetch holds a copy, yet aborting the original stops it: copies share one state, while a
    // freshly made FetchAbort starts unaborted.
    std::thread fetcher([&, copy = abort] { page = FetchURL(server.URL(), 60, 1000, copy); });
    ASSERT_TRUE(server.Stalled().WaitFor(30s));
    abort.Abort();
    fetcher.join();  // without the abort, the server's "late" answer after ten seconds
    EXPECT_FALSE(page.ok);
    EXPECT_EQ(page.error, "The fetch was aborted");
    EXPECT_EQ(page.body, "");

    FetchedPage later = FetchURL(server.URL(), 60, 1000, abort);
    EXPECT_FALSE(later.ok);
    EXPECT_EQ(later.error, "The fetch was aborted");
    EXPECT_FALSE(FetchAbort().Aborted());
}

}  // namespace
}  // namespace weft

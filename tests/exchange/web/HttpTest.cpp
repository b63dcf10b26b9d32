/*
 * Checks how web addresses are built and how requests are sent. The URL tests work on text alone:
 * adding pairs, escaping values and quoting. The Internet tests send real requests to a loopback
 * server and compare the returned text with the status, the error and the requests that arrived.
 * They depend on a process-wide switch that permits plain http to loopback, which the fixture
 * turns on and off around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exchange/web/KlxInternet.h"
#include "exchange/web/URL.h"
#include "tests/model/web/LoopbackServer.h"

namespace weft {
namespace {

TEST(URLs, TheQueryFollowsTheBaseInTheOrderAdded) {
    URL bare("https://b.example/x");
    // With no pairs added there is no question mark either.
    EXPECT_EQ(bare.URLWithQuery(), "https://b.example/x");
    URL url("https://b.example/x");
    url.Add("auth", "x");
    url.Add("email", "y");
    url.Add("length", 100);
    url.Add("offset", -3);
    EXPECT_EQ(url.URLWithQuery(), "https://b.example/x?auth=x&email=y&length=100&offset=-3");
}

// An address, a token or a key goes as it is; what would end or change a pair is encoded.
TEST(URLs, OnlyTheBytesThatWouldBreakAValueAreEncoded) {
    struct Case {
        std::string text;
        std::string escaped;
    } const cases[] = {
        {"me@x.org", "me@x.org"},     {"a&b@x.org", "a%26b@x.org"}, {"k=1+2", "k%3D1%2B2"},
        {"50% #1", "50%25%20%231"},   {"tab\there", "tab%09here"},  {"\xC3\xA9", "%C3%A9"},
        {"AbC-_.~!/:", "AbC-_.~!/:"},
    };
    for (Case const& c : cases) EXPECT_EQ(URL::Escaped(c.text), c.escaped) << c.text;
}

TEST(URLs, QuotedPutsABackslashBeforeEachQuote) {
    URL url("https://b.example");
    EXPECT_EQ(url.Quoted("a\"b"), "\"a\\\"b\"");
    EXPECT_EQ(url.Quoted(""), "\"\"");
}

class Internet : public ::testing::Test {
protected:
    Internet() { KlxInternet::AllowLoopbackHttp(true); }
    ~Internet() override { KlxInternet::AllowLoopbackHttp(false); }

    // Pages are keyed by method and path, and the query is not part of the key: the post to
    // "/echo?auth=t" finds "POST /echo".
    test::LoopbackServer server{
        {{"GET /missing", {404, "text/plain", "gone"}}, {"POST /echo", {201, "text/plain", "made"}}}};
};

TEST_F(Internet, AnErrorPageComesBackWithItsStatus) {
    auto internet = std::make_shared<KlxInternet>();
    URL url(server.URL("/missing"), internet);
    EXPECT_EQ(url.Get(5), "gone");
    ASSERT_TRUE(internet->GetResponse());
    EXPECT_EQ(internet->GetResponse()->status, 404);
    // A 404 is still a completed exchange, so there is a response and no error.
    EXPECT_EQ(internet->Error(), "");
}

TEST_F(Internet, APostSendsItsBodyAndQuery) {
    auto internet = std::make_shared<KlxInternet>();
    URL url(server.URL("/echo"), internet);
    url.Add("auth", "t");
    EXPECT_EQ(url.Post("line one\r\nline two", 5), "made");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/echo?auth=t");
    EXPECT_EQ(requests[0].body, "line one\r\nline two");
    EXPECT_EQ(internet->GetResponse()->status, 201);
}

TEST_F(Internet, AnUnreachableAddressGivesNothingAndAnError) {
    // Opening a listener and closing it again gives a port number on which nothing is listening,
    // so the connection fails without any outside host.
    int port = 0;
    int listener = test::OpenLoopbackListener(port);
    close(listener);
    auto internet = std::make_shared<KlxInternet>();
    URL url("http://127.0.0.1:" + std::to_string(port) + "/", internet);
    EXPECT_EQ(url.Get(5), "");
    EXPECT_FALSE(internet->GetResponse());
    EXPECT_NE(internet->Error(), "");
}

// Plain http reaches loopback servers only, and only while tests allow it; nothing else
// leaves the machine unencrypted.
TEST_F(Internet, PlainHttpIsRefusedOffLoopbackAndOutsideTests) {
    auto internet = std::make_shared<KlxInternet>();
    // The first address belongs to a range reserved for documentation. The second shows that
    // loopback alone is not enough when the scheme is not http.
    for (std::string address : {"http://192.0.2.1/x", "ftp://127.0.0.1/x", "file:///etc/passwd"}) {
        EXPECT_EQ(internet->Send("GET", address, "", 5), "") << address;
        EXPECT_NE(internet->Error().find("https"), std::string::npos) << address;
    }
    // The same kind of address the other tests reach is refused once the switch is off. The empty
    // request list confirms that the refusal came before anything was sent.
    KlxInternet::AllowLoopbackHttp(false);
    EXPECT_EQ(internet->Send("GET", server.URL("/missing"), "", 5), "");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Internet, AnAbortedNetworkSendsNothingMore) {
    auto internet = std::make_shared<KlxInternet>();
    // Aborting comes before the first send, so it must hold for later requests and not just for
    // one in progress.
    internet->Abort();
    EXPECT_EQ(internet->Send("GET", server.URL("/missing"), "", 5), "");
    EXPECT_NE(internet->Error(), "");
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace weft

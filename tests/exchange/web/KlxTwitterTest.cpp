/*
 * Checks the request signature against a known result, then posts through a loopback server that
 * recomputes the signature of each request it gets. The keyring holds consumer and token secrets
 * for two accounts; a post names an account, and the server finds the matching secret again
 * through the token in the header. Posting finishes in the background, so the tests wait for it
 * before they read the result or the server's requests. The keyring, the answer status and the
 * preferences are the state shared by client and server.
 */
#include <gtest/gtest.h>

#include <map>

#include "exchange/web/KlxTwitter.h"
#include "language/Language.h"
#include "model/expressions/Action.h"
#include "tests/exchange/web/FakeNoteService.h"
#include "tests/exchange/web/WebServiceFixture.h"

namespace weft {
namespace {

using Page = test::LoopbackServer::Page;

// The service's own worked example of a signed status update.
TEST(OAuthSignature, MatchesTheWorkedExample) {
    KlxTwitter::Parameters parameters = {
        {"status", "Hello Ladies + Gentlemen, a signed OAuth request!"},
        {"include_entities", "true"},
        {"oauth_consumer_key", "xvz1evFS4wEEPTGEFPHBog"},
        {"oauth_nonce", "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "1318622958"},
        {"oauth_token", "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd"},
        {"oauth_version", "1.0"}};
    // The parameters go in unencoded and unsorted, with status first, so percent-encoding and the
    // ordering that OAuth demands are left to Signature.
    EXPECT_EQ(KlxTwitter::Signature("POST", "https://api.twitter.com/1.1/statuses/update.json", parameters,
                                    "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
                                    "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE"),
              "hCtSmYh+iHYCEqBWrE7C7hYmtUk=");
}

// The OAuth fields of an Authorization header, percent-decoded.
std::map<std::string, std::string> OAuthFields(std::string const& head) {
    std::map<std::string, std::string> fields;
    std::size_t start = head.find("Authorization: OAuth ");
    if (start == std::string::npos) return fields;
    // The prefix searched for is 21 characters long. The second argument of substr is a length, so
    // the start and those 21 are taken off the position of the line's end.
    std::string line = head.substr(start + 21, head.find("\r\n", start) - start - 21);
    std::size_t at = 0;
    while (at < line.size()) {
        // Takes one name="value" pair per round. In a="1%2B", b="2" the first round finds equals
        // at 1 and close at 7, passes a=1%2B on for decoding to 1+, and moves to the b at 10.
        // After the last pair the position becomes npos, which ends the loop.
        std::size_t equals = line.find("=\"", at);
        // When equals is npos, adding 2 wraps round to 1, a harmless place to search from, because
        // the next line then leaves the loop.
        std::size_t close = line.find('"', equals + 2);
        if (equals == std::string::npos || close == std::string::npos) break;
        std::string pair = line.substr(at, equals - at) + "=" + line.substr(equals + 2, close - equals - 2);
        // Merging keeps an entry that is already there, so the first of two fields with the same
        // name wins.
        fields.merge(test::FormPairs(pair));
        at = line.find_first_not_of(", ", close + 1);
    }
    return fields;
}

class Posting : public test::WebServiceTest {
protected:
    Posting() {
        for (auto [account, secret] : {std::pair{"ann", "A"}, std::pair{"bob", "B"}}) {
            keyring->Store("TwitterConsumerKey", account, "consumer");
            keyring->Store("TwitterConsumerSecret", account, "consumer secret");
            // Answer relies on this form: it cuts the six characters of the prefix off the token
            // to get the account.
            keyring->Store("TwitterToken", account, std::string("token-") + account);
            keyring->Store("TwitterTokenSecret", account, std::string("secret ") + secret);
        }
        Prefs::Get().SetString("TwitterAccounts", "ann bob");
        Prefs::Get().SetString("TwitterServer", server.URL(""));
    }

    // Answers 401 unless the request is signed with the secrets of its token's account.
    Page Answer(test::LoopbackRequest const& request) const {
        auto fields = OAuthFields(request.head);
        // For token-ann this looks up the secret of ann; an account without a stored secret is
        // answered with 401 below.
        auto secret = keyring->Lookup("TwitterTokenSecret", fields["oauth_token"].substr(6));
        if (request.method != "POST" || request.path != KlxTwitter::kPath || !secret)
            return Page{401, "text/plain", "unsigned"};
        // The signature covers the header fields except the signature itself, together with the
        // form fields of the body, so both are gathered before it is recomputed.
        KlxTwitter::Parameters signed_;
        for (auto const& [name, value] : fields)
            if (name != "oauth_signature") signed_.emplace_back(name, value);
        for (auto const& [name, value] : test::FormPairs(request.body)) signed_.emplace_back(name, value);
        std::string expected =
            KlxTwitter::Signature("POST", server.URL(KlxTwitter::kPath), signed_, "consumer secret", *secret);
        if (fields["oauth_signature"] != expected) return Page{401, "text/plain", "bad signature"};
        // A request gets this far only with a matching signature, so a result other than 401 also
        // shows that the signing worked.
        return Page{status, "application/json", "{}"};
    }

    // Declared before the server and the client, the keyring and the status are built first and
    // destroyed last, so they outlive the handler that reads them.
    std::shared_ptr<test::FakeKeyring> keyring = std::make_shared<test::FakeKeyring>();
    int status = 200;
    test::LoopbackServer server{[this](test::LoopbackRequest const& request) { return Answer(request); }};
    KlxTwitter twitter{keyring};
};

TEST_F(Posting, TheNamedAccountPostsTheStatusSigned) {
    // The empty return value says nothing of the outcome, which appears in Result after the wait.
    // The text holds a space, an ampersand, a plus and a percent sign, each of which changes in a
    // form if left unencoded.
    EXPECT_EQ(twitter.Post("ann", "Tea at 5 & cake + 50% off"), "");
    twitter.WaitUntilAllFinished();
    EXPECT_EQ(twitter.Result(), "OK");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(test::FormPairs(server.Requests()[0].body)["status"], "Tea at 5 & cake + 50% off");
    EXPECT_EQ(OAuthFields(server.Requests()[0].head)["oauth_token"], "token-ann");

    twitter.Post("bob", "Hello");
    twitter.WaitUntilAllFinished();
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(OAuthFields(server.Requests()[1].head)["oauth_token"], "token-bob");
    EXPECT_EQ(twitter.Result(), "OK");
}

TEST_F(Posting, AnAccountThatIsNotSetUpPostsNothing) {
    // An empty secret counts as missing, so bob joins the unknown account and the empty name as a
    // case that sends nothing.
    keyring->Store("TwitterTokenSecret", "bob", "");
    for (char const* account : {"carol", "", "bob"}) twitter.Post(account, "Hello");
    twitter.WaitUntilAllFinished();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(twitter.Result(), "");
}

TEST_F(Posting, ARefusalGivesTheStatusInTheResult) {
    status = 403;
    twitter.Post("ann", "Hello");
    twitter.WaitUntilAllFinished();
    EXPECT_EQ(twitter.Result(), "Error: Twitter status 403");
    // Without a server address the second post must not go out, so the request count stays at 1.
    Prefs::Get().SetString("TwitterServer", "");
    twitter.Post("ann", "Hello");
    twitter.WaitUntilAllFinished();
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(Posting, OnlyATrustedDocumentPostsThroughTheLanguage) {
    InstallLanguage();
    StatusPoster::Install(&twitter);
    document->SetTrusted(false);
    Action::Evaluate(note, "twitter(\"ann\", \"Hello\")");
    // The wait matters here too: a post wrongly queued by the untrusted document would reach the
    // server before the check.
    twitter.WaitUntilAllFinished();
    EXPECT_TRUE(server.Requests().empty());
    document->SetTrusted(true);
    Action::Evaluate(note, "twitter(\"ann\", \"Hello\")");
    twitter.WaitUntilAllFinished();
    // The installed poster is a plain pointer to a fixture member, so it has to be withdrawn
    // before the fixture is destroyed.
    StatusPoster::Install(nullptr);
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace weft

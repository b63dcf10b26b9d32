/*
 * Runs network updates on notes and checks which of geocoding, reference import and page fetching
 * take place. A loopback server counts the web requests, a recording provider notes the references
 * asked for, and the LastFetched attribute shows whether a fetch was started. The last part checks
 * the latest-version request, whose outcome is kept in the preferences. Provider, refresh hook and
 * last version seen are global, so they are put back after use.
 */
#include <gtest/gtest.h>

#include "exchange/readers/Ref.h"
#include "exchange/web/NodeNetworkUpdate.h"
#include "model/nodes/NodeMaker.h"
#include "model/web/NetworkRefresh.h"
#include "tests/exchange/web/WebServiceFixture.h"

namespace weft {
namespace {

using namespace std::chrono_literals;
using Page = test::LoopbackServer::Page;

// Stands in for a reference source: it records each id it is asked for and finds nothing, so an
// import leaves its trace in the list.
class AskedProvider : public ReferenceProvider {
public:
    std::string Reference(std::string const& id, bool, std::string const&) override {
        asked.push_back(id);
        return {};
    }
    std::vector<std::string> asked;
};

class NetworkUpdates : public test::WebServiceTest {
protected:
    NetworkUpdates() { Ref::InstallProvider(provider); }
    // The provider is installed globally and would otherwise still be asked by tests that follow.
    ~NetworkUpdates() override { Ref::InstallProvider(nullptr); }

    bool Fetched(Node* fetched) const { return !fetched->GetDate("LastFetched").IsNever(); }

    // Only /page.txt is a fixed page. Other paths fall through to the handler, which gives a
    // well-formed geocoding reply without a place.
    test::LoopbackServer server{
        {{"/page.txt", {200, "text/plain", "fetched"}}}, [](test::LoopbackRequest const&) {
            return Page{200, "text/xml", "<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>"};
        }};
    std::shared_ptr<AskedProvider> provider = std::make_shared<AskedProvider>();
};

TEST_F(NetworkUpdates, AnAliasOrAHiddenNoteIsNeverGeocodedImportedOrFetched) {
    Prefs::Get().SetString("GeocodeServer", server.URL(""));
    // These three settings give each kind of update a reason to run: an address to geocode, a
    // reference to import and a fetch to make.
    note->Set("Address", "10 Main St.");
    note->Set("URL", "bookends://x/1");
    note->SetBoolean("AutoFetch", true);
    Node* alias = NodeMaker(document.get()).MakeAlias(note, document->Root(), nullptr);
    ASSERT_TRUE(alias->IsAlias());
    // Forcing the update rules out the five-minute limit as the reason why nothing happens.
    NodeNetworkUpdate(alias, true).Run();
    note->Hide(true);
    NodeNetworkUpdate(note, true).Run();
    Settle();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(provider->asked.empty());
    EXPECT_FALSE(Fetched(note));

    // The same note, now visible, proves that the settings do trigger work. The single web request
    // is the geocoding; the reference goes to the provider, and the fetch shows in LastFetched.
    note->Hide(false);
    NodeNetworkUpdate(note, true).Run();
    Settle();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(provider->asked.empty());
    EXPECT_TRUE(Fetched(note));
}

TEST_F(NetworkUpdates, ANoteIsFetchedAgainOnlyFiveMinutesAfterItsLastFetchUnlessForced) {
    struct Case {
        double secondsAgo;
        bool force;
        bool fetched;
    };
    // The limit is inclusive: 299 seconds is too soon and 300 is enough. Forcing overrides it even
    // 5 seconds after the last fetch.
    for (Case const& row : {Case{200, false, false}, Case{299, false, false}, Case{300, false, true},
                            Case{200, true, true}, Case{5, true, true}}) {
        note->SetBoolean("AutoFetch", true);
        note->Set("URL", server.URL("/page.txt"));
        STime last = STime::Now().AddSeconds(-row.secondsAgo);
        note->SetTime("LastFetched", last);
        NodeNetworkUpdate(note, row.force).Run();
        // A skipped fetch leaves the stamp equal to last, while a fetch moves it to about now, at
        // least 5 seconds later in these rows, so a margin of one second tells them apart. The
        // stamp is read before Settle because it is set when the fetch starts, not when the answer
        // arrives.
        EXPECT_EQ(note->GetDate("LastFetched") > last.AddSeconds(1), row.fetched)
            << row.secondsAgo << " s, force " << row.force;
    }
    Settle();
}

TEST_F(NetworkUpdates, OnlyANoteThatAsksIsFetched) {
    struct Case {
        bool autoFetch;
        char const* url;
        char const* command;
        bool fetched;
    };
    // AutoFetch is required, and with it either an address or a command: a command alone is
    // enough, an address without AutoFetch is not.
    for (Case const& row : {Case{false, "https://example.org/", "", false}, Case{true, "", "", false},
                            Case{true, "", "$Checked=true", true}}) {
        // A new note for each row starts without a LastFetched, so an earlier row cannot influence
        // the result.
        Node* asking = Node::Create("Asking", document->Root(), nullptr, 0, 0);
        asking->SetBoolean("AutoFetch", row.autoFetch);
        asking->Set("URL", row.url);
        asking->Set("AutoFetchCommand", row.command);
        NodeNetworkUpdate(asking, false).Run();
        EXPECT_EQ(Fetched(asking), row.fetched) << row.url << " " << row.command;
    }
    Settle();
}

TEST_F(NetworkUpdates, RunGeocodesThenImportsThenFetches) {
    // Replaces the three steps with recorders, so that Run shows its order without touching the
    // network. This depends on Run calling the steps as virtual methods.
    class Recording : public NodeNetworkUpdate {
    public:
        Recording(Node* note, std::vector<std::string>& calls)
            : NodeNetworkUpdate(note, false), calls_(calls) {}
        void UpdateGeocode() override { calls_.push_back("geocode"); }
        void UpdateReferences() override { calls_.push_back("references"); }
        void UpdateAutoFetch() override { calls_.push_back("fetch"); }

    private:
        std::vector<std::string>& calls_;
    };
    std::vector<std::string> calls;
    Recording(note, calls).Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"geocode", "references", "fetch"}));
}

TEST_F(NetworkUpdates, ANoteRefreshesWhenItDoesItsWork) {
    NodeNetworkUpdate::Install();
    note->SetBoolean("AutoFetch", true);
    note->Set("URL", server.URL("/page.txt"));
    note->Do(false);
    // The hook set by Install is global, so it is taken out before the checks, where a failure
    // could not leave it behind.
    NetworkRefresh::Install(nullptr);
    EXPECT_TRUE(Fetched(note));
    Settle();
}

class VersionCheck : public test::WebServiceTest {
protected:
    VersionCheck() { Prefs::Get().SetLastVersionSeen(Version(3, 1, 2)); }
    // The last version seen is a global preference, so the default is put back for later tests.
    ~VersionCheck() override { Prefs::Get().SetLastVersionSeen(Version()); }

    // Reads the preference only after Settle, when the answer to the request has been dealt with.
    Version After(std::string const& server) {
        Prefs::Get().SetString("VersionServer", server);
        NodeNetworkUpdate(document->Root(), false).UpdateLatestVersion();
        Settle();
        return Prefs::Get().LastVersionSeen();
    }
};

TEST_F(VersionCheck, ANewerVersionRaisesTheVersionLastSeenAndNothingElseChangesIt) {
    struct Case {
        int status;
        char const* body;
        Version expected;
    };
    // The order of rows matters, since the preference is not reset between them. The rows that
    // must leave 3.1.2 alone come first: an older version, an error page with a high number,
    // markup and bytes that are not text. The row that raises it to 3.1.4 comes last.
    for (Case const& row : {Case{200, "3.1.0\n", Version(3, 1, 2)}, Case{404, "9.9.9", Version(3, 1, 2)},
                            Case{200, "<html>", Version(3, 1, 2)}, Case{200, "\xFF\xFE", Version(3, 1, 2)},
                            Case{200, "3.1.4\n", Version(3, 1, 4)}}) {
        test::LoopbackServer server{{{"/Weftwander/config/version", {row.status, "text/plain", row.body}}}};
        EXPECT_EQ(After(server.URL("/")), row.expected) << row.status << " " << row.body;
        // One request per row proves that an unchanged version comes from judging the answer and
        // not from failing to ask.
        ASSERT_EQ(server.Requests().size(), 1u);
    }
    // An unreachable server and an empty address both keep the 3.1.4 reached by the last row.
    EXPECT_EQ(After(ClosedPort()), Version(3, 1, 4));
    EXPECT_EQ(After(""), Version(3, 1, 4));
}

}  // namespace
}  // namespace weft

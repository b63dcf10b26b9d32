/*
 * Checks the address lookup that gives a note its position, from deciding whether to ask through
 * to handling the reply. Most tests go the whole way: Update sets the address, runs
 * NodeNetworkUpdate and waits, while a loopback server picks its reply by how the query ends. The
 * outcome is then read from the note's attributes, the error list and the number of requests
 * received. Other tests call Geocoder directly to check the URL, the need for a lookup or the
 * parsing, with no request sent.
 */
#include <gtest/gtest.h>

#include "exchange/web/Geocoder.h"
#include "exchange/web/NodeNetworkUpdate.h"
#include "foundation/xml/XMLReader.h"
#include "model/errors/KlxError.h"
#include "tests/exchange/web/WebServiceFixture.h"

namespace weft {
namespace {

using namespace std::chrono_literals;
using Page = test::LoopbackServer::Page;

// A full reply in which long and short names differ for the state and the country, so the tests
// can tell which one was taken.
constexpr char kFound[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<GeocodeResponse>
 <status>OK</status>
 <result>
  <type>street_address</type>
  <formatted_address>10 Main St, Springfield, IL 62701, USA</formatted_address>
  <address_component><long_name>10</long_name><short_name>10</short_name><type>street_number</type></address_component>
  <address_component><long_name>Springfield</long_name><short_name>Springfield</short_name><type>locality</type><type>political</type></address_component>
  <address_component><long_name>Sangamon County</long_name><short_name>Sangamon County</short_name><type>administrative_area_level_2</type></address_component>
  <address_component><long_name>Illinois</long_name><short_name>IL</short_name><type>administrative_area_level_1</type></address_component>
  <address_component><long_name>United States</long_name><short_name>US</short_name><type>country</type></address_component>
  <address_component><long_name>62701</long_name><short_name>62701</short_name><type>postal_code</type></address_component>
  <geometry>
   <location><lat>39.8017</lat><lng>-89.6436</lng></location>
   <location_type>ROOFTOP</location_type>
  </geometry>
 </result>
</GeocodeResponse>
)";

std::string Status(std::string const& status) {
    return "<GeocodeResponse><status>" + status + "</status></GeocodeResponse>";
}

class Geocoding : public test::WebServiceTest {
protected:
    // The server is declared further down but is already running here, since members are built
    // before the constructor's body.
    Geocoding() { Prefs::Get().SetString("GeocodeServer", server.URL("")); }

    // Runs the note's update and waits for what it brings.
    void Update(std::string const& address) {
        note->Set("Address", address);
        NodeNetworkUpdate(note, false).Run();
        Settle();
    }

    // The address is the last query parameter, so the end of the query identifies the test's case.
    // "Slow" holds back a good reply for 300 ms, which leaves time to act while the lookup is
    // pending.
    test::LoopbackServer server{[](test::LoopbackRequest const& request) {
        if (request.path != "/maps/api/geocode/xml") return Page{404, "text/plain", "not here"};
        std::string query = request.query;
        if (query.ends_with("Nowhere")) return Page{200, "text/xml", Status("ZERO_RESULTS")};
        if (query.ends_with("Busy")) return Page{200, "text/xml", Status("OVER_QUERY_LIMIT")};
        if (query.ends_with("Slow")) return Page{200, "text/xml", kFound, 300ms};
        return Page{200, "text/xml", kFound};
    }};
};

TEST_F(Geocoding, TheAddressIsSentWithLettersAndDigitsKeptAndOtherBytesEncoded) {
    struct Case {
        char const* address;
        char const* query;
    };
    // A character such as a space, full stop, '&', '=' or '#' becomes '+', so "10 Main St." ends
    // in '+' and an address cannot add parameters of its own. The two bytes of the letter ü are
    // each percent-encoded.
    for (Case const& row : {Case{"10 Main St.", "sensor=false&address=10+Main+St+"},
                            Case{"Z\xC3\xBCrich", "sensor=false&address=Z%C3%BCrich"},
                            Case{"a&b=c#d", "sensor=false&address=a+b+c+d"}}) {
        note->Set("Address", row.address);
        EXPECT_EQ(Geocoder(note).ConstructURL(), server.URL("/maps/api/geocode/xml?") + row.query)
            << row.address;
    }
    // Sends one of the addresses for real, to show that the request carries the same query that
    // ConstructURL builds.
    Update("Z\xC3\xBCrich");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].query, "sensor=false&address=Z%C3%BCrich");
}

TEST_F(Geocoding, ALookupIsNeededForANewAddressOrAPositionAtZero) {
    struct Case {
        char const* address;
        char const* geocoded;
        double latitude;
        double longitude;
        bool needed;
    };
    // An empty address or the mark "unknown" rules a lookup out. When the address equals the one
    // already looked up, it is asked again only if both coordinates are 0; one nonzero coordinate
    // is enough to count as a position. A differing or empty GeocodedAddress asks even though a
    // position is set.
    for (Case const& row :
         {Case{"", "", 0, 0, false}, Case{"10 Main St.", "unknown", 0, 0, false},
          Case{"10 Main St.", "10 Main St.", 0, 0, true}, Case{"10 Main St.", "10 Main St.", 39.8, 0, false},
          Case{"10 Main St.", "10 Main St.", 0, -89.6, false},
          Case{"10 Main St.", "9 Main St.", 39.8, -89.6, true}, Case{"10 Main St.", "", 39.8, -89.6, true}}) {
        note->Set("Address", row.address);
        note->Set("GeocodedAddress", row.geocoded);
        note->SetDouble("Latitude", row.latitude);
        note->SetDouble("Longitude", row.longitude);
        EXPECT_EQ(Geocoder::NeedsUpdate(note), row.needed)
            << row.address << " / " << row.geocoded << " at " << row.latitude << "," << row.longitude;
    }
}

TEST_F(Geocoding, AFoundAddressSetsThePositionAndTheAddressParts) {
    Update("10 Main St.");
    EXPECT_DOUBLE_EQ(note->GetDouble("Latitude"), 39.8017);
    EXPECT_DOUBLE_EQ(note->GetDouble("Longitude"), -89.6436);
    EXPECT_EQ(note->GetString("FormattedAddress"), "10 Main St, Springfield, IL 62701, USA");
    EXPECT_EQ(note->GetString("City"), "Springfield");
    // The state takes the long name, Illinois and not IL, while the country below takes the short
    // one.
    EXPECT_EQ(note->GetString("State"), "Illinois");
    EXPECT_EQ(note->GetString("District"), "Sangamon County");
    EXPECT_EQ(note->GetString("Country"), "US");
    EXPECT_EQ(note->GetString("PostalCode"), "62701");
    EXPECT_EQ(note->GetString("GeocodedAddress"), "10 Main St.");
    EXPECT_EQ(errors->Count(), 0);

    // Found once, it is not asked again until the address changes.
    NodeNetworkUpdate(note, false).Run();
    Settle();
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(Geocoding, AnAddressTheServiceCannotFindIsNeverAskedForAgain) {
    Update("Nowhere");
    EXPECT_EQ(note->GetString("GeocodedAddress"), "unknown");
    // The mark "unknown" outlasts a change of address: the request count stays at one although
    // this address is new.
    Update("Somewhere else");
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(errors->Count(), 0);
}

TEST_F(Geocoding, AnotherStatusAddsOneRecordAndChangesNothing) {
    Update("Busy");
    ASSERT_EQ(errors->Count(), 1);
    // A status other than a result or "nothing found" is reported with the address and the status
    // together. GeocodedAddress stays empty, so the address is not marked as looked up and can be
    // asked again.
    EXPECT_EQ(errors->Error(0)->Kind(), KlxError::kGeocodeBadAddress);
    EXPECT_EQ(errors->Error(0)->Argument(), "Busy (OVER_QUERY_LIMIT)");
    EXPECT_EQ(errors->GetNode(0), note);
    EXPECT_EQ(note->GetString("GeocodedAddress"), "");
    EXPECT_EQ(note->GetDouble("Latitude"), 0);
}

TEST_F(Geocoding, AFailedRequestAddsAGeocodeError) {
    // Replaces the fixture's server address, so the request itself fails. That gives
    // kGeocodeError, distinct from the kGeocodeBadAddress used when the service replies with a
    // refusal.
    Prefs::Get().SetString("GeocodeServer", ClosedPort());
    Update("10 Main St.");
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->Error(0)->Kind(), KlxError::kGeocodeError);
    EXPECT_EQ(errors->GetNode(0), note);
    EXPECT_EQ(note->GetString("GeocodedAddress"), "");
}

TEST_F(Geocoding, NothingIsSentWithoutAServiceOrForAnEmptyAddress) {
    // The first update has a service but no address, the second an address but no service. Neither
    // may reach the server, and neither may mark the note.
    Update("");
    Prefs::Get().SetString("GeocodeServer", "");
    Update("10 Main St.");
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(note->GetString("GeocodedAddress"), "");
}

TEST_F(Geocoding, ALookupUnderWayIsNotQueuedAgain) {
    note->Set("Address", "Slow");
    NodeNetworkUpdate(note, false).Run();
    // The first reply is still held back when this second run starts, so the single request shows
    // that the pending lookup was noticed. The filled GeocodedAddress shows that the first one
    // still completes.
    NodeNetworkUpdate(note, true).Run();
    Settle();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(note->GetString("GeocodedAddress"), "Slow");
}

TEST_F(Geocoding, ANoteDeletedBeforeItsReplyIsLeftAlone) {
    note->Set("Address", "Slow");
    NodeNetworkUpdate(note, false).Run();
    // The note goes while its reply is under way, so the reply must not rely on a pointer kept
    // from when it was sent. Clearing the fixture's pointer keeps later code off the deleted node.
    delete note;
    note = nullptr;
    Settle();
    EXPECT_EQ(errors->Count(), 0);
}

// Parses a reply without a request and without applying anything: the result holds the values to
// set, and the note itself is not changed by the helper.
GeocodeResult Parsed(Node* note, std::string const& reply) {
    return Geocoder(note).Parse(reply);
}

TEST_F(Geocoding, OnlyAComponentsFirstTypeChoosesItsAttribute) {
    note->Set("Address", "x");
    auto component = [](std::string const& inner) {
        return "<GeocodeResponse><status>OK</status><result><address_component>" + inner +
               "</address_component><geometry><location><lat>1</lat><lng>2</lng></location></geometry>"
               "</result></GeocodeResponse>";
    };
    struct Case {
        std::string inner;
        char const* attribute;
        char const* value;
    };
    // In the first row "political" comes first, so the "locality" after it is ignored. A country
    // sets nothing without a short name, as the third row shows; the fourth supplies one and gives
    // CH. A null attribute means that no address part is expected.
    for (Case const& row :
         {Case{"<long_name>Bern</long_name><type>political</type><type>locality</type>", nullptr, nullptr},
          Case{"<long_name>Bern</long_name><type>locality</type>", "City", "Bern"},
          Case{"<long_name>Switzerland</long_name><type>country</type>", nullptr, nullptr},
          Case{"<short_name>CH</short_name><long_name>Switzerland</long_name><type>country</type>", "Country",
               "CH"}}) {
        GeocodeResult result = Parsed(note, component(row.inner));
        // The comparison covers order and repeats: GeocodedAddress stands before and after the
        // coordinates, and the address part comes last.
        std::vector<std::pair<std::string, std::string>> expected = {
            {"GeocodedAddress", "x"}, {"Latitude", "1"}, {"Longitude", "2"}, {"GeocodedAddress", "x"}};
        if (row.attribute != nullptr) expected.emplace_back(row.attribute, row.value);
        EXPECT_EQ(result.values, expected) << row.inner;
    }
}

TEST_F(Geocoding, RepliesThatAreNotTheExpectedXMLAskForNothing) {
    note->Set("Address", "x");
    // Empty text, text that is no XML, a wrong root element, a result without a location and a
    // document cut short are among the cases. None may yield a value, not even GeocodedAddress,
    // and none counts as an error to record.
    for (std::string reply :
         {std::string(), std::string("not xml"), std::string("<Other><status>OK</status></Other>"),
          std::string("<GeocodeResponse><result/><status>OK</status></GeocodeResponse>"),
          std::string("<GeocodeResponse><status>OK</status><result><geometry/></result></GeocodeResponse>"),
          std::string("<GeocodeResponse><status>OK</status>")}) {
        GeocodeResult result = Parsed(note, reply);
        EXPECT_TRUE(result.values.empty()) << reply;
        EXPECT_FALSE(result.error) << reply;
    }
}

}  // namespace
}  // namespace weft

/*
 * Turns a note's address into coordinates and address parts through a web geocoding service. The
 * constructor copies what is needed from the note and the preferences, so Lookup can run on
 * another thread without the note: it builds the URL, sends a GET through KlxInternet and hands
 * the XML to Parse. Parse gathers attribute values or an error in a GeocodeResult, and the note
 * changes when ApplyTo is called on that. The attributes written there are the ones NeedsUpdate
 * reads to decide whether to ask again.
 */
#include "exchange/web/Geocoder.h"

#include <cstdio>

#include "exchange/web/KlxInternet.h"
#include "formats/settings/Prefs.h"
#include "foundation/text/UnicodeString.h"
#include "foundation/xml/XMLReader.h"
#include "model/document/Hypertext.h"
#include "model/errors/HypertextError.h"
#include "model/errors/KlxError.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

namespace {

constexpr char kUnknown[] = "unknown";

bool IsLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Works byte by byte on UTF-8: "5 Main St, Köln" becomes "5+Main+St++K%C3%B6ln", the comma and the
// space each giving a "+". The loop variable must stay unsigned, since a signed char would make
// the bytes of "ö" negative and send them down the "+" branch.
std::string AddressQuery(std::string const& address) {
    std::string query;
    for (unsigned char c : address) {
        if (IsLetterOrDigit(c)) {
            query += static_cast<char>(c);
        } else if (c < 0x80) {
            query += '+';
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            query += code;
        }
    }
    return query;
}

std::string TextOf(XMLItem const* element) {
    return element->TrimmedText();
}

}  // namespace

// A default-made result has no values and no error, so applying it changes nothing. The error is
// tied to the note before it joins the error list.
void GeocodeResult::ApplyTo(Node* note) const {
    if (note == nullptr) return;
    NodeFacade facade(note);
    for (auto const& [name, value] : values) facade.Set(name, value);
    if (!error) return;
    error->SetNode(note);
    HypertextError(note).Add(error);
}

Geocoder::Geocoder(Node* note) {
    NodeFacade facade(note);
    address_ = facade.GetString("Address");
    geocodedAddress_ = facade.GetString("GeocodedAddress");
    latitude_ = facade.GetDouble("Latitude");
    longitude_ = facade.GetDouble("Longitude");
    server_ = Prefs::Get().GetString("GeocodeServer");
    while (!server_.empty() && server_.back() == '/') server_.pop_back();
    // Sharing the document's abort lets a lookup end with the document's other transfers; without
    // a document the geocoder keeps its own.
    if (Hypertext* document = facade.GetHypertext()) abort_ = document->Transfers();
}

Geocoder::~Geocoder() = default;

bool Geocoder::NeedsUpdate(Node* note) {
    return Geocoder(note).NeedsUpdate();
}

bool Geocoder::NeedsUpdate() const {
    // The "unknown" mark is tested before the coordinates, because a note the service could not
    // place may still have both at 0 and would otherwise be looked up on every pass.
    if (address_.empty() || geocodedAddress_ == kUnknown) return false;
    if (latitude_ == 0 && longitude_ == 0) return true;
    return address_ != geocodedAddress_;
}

std::string Geocoder::ConstructURL() const {
    if (server_.empty()) return {};
    return server_ + "/maps/api/geocode/xml?sensor=false&address=" + AddressQuery(address_);
}

GeocodeResult Geocoder::Lookup() const {
    std::string url = ConstructURL();
    if (url.empty() || !NeedsUpdate()) return {};
    KlxInternet internet(abort_);
    internet.SetLimit(kLimit);
    std::string reply = internet.Send("GET", url, {}, kTimeout);
    // An answer with an empty body and no answer at all both give an empty string, so the response
    // decides which it was. Any HTTP status counts as an answer and goes on to Parse.
    if (!internet.GetResponse()) {
        GeocodeResult failed;
        failed.error = KlxError::GeocodeError(internet.Error());
        return failed;
    }
    return Parse(IsUTF8(reply) ? reply : std::string());
}

GeocodeResult Geocoder::Parse(std::string const& reply) const {
    GeocodeResult result;
    if (reply.empty()) return result;
    XMLReader reader;
    if (!reader.Parse(reply)) return result;
    XMLItem const* root = reader.GetRoot();
    // The status must be the root's first child; any other shape gives an empty result, which
    // leaves the note as it was.
    if (root == nullptr || !root->Is("GeocodeResponse") || root->Son() == nullptr ||
        !root->Son()->Is("status"))
        return result;
    std::string status = TextOf(root->Son());
    if (status == "ZERO_RESULTS") {
        // Stores the mark that NeedsUpdate looks for, so a fruitless address is not sent again.
        result.values.emplace_back("GeocodedAddress", kUnknown);
        return result;
    }
    if (status != "OK") {
        result.error = KlxError::GeocodeBadAddress();
        // Shows the address with the service's own word, as in "Atlantis (REQUEST_DENIED)".
        result.error->SetArgument(address_ + " (" + status + ")");
        return result;
    }
    XMLItem const* found = root->First("result");
    XMLItem const* geometry = found != nullptr ? found->First("geometry") : nullptr;
    // Takes the first child of geometry without checking its name. If any link of this chain is
    // missing, the result stays empty.
    XMLItem const* location = geometry != nullptr ? geometry->Son() : nullptr;
    if (location == nullptr) return result;
    result.values.emplace_back("GeocodedAddress", address_);
    for (XMLItem const* child : location->Children()) {
        if (child->Is("lat")) result.values.emplace_back("Latitude", TextOf(child));
        if (child->Is("lng")) result.values.emplace_back("Longitude", TextOf(child));
    }
    result.values.emplace_back("GeocodedAddress", address_);
    if (XMLItem const* formatted = found->First("formatted_address"))
        result.values.emplace_back("FormattedAddress", TextOf(formatted));
    for (XMLItem const* child : found->Children()) ExtractAddressComponent(child, result);
    return result;
}

// Adds at most one value, chosen by the component's type. A component of type "country" with
// long_name "Germany" and short_name "DE" sets Country to "DE", as its row names short_name.
void Geocoder::ExtractAddressComponent(XMLItem const* component, GeocodeResult& result) const {
    if (component == nullptr || !component->Is("address_component")) return;
    XMLItem const* type = component->First("type");
    if (type == nullptr) return;
    struct Field {
        char const* type;
        char const* attribute;
        char const* name;
    };
    static constexpr Field kFields[] = {
        {"locality", "City", "long_name"},
        {"administrative_area_level_1", "State", "long_name"},
        {"administrative_area_level_2", "District", "long_name"},
        {"country", "Country", "short_name"},
        {"postal_code", "PostalCode", "long_name"},
    };
    std::string kind = TextOf(type);
    for (Field const& field : kFields) {
        if (kind != field.type) continue;
        if (XMLItem const* name = component->First(field.name))
            result.values.emplace_back(field.attribute, TextOf(name));
        // The types in the table are distinct, so the search ends at the first match, even if the
        // component lacks the wanted name.
        return;
    }
}

}  // namespace weft

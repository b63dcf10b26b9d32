// Reads arbitrary text as a geocoding reply for a note and writes what it asks into the note.
// A reply asks either for values or for an error record, never both, and only for the
// attributes a reply may set.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "exchange/web/Geocoder.h"
#include "fuzz/ImportDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::set<std::string> const kSettable = {"GeocodedAddress",  "Latitude", "Longitude",
                                                    "FormattedAddress", "City",     "State",
                                                    "District",         "Country",  "PostalCode"};
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    weft::Node* note = weft::Node::Create("Place", document.Root(), nullptr, 0, 0);
    note->Set("Address", "10 Main St.");
    weft::GeocodeResult result =
        weft::Geocoder(note).Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (result.error && !result.values.empty()) std::abort();
    for (auto const& [name, value] : result.values)
        if (kSettable.count(name) == 0) std::abort();
    result.ApplyTo(note);
    return 0;
}

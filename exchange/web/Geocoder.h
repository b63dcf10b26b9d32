#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/web/URLFetch.h"

namespace weft {

class KlxError;
class Node;
class XMLItem;

// What one geocoding reply asks of its note: read off the main thread, written there.
struct GeocodeResult {
    // Attribute values as text, in the order the reply gives them.
    std::vector<std::pair<std::string, std::string>> values;
    // The record for the document's error list; none when there is nothing to report.
    std::shared_ptr<KlxError> error;

    // Sets the values and adds the record, tied to the note.
    void ApplyTo(Node* note) const;
};

// Looks a note's Address up with the geocoding service at the machine's "GeocodeServer"
// setting (empty: nothing is sent). The note's values are read when the geocoder is made, so
// the lookup itself, which blocks for up to kTimeout, touches no note.
class Geocoder {
public:
    static constexpr double kTimeout = 15;
    // Longer replies fail.
    static constexpr std::size_t kLimit = 1024 * 1024;

    explicit Geocoder(Node* note);
    virtual ~Geocoder();
    Geocoder(Geocoder const&) = delete;
    Geocoder& operator=(Geocoder const&) = delete;

    static bool NeedsUpdate(Node* note);
    // Not for an empty Address, nor once the service found nothing ("unknown"); always while
    // both coordinates are 0; otherwise when the Address is not the one last geocoded.
    virtual bool NeedsUpdate() const;
    // Sends the request and reads the reply; a failed request becomes a geocode error.
    virtual GeocodeResult Lookup() const;
    // The service's address for the note's Address; empty while no service is set. Letters and
    // digits go as they are, the bytes of a non-ASCII character percent-encoded, and every
    // other byte becomes "+".
    virtual std::string ConstructURL() const;
    // A reply that is not the expected XML asks for nothing.
    virtual GeocodeResult Parse(std::string const& reply) const;
    virtual void ExtractAddressComponent(XMLItem const* component, GeocodeResult& result) const;

private:
    std::string address_;
    std::string geocodedAddress_;
    double latitude_ = 0;
    double longitude_ = 0;
    std::string server_;
    FetchAbort abort_;
};

}  // namespace weft

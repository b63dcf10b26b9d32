#pragma once

#include "foundation/xml/XMLReader.h"

namespace weft {

class Colorful;

// Reads a colours file or colour scheme into its owner: every "color" element of the root
// into the owner's colour table; "default" and "mapbackgroundfill" elements as attribute
// defaults. The document settings a scheme may also hold are not kept by the model yet and
// are passed over.
class VeskaColorReader : public XMLReader {
public:
    explicit VeskaColorReader(Colorful* owner) : owner_(owner) {}

    // False without a root element or an owner; true, reading nothing, when the owner keeps no
    // colour table.
    bool Finish() override;

private:
    void DoPreferences(XMLItem const* element) const;

    Colorful* owner_;
};

}  // namespace weft

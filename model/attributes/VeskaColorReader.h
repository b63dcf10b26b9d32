#pragma once

#include "foundation/xml/XMLReader.h"

namespace weft {

class Colorful;
class ChangeableSettings;

// Reads a colours file or colour scheme into its owner: every "color" element of the root
// into the owner's colour table; the other entries into the owner's settings and attribute
// defaults.
class VeskaColorReader : public XMLReader {
public:
    explicit VeskaColorReader(Colorful* owner) : owner_(owner) {}

    // False without a root element or an owner; true, reading nothing, when the owner keeps no
    // colour table.
    bool Finish() override;

    // Applies one entry other than a colour; settings may be null, leaving them as they are.
    void DoPreferences(XMLItem const* element, ChangeableSettings* settings) const;

private:
    Colorful* owner_;
};

}  // namespace weft

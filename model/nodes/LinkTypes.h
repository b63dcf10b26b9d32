#pragma once

namespace weft {

class XMLItem;

// A document's table of link types.
class LinkTypes {
public:
    virtual ~LinkTypes() = default;
    // Reads one link type from its element of a link-types file.
    virtual void Add(XMLItem const* element) {}
};

}  // namespace weft

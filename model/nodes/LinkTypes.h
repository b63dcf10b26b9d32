#pragma once

namespace weft {

// A document's table of link types.
class LinkTypes {
public:
    virtual ~LinkTypes() = default;
};

}  // namespace weft

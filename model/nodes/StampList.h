#pragma once

namespace weft {

// A document's stamps by name.
class StampList {
public:
    virtual ~StampList() = default;
};

}  // namespace weft

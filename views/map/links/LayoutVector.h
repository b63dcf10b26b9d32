#pragma once

#include <functional>
#include <vector>

namespace weft {

class LayoutInfo;

// A plain list of layout records; the records belong to their view's layout map.
class LayoutVector : public std::vector<LayoutInfo*> {
public:
    using Block = std::function<void(LayoutInfo*)>;

    virtual ~LayoutVector() = default;
    virtual void Apply(Block const& block) const {
        for (LayoutInfo* record : *this) block(record);
    }
};

}  // namespace weft

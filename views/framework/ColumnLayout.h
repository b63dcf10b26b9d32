#pragma once

namespace weft {

// The attribute columns of an outline; the outline's policies fill it in.
class ColumnLayout {
public:
    virtual ~ColumnLayout() = default;
};

}  // namespace weft

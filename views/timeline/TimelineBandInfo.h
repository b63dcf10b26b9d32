#pragma once

#include <string>

#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class LayoutMap;

// The stripe and label of one band of a timeline, read from the band bottoms its layout
// recorded; made on the stack for one drawing or hit test.
class TimelineBandInfo {
public:
    TimelineBandInfo(int index, LayoutMap const& layout, SRect const& timeline, SFont font);
    virtual ~TimelineBandInfo() = default;

    // From 10 above the previous band's bottom to 10 above this band's bottom, reaching 500
    // right of the timeline; 0 where there is no such bottom.
    virtual SRect GetRect() const;
    // This band's entry of the band labels; empty when there are fewer entries.
    virtual std::string Label() const;
    virtual SRect LabelRect() const;
    virtual int Which() const { return index_; }

private:
    int index_;
    LayoutMap const& layout_;
    SRect timeline_;
    SFont font_;
};

}  // namespace weft

#pragma once

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutMap;
class Node;
class TimelineInfo;

// The time axis along the bottom of a timeline view: a shaded strip, the captions of the
// undated and out-of-range areas, and a tic at every step of a calendar unit chosen from the
// points per day, with labels and grid lines where a larger period starts. The x of every
// grid tic goes into the timeline record for the scribe's grid.
class KlxTimelineScale {
public:
    explicit KlxTimelineScale(LayoutMap* layout) : layout_(layout) {}
    virtual ~KlxTimelineScale() = default;

    // Nothing without a drawing context.
    virtual void Draw(Node const* container);
    virtual void DrawBackground();
    virtual void LabelBins();
    virtual void DrawTics();
    virtual PColor BottomColor() const;
    virtual PColor TopColor() const;
    // Black or white, whichever stands out on the top colour.
    virtual PColor LabelColor() const;
    virtual TimelineInfo& Timeline() const;

    DC* GetDC() const { return dc_; }
    void SetDC(DC* dc) { dc_ = dc; }
    SRect Frame() const { return frame_; }
    void SetFrame(SRect const& frame) { frame_ = frame; }
    Node const* Container() const { return container_; }
    LayoutMap* Layout() const { return layout_; }

private:
    DC* dc_ = nullptr;
    SRect frame_;
    Node const* container_ = nullptr;
    LayoutMap* layout_;
};

}  // namespace weft

#pragma once

#include "foundation/graphics/SLine.h"
#include "foundation/graphics/SPoint.h"

namespace weft {

class DC;
class Node;

// The line drawn from a dragged link's source to the pointer, with an arrowhead at the
// pointer: straight when short, otherwise a curve leaving the source vertically. Main thread.
class RubberBandLine {
public:
    static constexpr double kStraightBelow = 36;
    static constexpr double kVerticalSlope = 9999;
    static constexpr int kArrowSize = 9;

    // Point 0 of the line is at the source, point 1 at the pointer, in map view coordinates.
    void trackLinkFrom(Node* source, SLine const& line);
    void dontTrack();
    bool tracking() const { return tracking_; }
    Node* linkSource() const { return linkSource_; }
    SLine const& line() const { return line_; }

    void draw(DC* dc, SPoint const& offset);
    void draw(DC* dc);

    // The slopes the curve leaves the source and meets the pointer with.
    double startSlope() const { return -kVerticalSlope; }
    double endSlope() const;
    bool isStraight() const;
    // The arrowhead's direction, from the curve's last stretch when it is curved.
    float arrowAngle() const;

private:
    bool tracking_ = false;
    Node* linkSource_ = nullptr;
    SLine line_;
};

}  // namespace weft

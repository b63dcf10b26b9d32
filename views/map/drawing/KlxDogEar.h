#pragma once

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;

// The turned-down corner at the bottom right of a rectangular note that has text. The caller
// sets the context, the bounds, the note's colour and its text colour first.
class KlxDogEar {
public:
    bool hasDogEar(LayoutInfo const* record) const;
    void draw(LayoutInfo const* record) const;

    DC* dc() const { return dc_; }
    void setDc(DC* dc) { dc_ = dc; }
    PColor frameColor() const { return frameColor_; }
    void setFrameColor(PColor const& colour) { frameColor_ = colour; }
    PColor color() const { return color_; }
    void setColor(PColor const& colour) { color_ = colour; }
    SRect bounds() const { return bounds_; }
    void setBounds(SRect const& bounds) { bounds_ = bounds; }

    // The corner's side: a quarter of the scale, none below 3, at most 24.
    static double CornerSize(double scale);

private:
    DC* dc_ = nullptr;
    PColor frameColor_;
    PColor color_;
    SRect bounds_;
};

}  // namespace weft

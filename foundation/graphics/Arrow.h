#pragma once

#include <array>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SPolygon.h"

namespace weft {

class DC;

// The head of a link: a notched four-point head built backwards from the tip along the
// direction of the link's last segment.
class Arrow {
public:
    // direction in radians, pointing from the shaft towards the tip.
    Arrow(double direction, const SPoint& tip, int size);
    virtual ~Arrow();

    // Fills the head with the current fill colour.
    virtual void Draw(DC* dc);
    // Strokes the two barbs with the current stroke colour and pen size.
    virtual void Sketch(DC* dc);
    // Sets the angle between the shaft and each barb and rebuilds the head.
    virtual void SetTheta(double halfAngle);
    virtual void Init();

    double HalfAngle() const { return halfAngle_; }
    const SPolygon& Polygon() const { return polygon_; }
    // Tip, first barb, notch, second barb.
    SPoint HeadPoint(int i) const { return SPoint(headX_[i], headY_[i]); }

protected:
    void Prepare();
    // The midpoint of the first barb and the notch.
    SPoint BarbMiddle() const;
    // A shaded ball in the square around centre.
    static void DrawBall(DC* dc, const SPoint& centre, double radius);

    double direction_;
    double halfAngle_;
    double size_;
    SPoint tip_;
    std::array<double, 4> headX_{};
    std::array<double, 4> headY_{};
    bool prepared_ = false;
    SPolygon polygon_;
};

// A small shaded ball whose diameter runs from the tip back to the middle of the barb.
class RoundArrow : public Arrow {
public:
    using Arrow::Arrow;
    void Draw(DC* dc) override;
};

// A shaded ball centred on the tip.
class BigRoundArrow : public Arrow {
public:
    using Arrow::Arrow;
    void Draw(DC* dc) override;
};

}  // namespace weft

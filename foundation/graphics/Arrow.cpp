/*
 * Computes the four points of an arrow head from a tip, a direction and a size, then fills them,
 * strokes the two barbs or puts a shaded ball in their place. Each drawing method starts with
 * Prepare(), which runs Init() if the points are not built yet; before that, or a direct Init() or
 * SetTheta(), they are all zero. The ball variants use the points just to find a centre or radius.
 */
#include "foundation/graphics/Arrow.h"

#include <cmath>
#include <numbers>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/SRect.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

namespace {

// Small heads open wider, so they still read as arrows.
constexpr int kNarrowHeadSize = 10;
// The barbs reach further back than the notch.
constexpr double kBarbReach = 1.2;

}  // namespace

Arrow::Arrow(double direction, const SPoint& tip, int size)
    : direction_(direction),
      halfAngle_(size < kNarrowHeadSize ? std::numbers::pi / 6 : std::numbers::pi / 12),
      size_(size),
      tip_(tip) {}

Arrow::~Arrow() = default;

void Arrow::Init() {
    double x0 = tip_.x;
    double y0 = tip_.y;
    // Direction 0, tip (100, 50) and size 10 give barbs of length 12 at 15 degrees: about (88.4,
    // 53.1) and (88.4, 46.9), with the notch at (90, 50).
    double barb = kBarbReach * size_;
    headX_ = {x0, x0 - barb * std::cos(direction_ - halfAngle_), x0 - size_ * std::cos(direction_),
              x0 - barb * std::cos(direction_ + halfAngle_)};
    headY_ = {y0, y0 - barb * std::sin(direction_ - halfAngle_), y0 - size_ * std::sin(direction_),
              y0 - barb * std::sin(direction_ + halfAngle_)};
    polygon_.clear();
    for (int i = 0; i < 4; ++i) polygon_.Add(headX_[i], headY_[i]);
    prepared_ = true;
}

void Arrow::Prepare() {
    if (!prepared_) Init();
}

void Arrow::SetTheta(double halfAngle) {
    halfAngle_ = halfAngle;
    prepared_ = false;
    Init();
}

void Arrow::Draw(DC* dc) {
    Prepare();
    polygon_.Paint(dc);
}

void Arrow::Sketch(DC* dc) {
    Prepare();
    SLine::Draw(dc, HeadPoint(0), HeadPoint(1));
    SLine::Draw(dc, HeadPoint(0), HeadPoint(3));
}

SPoint Arrow::BarbMiddle() const {
    return (HeadPoint(1) + HeadPoint(2)) / 2;
}

void Arrow::DrawBall(DC* dc, const SPoint& centre, double radius) {
    SRect square(centre, centre);
    square.Inflate(radius, radius);
    StDrawingState state(dc);
    // The gradient clips only to the square, so the oval clip must already be set to keep the
    // corners unpainted.
    square.ClipOval(dc);
    Gradient::RadialForControl(dc, square);
    PColor::Black().Stroke(dc);
    square.FrameOval(dc);
}

void RoundArrow::Draw(DC* dc) {
    Prepare();
    SPoint middle = BarbMiddle();
    SPoint centre = (tip_ + middle) / 2;
    DrawBall(dc, centre, centre.DistanceTo(middle));
}

void BigRoundArrow::Draw(DC* dc) {
    Prepare();
    // Twice the radius RoundArrow gets from the same head.
    DrawBall(dc, tip_, tip_.DistanceTo(BarbMiddle()));
}

}  // namespace weft

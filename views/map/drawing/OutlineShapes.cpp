/*
 * Pairs the drawable note shapes with their geometric outlines and works out where a title fits
 * inside them. Geometry builds a new outline, owned by the caller, from the shape's current
 * rectangle and parameters. The AdjustTitleRect methods take a rectangle by reference, leave it
 * unchanged and return a reduced copy, which plain notes use as their title area. The reductions
 * are simple fractions of the size or follow the same base and tip values that form the outline.
 */
#include "foundation/graphics/SRect.h"
#include "views/map/drawing/SShape.h"
#include "views/map/drawing/Shape.h"

namespace weft {
namespace {

// Narrower by an eighth of the width on each side, then four fifths as high.
SRect Rounded(SRect r) {
    // A rectangle 80 wide and 50 high becomes 60 wide and 40 high.
    r.Inset(r.Width() / 8, 0);
    r.SetHeight(r.Height() * 0.8);
    return r;
}

}  // namespace

// The oval clips, frames and fills through the rectangle's own oval calls, without going through
// Geometry.
void OvalShape::Clip(DC* dc) {
    rect.ClipOval(dc);
}

void OvalShape::Frame(DC* dc) {
    rect.FrameOval(dc);
}

void OvalShape::Fill(DC* dc) {
    rect.PaintOval(dc);
}

std::unique_ptr<SShape> OvalShape::Geometry() const {
    return std::make_unique<SOvalShape>(rect);
}

std::unique_ptr<SShape> DiamondShape::Geometry() const {
    return std::make_unique<SDiamondShape>(rect);
}

SRect DiamondShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    // A sixth comes off each side, leaving two thirds of the width: 120 becomes 80.
    r.Inset(given.Width() / 6, 0);
    return r;
}

std::unique_ptr<SShape> TagLeftShape::Geometry() const {
    return std::make_unique<SLeftTagShape>(rect);
}

SRect TagLeftShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    // Half the depth of the tag's point is given up on the left; the text may run into the wider
    // half of the point.
    r.SetLeft(r.Left() + SLeftTagShape::Depth(given) / 2);
    return r;
}

std::unique_ptr<SShape> TagRightShape::Geometry() const {
    return std::make_unique<SRightTagShape>(rect);
}

SRect TagRightShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    // Mirrors the left tag, measuring the point with the same Depth so both tags leave equal room.
    r.SetRight(r.Right() - SLeftTagShape::Depth(given) / 2);
    return r;
}

std::unique_ptr<SShape> TagDownShape::Geometry() const {
    return std::make_unique<SDownTagShape>(rect);
}

SRect TagDownShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    // The last quarter of the height is left to the point.
    r.SetHeight(given.Height() * 0.75);
    return r;
}

std::unique_ptr<SShape> TagUpShape::Geometry() const {
    return std::make_unique<SUpTagShape>(rect);
}

SRect TagUpShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    r.SetHeight(given.Height() * 0.75);
    // The title has three quarters of the height, and moving it by the remaining quarter leaves
    // that room on the point's side.
    r.Offset(0, given.Height() / 4);
    return r;
}

std::unique_ptr<SShape> LozengeShape::Geometry() const {
    return std::make_unique<SLozengeShape>(rect);
}

SRect LozengeShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    // An eighth comes off each side, leaving three quarters of the width.
    r.Inset(given.Width() / 8, 0);
    return r;
}

std::unique_ptr<SShape> BiTagShape::Geometry() const {
    return std::make_unique<SBiTagShape>(rect);
}

std::unique_ptr<SShape> ArrowShape::Geometry() const {
    return std::make_unique<SArrowShape>(rect, base, tip, pointsRight);
}

SRect ArrowShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    double const s = 0.2 * base + 0.1;
    r.Inset(0, given.Height() * s);
    double const h = r.Height();
    if (pointsRight)
        r.SetWidth(r.Width() - h * (0.5 - s));
    else
        r.SetLeft(r.Left() + h * (0.5 - s));
    // In a short, tall arrow the head could use up the whole width or more, so the width does not
    // drop below half of the given one.
    if (r.Width() < given.Width() / 2) r.SetWidth(given.Width() / 2);
    return r;
}

std::unique_ptr<SShape> BubbleShape::Geometry() const {
    return std::make_unique<SBubbleShape>(rect, mirrored);
}

SRect BubbleShape::AdjustTitleRect(SRect const& given) {
    return Rounded(given);
}

std::unique_ptr<SShape> LeafShape::Geometry() const {
    return std::make_unique<SLeafShape>(rect, base, tip, bend, mirrored);
}

// The tip's side gives up more than the base's side, and mirroring swaps them. The second cut is
// taken from the width left by the first: at width 120 with base and tip 0.5, the left loses 5 and
// the right 115 / 8 = 14.375.
SRect LeafShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    double const W = given.Width();
    if (mirrored) {
        r.SetLeft(r.Left() + W * (1 - tip) / 4);
        r.SetRight(r.Right() - r.Width() * base / 12);
    } else {
        r.SetLeft(r.Left() + W * base / 12);
        r.SetRight(r.Right() - r.Width() * (1 - tip) / 4);
    }
    return r;
}

std::unique_ptr<SShape> LotusShape::Geometry() const {
    return std::make_unique<SLotusShape>(rect, base, tip, bend, mirrored);
}

// Mirrored, a quarter comes off the left alone. Otherwise 15% comes off the left and then 15% of
// what remains off the right, so a width of 100 leaves 72.25.
SRect LotusShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    if (mirrored) {
        r.SetLeft(r.Left() + given.Width() / 4);
    } else {
        r.SetLeft(r.Left() + 0.15 * given.Width());
        r.SetRight(r.Right() - 0.15 * r.Width());
    }
    return r;
}

std::unique_ptr<SShape> BannerShape::Geometry() const {
    return std::make_unique<SBannerShape>(rect, base, tip, bend, mirrored);
}

SRect BannerShape::AdjustTitleRect(SRect const& given) {
    SRect r = given;
    // The smaller the tip, the more height is given up: tip 1 takes nothing, while tip 0 at height
    // 40 takes 10 from top and bottom.
    r.Inset(0, (1 - tip) * given.Height() / 4);
    return r;
}

std::unique_ptr<SShape> CloudShape::Geometry() const {
    return std::make_unique<SCloudShape>(rect);
}

SRect CloudShape::AdjustTitleRect(SRect const& given) {
    return Rounded(given);
}

// The outline takes the radius held at this moment, so the radius must be set before the outline
// is asked for.
std::unique_ptr<SShape> ContainerShape::Geometry() const {
    return std::make_unique<SContainerShape>(rect, radius);
}

SRect ContainerShape::AdjustTitleRect(SRect const& given) {
    return Rounded(given);
}

std::unique_ptr<SShape> AgentShape::Geometry() const {
    return std::make_unique<SAgentShape>(rect, radius);
}

SRect AgentShape::AdjustTitleRect(SRect const& given) {
    return Rounded(given);
}

}  // namespace weft

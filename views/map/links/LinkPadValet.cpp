/*
 * Measures the gaps between two note frames once, on construction, then picks the side where a
 * link starts and the side where it ends. The two choices are made separately from the same
 * measurements. The frames are copied but the arrow size is read from the record at each call, so
 * the record must outlive this object.
 */
#include "views/map/links/LinkPadValet.h"

#include <cmath>

#include "views/map/links/LinkInfo.h"

namespace weft {

LinkPadValet::LinkPadValet(LinkInfo const& info) : info(info) {
    Initialize();
}

void LinkPadValet::Initialize() {
    sourceRect = info.sourceFrame;
    destRect = info.destFrame;
    sourceCenter = sourceRect.Center();
    destCenter = destRect.Center();
    sourceWidth = sourceRect.Width();
    sourceHeight = sourceRect.Height();
    dx = destCenter.x - sourceCenter.x;
    dy = destCenter.y - sourceCenter.y;
    absDx = std::fabs(dx);
    absDy = std::fabs(dy);
    // Two notes 100 wide with centres 130 apart have a gap of 30; overlapping notes give a
    // negative one.
    horizontalGap = absDx - sourceWidth / 2 - destRect.Width() / 2;
    verticalGap = absDy - sourceHeight / 2 - destRect.Height() / 2;
}

bool LinkPadValet::IsStackedVertically() const {
    return horizontalGap < info.arrowSize;
}

bool LinkPadValet::IsStackedHorizontally() const {
    return verticalGap < info.arrowSize;
}

LinkPadDescriptor LinkPadValet::StartingPad() const {
    double const s = info.arrowSize;
    LinkPadDescriptor pad = GoesRight() ? RightPad(sourceRect) : LeftPad(sourceRect);
    // One above the other: from the bottom or top, unless the gap is moderate.
    if (IsStackedVertically() && (verticalGap < s || verticalGap > 3 * s))
        pad = GoesDown() ? BottomPad(sourceRect) : TopPad(sourceRect);
    // Side by side but close: a side pad would meet the neighbour at once.
    if (IsStackedHorizontally() && horizontalGap < 4 * s)
        pad = GoesDown() ? BottomPad(sourceRect) : TopPad(sourceRect);
    return pad;
}

LinkPadDescriptor LinkPadValet::EndingPad() const {
    // Tested first, so notes close in both directions are entered from the side.
    if (IsStackedHorizontally()) return GoesRight() ? LeftPad(destRect) : RightPad(destRect);
    return GoesDown() ? TopPad(destRect) : BottomPad(destRect);
}

LinkPadDescriptor LinkPadValet::TopPad(SRect const& rect) const {
    return {-LinkPadDescriptor::kVertical, rect.MidTop(), LinkPadDescriptor::kTop};
}

LinkPadDescriptor LinkPadValet::BottomPad(SRect const& rect) const {
    return {LinkPadDescriptor::kVertical, rect.MidBottom(), LinkPadDescriptor::kBottom};
}

LinkPadDescriptor LinkPadValet::LeftPad(SRect const& rect) const {
    return {0.0, rect.MidLeft(), LinkPadDescriptor::kLeft};
}

LinkPadDescriptor LinkPadValet::RightPad(SRect const& rect) const {
    return {0.0, rect.MidRight(), LinkPadDescriptor::kRight};
}

}  // namespace weft

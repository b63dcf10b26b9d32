/*
 * Keeps the state of one drawn link and answers whether it shows. Questions about the link go
 * through its handle, so once the link is deleted it is not visible, its dash state reads 0 and
 * setting that state does nothing. New pads replace the straight line and drop the arrowhead made
 * for the old one.
 */
#include "views/map/links/LinkInfo.h"

#include "foundation/graphics/Arrow.h"
#include "model/links/Link.h"

namespace weft {

SPoint LinkPadDescriptor::ArrowBase() const {
    switch (side) {
        case kTop:
            return SPoint(0, -1);
        case kBottom:
            return SPoint(0, 1);
        case kRight:
            return SPoint(1, 0);
        default:
            return SPoint(-1, 0);
    }
}

LinkInfo::LinkInfo() = default;

LinkInfo::LinkInfo(Link* link) : link(link) {}

LinkInfo::~LinkInfo() = default;

// Fields are copied one by one, so a field added to the class has to be added here or clones keep
// its default.
std::unique_ptr<LinkInfo> LinkInfo::Clone() const {
    auto copy = std::make_unique<LinkInfo>();
    copy->link = link;
    copy->line = line;
    copy->sourceFrame = sourceFrame;
    copy->destFrame = destFrame;
    copy->mapScale = mapScale;
    copy->arrowSize = arrowSize;
    copy->kind = kind;
    copy->priority = priority;
    copy->labelWidth = labelWidth;
    copy->neighborhood = neighborhood;
    copy->hoverWidget = hoverWidget;
    copy->deletePressed = deletePressed;
    copy->deleteHighlighted = deleteHighlighted;
    copy->infoPressed = infoPressed;
    copy->infoHighlighted = infoHighlighted;
    copy->deleteWidgetRect = deleteWidgetRect;
    copy->infoWidgetRect = infoWidgetRect;
    return copy;
}

void LinkInfo::Set(LinkPadDescriptor const& start, LinkPadDescriptor const& end) {
    startPad = start;
    endPad = end;
    line = SLine(start.point, end.point);
    ClearArrowhead();
}

void LinkInfo::ClearArrowhead() const {
    arrowhead.reset();
}

int LinkInfo::AnimationState() const {
    Link* target = GetLink();
    return target != nullptr ? target->AnimationState() : 0;
}

void LinkInfo::AnimationState(int state) const {
    if (Link* target = GetLink()) target->AnimationState(state);
}

void LinkInfo::AdvanceAnimation(int step) const {
    AnimationState(AnimationState() + step);
}

// Subtracts once at most: with a period of 12, a state of 14 becomes 2, 12 stays 12 and 27 becomes
// 15.
void LinkInfo::AnimationCycle(int period) const {
    int const state = AnimationState();
    if (state > period) AnimationState(state - period);
}

bool LinkInfo::IsVisible() const {
    Link* target = GetLink();
    return target != nullptr && !target->IsHidden() && target->Visible();
}

bool LinkInfo::IsVisible(SRect const& rect) const {
    if (!IsVisible()) return false;
    // Stubs pass without a look at the frames, since the test of centres is meant for links with
    // both notes shown.
    if (kind != kBothEnds) return true;
    return rect.HitBy(sourceFrame.Center()) || rect.HitBy(destFrame.Center());
}

void LinkInfo::AdjustHighlight() {
    if (hoverWidget == kDeleteWidget) deleteHighlighted = true;
    if (hoverWidget == kInfoWidget) infoHighlighted = true;
}

}  // namespace weft

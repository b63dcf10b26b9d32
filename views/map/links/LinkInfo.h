#pragma once

#include <memory>

#include "foundation/graphics/SBezier.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/SRect.h"
#include "model/links/LinkHandle.h"
#include "views/map/links/LinkPadDescriptor.h"

namespace weft {

class Arrow;
class Link;

// The drawing record of one link shown on a map: the link, the frames of its notes, where
// its line leaves and enters them, its straight and curved forms, its label width and
// arrowhead, and its two widgets (delete and info) with their highlight flags. The link is
// held by handle, so a link deleted elsewhere reads as gone and is never drawn, hit or
// animated from a stale record. Copied only through Clone.
class LinkInfo {
public:
    enum Widget : unsigned { kNoWidget = 0, kDeleteWidget = 1, kInfoWidget = 2 };
    enum Kind : int { kBothEnds = 1, kInStub = 2, kOutStub = 3 };

    LinkInfo();
    // A record of the link with no geometry yet.
    explicit LinkInfo(Link* link);
    ~LinkInfo();
    LinkInfo(LinkInfo const&) = delete;
    LinkInfo& operator=(LinkInfo const&) = delete;

    // The link, frames, line, scale, arrow size, kind, priority, label width, neighbourhood
    // and widget flags; pads, curve and arrowhead wait for the next layout.
    std::unique_ptr<LinkInfo> Clone() const;
    // Stores the pads, makes the line between their points and drops the arrowhead.
    void Set(LinkPadDescriptor const& start, LinkPadDescriptor const& end);

    // The link while its document holds it; none once it is deleted.
    Link* GetLink() const { return link.Get(); }
    bool Neighborhood() const { return neighborhood; }
    void SetNeighborhood(bool flag) { neighborhood = flag; }

    // The dash phase lives in the link, so it survives the records being rebuilt.
    int AnimationState() const;
    void AnimationState(int state) const;
    void AdvanceAnimation(int step) const;
    // Subtracts the period from a state beyond it.
    void AnimationCycle(int period) const;

    // A live link that is neither hidden nor of an invisible type.
    bool IsVisible() const;
    // Also, for a link between two shown notes, one of their centres lies in the rectangle.
    bool IsVisible(SRect const& rect) const;
    // Turns the widget found under the pointer into a highlight; never clears one.
    void AdjustHighlight();
    bool IsLinear() const { return curve.Points() < 3; }
    // Drops the cached arrowhead, so the next drawing makes it for the new geometry.
    void ClearArrowhead() const;

    LinkHandle link;
    SRect sourceFrame;
    SRect destFrame;
    unsigned hoverWidget = kNoWidget;
    bool deletePressed = false;
    bool deleteHighlighted = false;
    SRect deleteWidgetRect;
    bool infoPressed = false;
    bool infoHighlighted = false;
    SRect infoWidgetRect;
    double mapScale = 32;
    LinkPadDescriptor startPad;
    LinkPadDescriptor endPad;
    int arrowSize = 0;
    int kind = kBothEnds;
    int priority = 0;
    bool neighborhood = false;
    SLine line;
    SBezier curve;
    // Measured once per record and scale; 0 until then.
    mutable double labelWidth = 0;
    // Made on first drawing, kept until the next layout.
    mutable std::unique_ptr<Arrow> arrowhead;
};

}  // namespace weft

#pragma once

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LinkInfo;

// How the links of a map run and look. Layout chooses a record's pads, line, curve and widget
// places; drawing strokes it, puts the arrowhead, widgets and label. Coordinates are map
// coordinates with y growing downward.
class LinkPolicy {
public:
    virtual ~LinkPolicy() = default;

    virtual void Layout(LinkInfo& info) = 0;
    virtual void LayoutLink(LinkInfo& info) = 0;
    virtual void LayoutInStub(LinkInfo& info) = 0;
    virtual void LayoutOutStub(LinkInfo& info) = 0;
    virtual void Draw(DC* dc, LinkInfo const& info) {}
    virtual void DrawLink(DC* dc, LinkInfo const& info) = 0;
    // Only the label.
    virtual void DrawPathname(DC* dc, LinkInfo const& info) = 0;
    virtual SRect DeleteWidgetRect(LinkInfo const& info) const { return SRect(); }
    virtual SRect InfoWidgetRect(LinkInfo const& info) const { return SRect(); }

    // Label text size; set before each drawing from the map's scale and label size.
    void SetTextSize(double size) { textSize = size; }
    double TextSize() const { return textSize; }
    // The opacity of links outside the neighbourhood of the selection.
    void SetNeighborhoodOpacity(double opacity) { neighborhoodOpacity = opacity; }
    double NeighborhoodOpacity() const { return neighborhoodOpacity; }

protected:
    double textSize = 10.0;
    double neighborhoodOpacity = 1.0;
};

}  // namespace weft

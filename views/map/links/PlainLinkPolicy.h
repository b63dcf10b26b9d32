#pragma once

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SPoint.h"
#include "views/map/links/LinkPolicy.h"

namespace weft {

// The link policy of maps: links leave a note from the side facing the other and curve into
// it from above or below, with the arrowhead at the destination; links of the selected notes
// march, are opaque and carry a delete and an info widget; the rest are drawn at half alpha.
// Links with one end outside the map are short stubs.
class PlainLinkPolicy : public LinkPolicy {
public:
    static constexpr int kWidgetSize = 8;
    // Closer ends keep a straight curve.
    static constexpr int kCurveThreshold = 20;

    void Layout(LinkInfo& info) override;
    void LayoutLink(LinkInfo& info) override;
    void LayoutInStub(LinkInfo& info) override;
    void LayoutOutStub(LinkInfo& info) override;
    void Draw(DC* dc, LinkInfo const& info) override;
    void DrawLink(DC* dc, LinkInfo const& info) override;
    void DrawPathname(DC* dc, LinkInfo const& info) override;
    SRect DeleteWidgetRect(LinkInfo const& info) const override;
    SRect InfoWidgetRect(LinkInfo const& info) const override;

    void DrawInStub(DC* dc, LinkInfo const& info);
    void DrawOutStub(DC* dc, LinkInfo const& info);
    void DoDrawLink(DC* dc, LinkInfo const& info);
    // The source note's reading of the link's colour.
    PColor LinkColor(LinkInfo const& info) const;
    void ChooseOpacity(DC* dc, LinkInfo const& info);
    SPoint ChooseLabelPosition(LinkInfo const& info) const;
    // Pen and dash from the link's style; links of the neighbourhood march.
    void ChooseLineStyle(DC* dc, LinkInfo const& info);
    static void Dotted(DC* dc);
    static void Dashed(DC* dc);
    static void DotDashed(DC* dc);
    static void Solid(DC* dc);
    // Where the arrowhead's shaft comes from.
    SPoint ArrowBase(LinkInfo const& info) const;
    void DrawDeleteWidget(DC* dc, LinkInfo const& info);
    void DrawInfoWidget(DC* dc, LinkInfo const& info);
    // Sizes below 6 draw no head; with no DC the head is only made and cached.
    void DrawArrow(DC* dc, LinkInfo const& info, SPoint const& tip, SPoint const& base, int size);
    int WidgetSize() const { return kWidgetSize; }

private:
    SPoint WidgetCenter(LinkInfo const& info) const;
    void PlaceWidgets(LinkInfo& info) const;
};

}  // namespace weft

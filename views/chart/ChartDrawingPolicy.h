#pragma once

#include <memory>
#include <string>

#include "views/framework/RowDrawingPolicy.h"

namespace weft {

// The drawing policy of charts: elbow lines join every shown box to its parent, and inside a
// box, from left to right, an optional checkbox, the note's icon, a link widget or colour
// swatch, the badge, the title with dashed guides, and the expand widget at the right edge.
// Rows are dragged as in an outline. Main thread only.
class ChartDrawingPolicy : public RowDrawingPolicy {
public:
    static constexpr double kWidgetWidth = 16;

    // Loads the chart's three widget images the first time.
    ChartDrawingPolicy();

    std::shared_ptr<DrawingPolicy> Clone() const override;
    bool IsOutline() const override { return false; }
    bool CanZoom() const override { return true; }
    void DrawNode(LayoutInfo* record, SRect const& rect, LayoutMap& layout, unsigned char expanded) override;
    // Joins the container's shown children to it, and theirs to them, all the way down.
    void Finish(LayoutMap& map, Node const* container, SRect const& rect) override;
    using DrawingPolicy::HeightForTitle;
    double HeightForTitle(LayoutInfo const* record, SRect const& rect) const override;
    SRect TitleRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect WidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect LinkWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect BadgeRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect IconRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect CheckboxRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect HoverRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const override;
    void UseCheckbox(bool flag) override { useCheckbox_ = flag; }
    bool HasCheckbox() const override { return useCheckbox_; }
    using DrawingPolicy::TextSize;
    double TextSize(Node const* note) const override;
    using DrawingPolicy::ChooseTextColor;
    PColor ChooseTextColor(Node const* note, PColor const& background) const override;
    std::string MoveToFrontTitle() const override;
    std::string SendToBackTitle() const override;
    // Stores the note's own outline text size.
    void FontSizeFactor(Node const* note, int size) const;

    void DrawChartLine(LayoutInfo const* parent, LayoutInfo const* child);
    void DrawExpandWidget(LayoutInfo const* record, SRect const& rect, bool expanded, bool highlighted);
    // The guide line of a row drop: above, below or right of the title.
    void DrawHighlight(LayoutInfo const* record, SRect const& rect);
    // The link widget of a selected note, else the colour swatch when the note asks for one.
    void DrawWidget(LayoutInfo const* record, SRect const& rect);
    void DrawSelectionHighlight(LayoutInfo* record, SRect const& rect, bool selected);
    // A gradient of the note's colour while the window is key, else a frame.
    void HighlightRect(LayoutInfo const* record, SRect const& rect, bool active);
    void DrawCheckbox(LayoutInfo const* record, SRect const& rect, bool highlighted);
    static void DoDrawCheckbox(DC* dc, SRect const& box, bool checked, bool highlighted);
    void DrawSeparator(LayoutInfo const* record, SRect const& rect, bool selected);
    // Dashed guides from the icon to the title and from the title to the expand widget.
    void DrawInternalLine(LayoutInfo const* record, SRect const& rect);

private:
    bool useCheckbox_ = false;
};

}  // namespace weft

#pragma once

#include <memory>
#include <string>

#include "views/framework/DrawingPolicy.h"

namespace weft {

class LayoutMap;

// The drawing policy of map views. A note is drawn by the scribe made for its kind, and the
// rectangles that depend on that kind are asked of a scribe made for the question, so drawing
// and hit testing always agree. Main thread only.
class MapDrawingPolicy : public DrawingPolicy {
public:
    static constexpr double kStandardScale = 32;

    MapDrawingPolicy() = default;
    // A copy starts afresh, the neighbourhood opacity included, with a clone of the fills.
    MapDrawingPolicy(MapDrawingPolicy const& other) : DrawingPolicy(other) {}

    std::shared_ptr<DrawingPolicy> Clone() const override;
    void EditSettings(CorvelTab& tab, KlxMapView& view) override;
    bool HasSettingsWidget() const override { return true; }
    bool IsMap() const override { return true; }
    bool CanZoom() const override { return true; }
    void Draw(LayoutInfo* record, SRect const& rect, LayoutMap& layout, bool selected,
              bool keyWindow) override;
    // A part's drags and release are the map's kind.
    void MouseDragged(ItemMouseEvent const& event, MapItemPart& part) override;
    void MouseUp(ItemMouseEvent const& event, MapItemPart& part) override;
    bool HasShadow() const override { return true; }
    bool HasSubtitle() const override { return true; }
    bool HasCaption() const override { return true; }
    // Whether the note's text shows under its title; without it the title stands in the middle.
    bool DrawingText(LayoutInfo const* record) const override;
    bool DrawingLinks() const override { return true; }
    int BackgroundPart() const override { return 13; }
    double BaseTextSize(Hypertext const* document) const override;
    bool CanShowAdornments() const override { return true; }
    PColor GetBackgroundColor(LayoutInfo const* record) const override;

    // Part rectangles, in the coordinates of the note's item view.
    SRect ResizeHandleRect(LayoutInfo const* record, int handle) const override;
    SRect TitleRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect TitleBarRect(LayoutInfo const* record, SRect const& rect) const override;
    using DrawingPolicy::HeightForSubtitle;
    using DrawingPolicy::HeightForTitle;
    // The height of the main title laid out in the rectangle; 0 without a record.
    double HeightForTitle(LayoutInfo const* record, SRect const& rect) const override;
    double HeightForSubtitle(LayoutInfo const* record, SRect const& rect) const override;
    SRect BodyRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect PrototypeRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect LinkWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect TitleBarAdjustRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect GetGridWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect GetStickyWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect GetLockWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect BadgeRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect GetLeafWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect GetLeafDirectionWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect GetLeafShapeWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect CaptionRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect SummaryTableWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const override;

    // Sizing commands; each is one resize, or one text-size change, of the note.
    bool ExpandVertical(LayoutInfo* record) override;
    bool ExpandHorizontal(LayoutInfo* record) override;
    bool ExpandProportionately(LayoutInfo* record) override;
    bool ShrinkToFit(LayoutInfo* record) override;

    void SetNeighborhoodOpacity(double opacity) override { neighborhoodOpacity_ = opacity; }
    double NeighborhoodOpacity() const override { return neighborhoodOpacity_; }
    bool CanEnactNeighborhoods() const override { return true; }
    bool CanComputeSize() const override { return true; }

    virtual double StandardScale() const { return kStandardScale; }
    // A quarter of the note's scale in pixels: its frame width over its "Width".
    virtual double Radius(LayoutInfo const* record) const;
    virtual bool IsLeaf(std::string const& shape) const;
    virtual bool HasDirectionWidget(std::string const& shape) const;

    // The window-is-key flag and the radius of the note drawn last.
    bool KeyWindow() const { return keyWindow_; }
    double Radius() const { return radius_; }

private:
    // The widget column below an adornment's badge: the badge moved down by `drop`.
    SRect AdornmentWidgetRect(LayoutInfo const* record, SRect const& rect, double drop) const;
    // Resizes the note to the size in map units through one undoable-kind resize.
    static void Resize(LayoutInfo* record, double width, double height);

    double radius_ = 0;
    double neighborhoodOpacity_ = 0.85;
    bool keyWindow_ = false;
};

}  // namespace weft

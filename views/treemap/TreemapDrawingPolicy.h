#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/framework/DrawingPolicy.h"
#include "views/treemap/TreemapColorChooser.h"

namespace weft {

class PStyle;

// The drawing policy of treemaps: once the layout has given every note its rectangle, it
// paints them all itself, each outlined in its border colour, filled with a colour of the
// range for its colour value and labelled with its name. Main thread only.
class TreemapDrawingPolicy : public DrawingPolicy {
public:
    static constexpr char kTitleFont[] = "HelveticaNeue";
    static constexpr double kTitleSize = 10;

    TreemapDrawingPolicy();
    ~TreemapDrawingPolicy() override;

    std::shared_ptr<DrawingPolicy> Clone() const override;
    // Opens the treemap's settings pop-over for the tab.
    void EditSettings(CorvelTab& tab, KlxMapView& view) override;
    bool HasSettingsWidget() const override { return true; }
    bool CanZoom() const override { return false; }
    // Paints the container's subtree.
    void Finish(LayoutMap& map, Node const* container, SRect const& rect) override;
    std::string ColorExpression() const override { return chooser_.colorExpression; }
    void SetColorExpression(std::string const& text) override { chooser_.colorExpression = text; }
    void SetBorderColorExpression(std::string const& text) override { chooser_.borderColorExpression = text; }
    void SetTreemapColors(PColor const& start, PColor const& end) override { chooser_.SetColors(start, end); }
    std::string BorderColorExpression() const { return chooser_.borderColorExpression; }
    // The shown container's map background, as last drawn.
    PColor BackgroundColor() const { return backgroundColor_; }
    PColor BorderColor(LayoutInfo const* record) const { return chooser_.BorderColorFor(record); }

    // Evaluates every record that will be drawn, so the range covers them before any fill, and
    // answers them in the order they are drawn: a walk of the map finds them once.
    std::vector<LayoutInfo*> PrepareTreemap(LayoutMap& map, LayoutInfo* record);
    void DrawTreemap(std::vector<LayoutInfo*> const& drawn);
    // Fills the rectangle and writes the note's name in it when there is room.
    void DrawTitle(LayoutInfo* record, SRect const& rect);
    // A selected note shows its own colour.
    PColor ColorFor(LayoutInfo const* record);
    // Narrower or lower than 3.
    static bool TooSmall(LayoutInfo const* record);
    static bool TooSmall(SRect const& frame) { return frame.Width() < 3 || frame.Height() < 3; }

private:
    // The records drawn from the record down, each before its children; an alias's children
    // are left out.
    template <typename Visit>
    void Walk(LayoutMap& map, LayoutInfo* record, Visit const& visit);

    std::unique_ptr<PStyle> titleStyle_;
    std::unique_ptr<PStyle> lightTitleStyle_;
    PColor backgroundColor_;
    TreemapColorChooser chooser_;
};

}  // namespace weft

#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class ColumnLayout;
class CorvelTab;
class DC;
class Fills;
class Hypertext;
class KlxMapView;
class LayoutInfo;
class LayoutMap;
class MapItemPart;
class MapItemView;
class Node;
class PStyle;
struct ItemMouseEvent;

// How the notes of a view look: which parts an item has and where, which fonts, sizes and
// colours its title takes, and what the view draws around its items. The base draws nothing
// of its own and answers the defaults the view types override. Main thread only.
class DrawingPolicy {
public:
    DrawingPolicy();
    // A copy has a fills library of its own with the same pictures.
    DrawingPolicy(DrawingPolicy const& other);
    DrawingPolicy& operator=(DrawingPolicy const&) = delete;
    virtual ~DrawingPolicy();

    virtual std::shared_ptr<DrawingPolicy> Clone() const = 0;
    // Opens the view type's settings editor for a tab of the view; the base has none.
    virtual void EditSettings(CorvelTab& tab, KlxMapView& view) {}
    virtual bool HasSettingsWidget() const { return false; }
    virtual bool IsNoDrawingPolicy() const { return false; }
    virtual bool IsTimeline() const { return false; }
    virtual int FirstResizeHandle() const { return 1; }
    virtual int LastResizeHandle() const { return 8; }
    // 0 for an unselected record; otherwise the first handle whose rectangle holds the point.
    virtual int ResizeHandleHitBy(LayoutInfo const* record, SPoint const& point) const;
    virtual void WillDraw(SRect const&) {}
    virtual bool IsOutline() const { return false; }
    virtual bool IsMap() const { return false; }
    virtual bool CanHaveCheckbox() const { return false; }
    virtual bool CanZoom() const { return false; }
    // The system font at 11 points for an invalid record.
    virtual SFont GetFont(LayoutInfo const* record) const;
    virtual SFont DoGetFont(Node const* note) const;
    virtual SFont GetFont(Node const* note, double size) const;

    // Draws a visible record through DrawNode, then forgets the drawing context.
    virtual void Draw(LayoutInfo* record, SRect const& rect, LayoutMap& layout, bool selected, bool active);
    virtual void DrawNode(LayoutInfo* record, SRect const& rect, LayoutMap& layout, unsigned char expanded) {}
    virtual void DrawBackground(LayoutMap&, Node const*, SRect const&) {}
    virtual void Start(LayoutMap&, Node const*, SRect const&) {}
    virtual void Finish(LayoutMap&, Node const*, SRect const&) {}
    virtual int Backdrop(LayoutMap&, Node const*, SRect const&) { return 0; }
    virtual void DrawTimelineScale(LayoutMap&, SRect const&, PColor const&) {}
    virtual std::string BackgroundColorAttribute() const { return {}; }
    virtual bool HasShadow() const { return false; }
    virtual bool HasSubtitle() const { return false; }
    virtual bool HasCaption() const { return false; }
    virtual bool DrawingLinks() const { return false; }
    // 0 left, 1 centre, -1 right.
    virtual int Justification(LayoutInfo const* record) const;
    virtual bool TrackWidget(LayoutInfo*) { return false; }
    virtual bool TrackCheckbox(LayoutInfo*) { return false; }
    virtual bool TrackColumnCheckbox(LayoutInfo*, int) { return false; }
    virtual int BackgroundPart() const { return 0; }
    virtual std::string FontSizeAttribute() const { return "MapTextSize"; }
    virtual void SetTextSize(double size) { textSize_ = size; }
    virtual double TextSize() const { return textSize_; }
    virtual double BaseTextSize(Hypertext const*) const { return 14; }
    virtual bool IsBoolean(LayoutInfo const*, int) const { return false; }
    virtual bool CanShowAdornments() const { return false; }
    virtual bool CanDropOnSelf() const { return true; }
    // The note's Border times scale / 32.
    virtual double ScaledBorder(Node const* note, double scale) const;
    virtual double ScaledBorder(LayoutInfo const* record) const;
    virtual PColor GetBackgroundColor(LayoutInfo const* record) const;
    // The width an item needs: the note's Width, widened by half units until the title fits.
    virtual double GetWidthFor(LayoutInfo const* record, SRect const& rect) const;

    // Part rectangles within the item's rectangle.
    virtual SRect ResizeHandleRect(LayoutInfo const*, int) const { return {}; }
    virtual SRect TitleRect(LayoutInfo const*, SRect const& rect) const { return rect; }
    virtual SRect TitleBarRect(LayoutInfo const*, SRect const& rect) const { return rect; }
    virtual double HeightForTitle() const { return 16; }
    virtual double HeightForSubtitle() const { return 0; }
    virtual double HeightForTitle(LayoutInfo const*, SRect const&) const { return HeightForTitle(); }
    virtual double HeightForSubtitle(LayoutInfo const*, SRect const&) const { return HeightForSubtitle(); }
    virtual SRect BodyRect(LayoutInfo const*, SRect const& rect) const { return rect; }
    virtual SRect ColumnRect(LayoutInfo const* record, SRect const& rect, int) const {
        return TitleRect(record, rect);
    }
    virtual SRect TitleEditingRect(LayoutInfo const* record, SRect const& rect, int) const {
        return TitleRect(record, rect);
    }
    virtual double TitleEditingIndent(LayoutInfo const*, SRect const&, int) const { return 0; }
    virtual SRect PrototypeRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect HoverRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect WidgetRect(LayoutInfo const*, SRect const&) const { return NoPart(); }
    virtual SRect LinkWidgetRect(LayoutInfo const*, SRect const&) const { return NoPart(); }
    virtual SRect TitleBarAdjustRect(LayoutInfo const*, SRect const&) const { return NoPart(); }
    virtual SRect SummaryTableWidgetRect(LayoutInfo const*, SRect const&) const { return NoPart(); }
    virtual SRect BadgeRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect IconRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect CheckboxRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect CaptionRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect GetLeafWidgetRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect GetLeafShapeWidgetRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect GetLeafDirectionWidgetRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect GetLockWidgetRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect GetStickyWidgetRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual SRect GetGridWidgetRect(LayoutInfo const*, SRect const&) const { return {}; }
    // Whether the note's body text shows in its box; the base shows none.
    virtual bool DrawingText(LayoutInfo const*) const { return false; }

    // Drags on an item's part, and their release.
    virtual void MouseDragged(ItemMouseEvent const&, MapItemPart&) {}
    virtual void MouseUp(ItemMouseEvent const&, MapItemPart&) {}
    // Places the outline's column cells in the item.
    virtual void AdjustColumns(LayoutInfo*, MapItemView&) {}
    // The title rectangle inset by 4 + b across and b down, b the note's scaled border.
    virtual SRect TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const;

    // Columns; the base keeps none.
    virtual ColumnLayout* Columns() const { return nullptr; }
    virtual void UseColumnLayout(std::unique_ptr<ColumnLayout>) {}
    virtual bool HasColumns() const { return false; }
    virtual int ColumnCount() const { return 0; }
    virtual int ColumnHitBy(LayoutInfo const*, SPoint const&) const { return 0; }
    virtual std::string GetColumn(int) const { return "Name"; }
    virtual std::string ColumnAttribute(int) const { return {}; }
    virtual std::string ColumnString() const { return {}; }

    virtual bool ExpandVertical(LayoutInfo*) { return false; }
    virtual bool ExpandHorizontal(LayoutInfo*) { return false; }
    virtual bool ExpandProportionately(LayoutInfo*) { return false; }
    virtual bool ShrinkToFit(LayoutInfo*) { return false; }
    virtual void SetDC(DC* dc) { dc_ = dc; }
    virtual DC* GetDC() const { return dc_; }
    virtual bool Active() const { return active_; }
    virtual void UseCheckbox(bool) {}
    virtual bool HasCheckbox() const { return false; }
    virtual void SetNeighborhoodOpacity(double) {}
    virtual double NeighborhoodOpacity() const { return 1; }
    virtual bool CanEnactNeighborhoods() const { return false; }
    virtual void SetIrisCurvature(double) {}
    virtual void IsRoadmap() { roadmap_ = true; }
    virtual void SetTimelineScale(double) {}
    virtual std::string ColorExpression() const { return {}; }
    virtual void SetColorExpression(std::string const&) {}
    virtual void SetBorderColorExpression(std::string const&) {}
    virtual void SetTreemapColors(PColor const&, PColor const&) {}
    virtual bool CanComputeSize() const { return false; }
    virtual double Opacity(LayoutInfo const*) const { return 1; }
    // The picture fills the notes of this view are drawn with.
    virtual Fills* GetFills() const { return fills_.get(); }
    // A note's small page icon; nothing without a drawing context.
    virtual void DrawIcon(Node const* note, SRect const& rect, bool selected) const;
    // A note's badge in the rectangle, for a dark or light background.
    virtual void DrawBadge(LayoutInfo const* record, SRect const& rect, bool dark) const;
    // The link widget of a selected note, in its active look while the window is key.
    virtual void DrawLinkWidget(LayoutInfo const* record, SRect const& rect, bool active) const;
    // The note's colour swatch: its body as a rectangle, without a plot.
    virtual void DrawSwatch(LayoutInfo const* record, SRect const& rect) const;

    // Fonts and styles.
    // The title's font at the note's map text size, scaled with the view.
    virtual SFont ChooseFont(LayoutInfo const* record) const;
    virtual double TextSize(Node const* note) const;
    // 1 bold, plus 2 italic for an alias.
    virtual int TitleFace(Node const* note) const;
    virtual std::unique_ptr<PStyle> CreatePStyleFor(LayoutInfo const* record, double size, int value) const;
    virtual std::unique_ptr<PStyle> CreatePStyleFor(LayoutInfo const* record, std::string const& font,
                                                    double size, PColor const& colour, int first,
                                                    int second) const;

    // Colours.
    virtual PColor GetBorderColor(Node const* note) const;
    virtual PColor ChooseTextColor(Node const* note, PColor const& background) const;
    // An automatic title colour contrasts with the background; a named one takes the title
    // opacity as its alpha.
    virtual PColor ChooseTextColor(Node const* note, PColor const& background, PColor const& light,
                                   PColor const& dark) const;

    // Menu titles of the stacking commands.
    virtual std::string MoveToFrontTitle() const { return "Move To Front"; }
    virtual std::string SendToBackTitle() const { return "Send To Back"; }
    virtual std::string MoveUpTitle() const { return "Move Up"; }
    virtual std::string MoveDownTitle() const { return "Move Down"; }

protected:
    bool Roadmap() const { return roadmap_; }

private:
    // The rectangle of a part an item does not have; it counts as empty.
    static SRect NoPart() { return SRect(-1, -1, -1, -1); }

    double textSize_ = 11;
    bool active_ = false;
    DC* dc_ = nullptr;
    bool roadmap_ = false;
    std::unique_ptr<Fills> fills_;
};

// The policy of a view that draws nothing: the attribute browser and a new view state.
class NoDrawingPolicy : public DrawingPolicy {
public:
    std::shared_ptr<DrawingPolicy> Clone() const override { return std::make_shared<NoDrawingPolicy>(); }
    bool IsNoDrawingPolicy() const override { return true; }
    void Draw(LayoutInfo*, SRect const&, LayoutMap&, bool, bool) override {}
    void SetDC(DC*) override {}
    DC* GetDC() const override { return nullptr; }
    PColor ChooseTextColor(Node const*, PColor const&, PColor const&, PColor const&) const override {
        return PColor::Black();
    }
    using DrawingPolicy::ChooseTextColor;
    virtual PColor Yellowed(Node const*) const { return PColor::White(); }
};

}  // namespace weft

/*
 * Draws map notes and works out where their parts and widgets lie. Draw and the part rectangles
 * both go through a MapScribe chosen for the record, while the widget rectangles are computed here
 * from the note's rectangle, its attributes and sometimes its badge. The sizing commands measure
 * the title, compare it with the space available and then resize the note or change its text size.
 * Measurements are in drawing units and a note's Width and Height in map units, so the record's
 * Scale converts between them.
 */
#include "views/map/drawing/MapDrawingPolicy.h"

#include <algorithm>
#include <cmath>

#include "actions/notes/ResizeAction.h"
#include "model/attributes/DocumentSettings.h"
#include "model/document/Hypertext.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodePosition.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/map/drawing/MapScribe.h"
#include "views/map/drawing/TextScribe.h"
#include "views/map/drawing/TitleScribe.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

namespace {

// Marks a widget that isn't offered: a rectangle without area, just outside the origin.
SRect const kNone(-1, -1, -1, -1);

// Asks the question of a scribe made for the note over a map of its own; a separator has none.
template <typename Question>
SRect AskScribe(MapDrawingPolicy const* policy, LayoutInfo const* record, Question question) {
    // Declared before the scribe so that it is destroyed after it.
    LayoutMap layout;
    std::unique_ptr<MapScribe> scribe = MapScribe::Create(policy, record, layout);
    return scribe != nullptr ? question(*scribe) : SRect();
}

// A rectangle of the size with its top left at the point.
SRect Sized(double left, double top, double width, double height) {
    return SRect(left, top, left + width, top + height);
}

}  // namespace

std::shared_ptr<DrawingPolicy> MapDrawingPolicy::Clone() const {
    return std::make_shared<MapDrawingPolicy>(*this);
}

void MapDrawingPolicy::EditSettings(CorvelTab& tab, KlxMapView& view) {
    view.editBackground(tab);
}

double MapDrawingPolicy::BaseTextSize(Hypertext const* document) const {
    // A missing document and a document without settings both fall back to a size of 11.
    DocumentSettings const* settings = document != nullptr ? document->GetPreferences() : nullptr;
    return settings != nullptr ? settings->GetMapLabelSize() : 11;
}

PColor MapDrawingPolicy::GetBackgroundColor(LayoutInfo const* record) const {
    return record->GetColor("Color");
}

bool MapDrawingPolicy::IsLeaf(std::string const& shape) const {
    return shape == "leaf" || shape == "lotus" || shape == "banner";
}

bool MapDrawingPolicy::HasDirectionWidget(std::string const& shape) const {
    return IsLeaf(shape) || shape == "tag" || shape == "arrow" || shape == "bubble" ||
           shape == "vertical tag";
}

// A frame 128 wide for a Width of 4 has a scale of 32, so the radius is 8. A Width of 0 is taken
// as 1 to avoid dividing by zero.
double MapDrawingPolicy::Radius(LayoutInfo const* record) const {
    double width = record->GetDouble("Width");
    if (width == 0) width = 1;
    return record->Frame().Width() / width / 4;
}

void MapDrawingPolicy::Draw(LayoutInfo* record, SRect const& rect, LayoutMap& layout, bool selected,
                            bool keyWindow) {
    if (record == nullptr || !record->IsValid() || GetDC() == nullptr) return;
    // Both fields are set before the scribe is made, since it receives this policy and can read
    // them through KeyWindow and Radius.
    keyWindow_ = keyWindow;
    radius_ = Radius(record);
    if (std::unique_ptr<MapScribe> scribe =
            MapScribe::Create(this, record, rect, layout, selected, keyWindow))
        scribe->Draw();
}

// Rectangles asked of the note's scribe.

SRect MapDrawingPolicy::TitleBarRect(LayoutInfo const* record, SRect const&) const {
    // The rectangle passed in is ignored here and in the four queries below; the scribe works from
    // the record alone. Each call builds a new scribe.
    return AskScribe(this, record, [](MapScribe const& scribe) { return scribe.TitleBarRect(); });
}

SRect MapDrawingPolicy::TitleRect(LayoutInfo const* record, SRect const&) const {
    return AskScribe(this, record, [](MapScribe const& scribe) { return scribe.TitleRect(); });
}

SRect MapDrawingPolicy::BodyRect(LayoutInfo const* record, SRect const&) const {
    return AskScribe(this, record, [](MapScribe const& scribe) { return scribe.BodyRect(); });
}

SRect MapDrawingPolicy::BadgeRect(LayoutInfo const* record, SRect const&) const {
    return AskScribe(this, record, [](MapScribe const& scribe) { return scribe.BadgeRect(); });
}

SRect MapDrawingPolicy::PrototypeRect(LayoutInfo const* record, SRect const&) const {
    return AskScribe(this, record, [](MapScribe const& scribe) { return scribe.PrototypeRect(); });
}

bool MapDrawingPolicy::DrawingText(LayoutInfo const* record) const {
    return record != nullptr && TextScribe(this, record).DrawingText();
}

// Title heights.

double MapDrawingPolicy::HeightForTitle(LayoutInfo const* record, SRect const& rect) const {
    if (record == nullptr) return 0;
    // The title scribe reads the record's drawing rectangle: it is the area only meanwhile.
    auto& drawn = const_cast<LayoutInfo&>(*record);
    // The record is const to callers, so its own rectangle must be put back before returning.
    SRect const kept = drawn.DrawingRect();
    drawn.SetDrawingRect(rect);
    double const height = TitleScribe(this, record, rect).GetTitleRect().Height();
    drawn.SetDrawingRect(kept);
    return height;
}

double MapDrawingPolicy::HeightForSubtitle(LayoutInfo const* record, SRect const& rect) const {
    if (record == nullptr) return 0;
    return TitleScribe(this, record, rect).GetSubtitleRect().Height();
}

SRect MapDrawingPolicy::TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const {
    SRect title = DrawingPolicy::TitleDrawingRect(record, rect);
    // Stops the title 2 short of the badge: a badge starting at 80 ends the title at 78.
    if (record->HasBadge()) title.SetRight(BadgeRect(record, rect).Left() - 2);
    return title;
}

// Widgets.

SRect MapDrawingPolicy::GetLeafWidgetRect(LayoutInfo const* record, SRect const& rect) const {
    if (!IsLeaf(record->GetString("Shape"))) return {};
    // LeafBend runs from -1 at the top edge to 1 at the bottom. With a height of 60, a bend of 0.5
    // gives 1.5 * 60 * 0.5 = 45 below the top.
    double const top = std::round(rect.Top() + (record->GetDouble("LeafBend") + 1) * rect.Height() * 0.5);
    return Sized(rect.Right() + 15, top, 6, 6);
}

SRect MapDrawingPolicy::GetLeafDirectionWidgetRect(LayoutInfo const* record, SRect const& rect) const {
    if (!HasDirectionWidget(record->GetString("Shape"))) return {};
    return Sized(rect.Left() + 10, rect.Top() - 20, 16, 12);
}

SRect MapDrawingPolicy::GetLeafShapeWidgetRect(LayoutInfo const* record, SRect const& rect) const {
    std::string const shape = record->GetString("Shape");
    // An arrow has this widget and the direction widget but no bend widget, because IsLeaf is
    // false for it.
    if (!IsLeaf(shape) && shape != "arrow") return {};
    // Base moves the widget sideways and Tip up or down, 20 units for each 1.0. Base 0.5 and Tip 0
    // put it 20 from the left, directly below the note.
    return Sized(rect.Left() + 10 + record->GetDouble("Base") * 20,
                 rect.Bottom() + record->GetDouble("Tip") * 20, 12, 12);
}

SRect MapDrawingPolicy::SummaryTableWidgetRect(LayoutInfo const* record, SRect const& rect) const {
    if (!record->CanHaveSummaryTable()) return kNone;
    return Sized(rect.Left() - 36, rect.Top(), 16, 16);
}

// Lock, sticky and grid widgets differ only in their drop. An unselected adornment gets the
// badge's own rectangle whatever the drop. In a selected one 100 high whose badge ends at 20,
// drops of 34 and 68 end at 54 and 88 and fit, while 102 ends at 122 and gives kNone.
SRect MapDrawingPolicy::AdornmentWidgetRect(LayoutInfo const* record, SRect const& rect, double drop) const {
    if (!record->IsValid() || !record->IsAdornment()) return {};
    SRect const badge = BadgeRect(record, rect);
    if (badge.IsEmpty() || !record->IsSelected()) return badge;
    SRect widget = badge;
    widget.Offset(0, drop);
    return widget.Bottom() > rect.Bottom() ? kNone : widget;
}

SRect MapDrawingPolicy::GetLockWidgetRect(LayoutInfo const* record, SRect const& rect) const {
    return AdornmentWidgetRect(record, rect, 34);
}

SRect MapDrawingPolicy::GetStickyWidgetRect(LayoutInfo const* record, SRect const& rect) const {
    return AdornmentWidgetRect(record, rect, 68);
}

SRect MapDrawingPolicy::GetGridWidgetRect(LayoutInfo const* record, SRect const& rect) const {
    return AdornmentWidgetRect(record, rect, 102);
}

SRect MapDrawingPolicy::LinkWidgetRect(LayoutInfo const* record, SRect const&) const {
    if (!record->IsSelected() || !record->CanLink()) return kNone;
    // Built on the bottom middle handle. For a drawing rectangle from 0 to 100 both ways, that
    // handle is 45 to 55 across and 99 to 109 down; the widget becomes 40 to 60 across and 110 to
    // 130 down, clear of the handle.
    SRect widget = ResizeHandleRect(record, 6);
    widget.Inflate(5, 5);
    widget.Offset(0, 16);
    return widget;
}

// Handles are numbered clockwise from the top left corner, 1 to 8, with 0 for the body and an
// empty rectangle for other numbers. Each is 10 wide and high and lies between b, the note inset
// by 1, and o, which is b grown by 10. LinkWidgetRect depends on number 6 being the bottom middle.
SRect MapDrawingPolicy::ResizeHandleRect(LayoutInfo const* record, int handle) const {
    SRect const drawing = record->DrawingRect();
    SRect b = drawing;
    b.Inset(1, 1);
    SRect o = b;
    o.Inflate(10, 10);
    double const h = std::round(drawing.Center().x);
    double const v = std::round(drawing.Center().y);
    switch (handle) {
        case 0:
            return b;
        case 1:
            return SRect(o.Left(), o.Top(), b.Left(), b.Top());
        case 2:
            return SRect(h - 5, o.Top(), h + 5, b.Top());
        case 3:
            return SRect(b.Right(), o.Top(), o.Right(), b.Top());
        case 4:
            return SRect(b.Right(), v - 5, o.Right(), v + 5);
        case 5:
            return SRect(b.Right(), b.Bottom(), o.Right(), o.Bottom());
        case 6:
            return SRect(h - 5, b.Bottom(), h + 5, o.Bottom());
        case 7:
            return SRect(o.Left(), b.Bottom(), b.Left(), o.Bottom());
        case 8:
            return SRect(o.Left(), v - 5, b.Left(), v + 5);
        default:
            return {};
    }
}

SRect MapDrawingPolicy::TitleBarAdjustRect(LayoutInfo const* record, SRect const& rect) const {
    bool const agent = record->IsAgent();
    if (record->IsAdornment() || (!agent && !record->IsContainer())) return {};
    SRect const bar = TitleBarRect(record, rect);
    // The draggable edge is the top of an agent's title bar but the bottom of a container's. The
    // band reaches 4 to either side of it, so it is 8 high.
    double const edge = agent ? bar.Top() : bar.Bottom();
    return SRect(bar.Left(), edge - 4, bar.Right(), edge + 4);
}

SRect MapDrawingPolicy::CaptionRect(LayoutInfo const* record, SRect const& rect) const {
    SRect caption(rect.Left(), rect.Bottom(), rect.Right(), rect.Bottom() + 64);
    double const size = record->CaptionTextSize();
    std::string const text = record->GetString("Caption");
    double const needed =
        text.empty() ? 0 : SFont(record->GetString("CaptionFont"), size).NeededHeight(text, caption);
    // The height follows the text up to 64, but never drops below one line's worth, size + 4, even
    // for an empty caption. At size 12, a need of 10 gives 16, 40 stays 40 and 100 gives 64.
    caption.SetHeight(std::max(size + 4, std::min(64.0, needed)));
    return caption;
}

// Sizing.

void MapDrawingPolicy::Resize(LayoutInfo* record, double width, double height) {
    SPoint const topLeft = record->Frame().TopLeft();
    // The action is run at once through Redo and not kept here.
    ResizeAction(record->GetNode(), width, height, topLeft, topLeft, record->Scale()).Redo();
}

bool MapDrawingPolicy::ExpandHorizontal(LayoutInfo* record) {
    if (record == nullptr || !record->IsValid() || record->Inside()) return false;
    double const width = GetWidthFor(record, record->Frame());
    // Only ever widens; a false result means the note was left as it was.
    if (width <= record->GetDouble("Width")) return false;
    Resize(record, width, record->GetDouble("Height"));
    return true;
}

bool MapDrawingPolicy::ExpandVertical(LayoutInfo* record) {
    if (record == nullptr || !record->IsValid() || record->Inside() || record->IsAgent() ||
        record->IsContainer())
        return false;
    SRect const title = TitleDrawingRect(record, record->Frame());
    // Without this, the measurement could return a height cached for an earlier layout.
    record->ResetTitleCache();
    double const needed = HeightForTitle(record, title) + 8;
    // Recorded even when the note turns out tall enough and no resize follows.
    record->SetTitleHeight(needed);
    double const height = record->GetDouble("Height");
    // Converts the title's need to map units: a title of 56 plus 8 is 64, which at a scale of 32
    // needs a Height of 2.
    double const newHeight = std::max(height, needed / record->Scale());
    if (newHeight <= height) return false;
    Resize(record, record->GetDouble("Width"), newHeight);
    return true;
}

bool MapDrawingPolicy::ExpandProportionately(LayoutInfo* record) {
    if (record == nullptr || !record->IsValid() || record->Inside() || record->IsAgent() ||
        record->IsContainer())
        return false;
    SRect title = TitleDrawingRect(record, record->Frame());
    record->ResetTitleCache();
    SFont const font = ChooseFont(record);
    std::string const name = NodeName(record->GetNode()).DisplayName();
    double const oldWidth = record->GetDouble("Width");
    double const oldHeight = record->GetDouble("Height");
    double w = oldWidth;
    double h = oldHeight;
    // Grows the note and its title area by a tenth at a time, keeping the proportions, until the
    // height exceeds what the name needs at the current width.
    for (;;) {
        double const n = (font.NeededHeight(name, title) + 16) / record->Scale();
        if (h > n) break;
        title.ScaleBy(1.1);
        h *= 1.1;
        w *= 1.1;
        // Limits the widening: a Width of 150 passes 200 on the fourth step, at about 219.6. The
        // height then takes the last measured need, so the proportions are given up.
        if (w >= 200) {
            h = n;
            break;
        }
    }
    // An exact comparison is enough, since both values are untouched when the first pass already
    // fits.
    if (w == oldWidth && h == oldHeight) return false;
    Resize(record, w, h);
    return true;
}

bool MapDrawingPolicy::ShrinkToFit(LayoutInfo* record) {
    if (record == nullptr || !record->IsValid() || record->Inside() || record->IsAgent() ||
        record->IsContainer() || NodeName(record->GetNode()).DisplayName().empty())
        return false;
    SRect const title = TitleDrawingRect(record, record->Frame());
    double const available = title.Height();
    double const base = BaseTextSize(record->GetHypertext());
    // Starts the search from the note's present text size, adjusted for how far its scale is from
    // the standard one.
    double size = DrawingPolicy::TextSize(record->GetNode()) * record->Scale() / StandardScale();
    double hi = 144;
    double lo = 4;
    // Bisects between 4 and 144 for the size at which the title just fills its area, so text can
    // grow as well as shrink. From 12, a title that fits leads to (144 + 12) / 2 = 78, and one
    // that doesn't to (12 + 4) / 2 = 8.
    do {
        // The attribute is a percentage of the base size: 22 over a base of 11 is stored as 200.
        // It has to be set before measuring, as HeightForTitle takes no size and works from the
        // record.
        record->SetDouble("MapTextSize", static_cast<float>(size * 100 / base));
        // Each size is measured afresh: the title's cached height belongs to the last size.
        record->ResetTitleCache();
        if (HeightForTitle(record, title) < available)
            lo = size;
        else
            hi = size;
        size = (hi + lo) / 2;
    } while (hi - lo > 0.1);
    return true;
}

void MapDrawingPolicy::MouseDragged(ItemMouseEvent const& event, MapItemPart& part) {
    part.MouseDraggedMap(event);
}

void MapDrawingPolicy::MouseUp(ItemMouseEvent const& event, MapItemPart& part) {
    part.MouseUpMap(event);
}

}  // namespace weft

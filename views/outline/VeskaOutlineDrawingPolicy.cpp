/*
 * Works out where the parts of an outline row lie and paints them. The rectangles form a chain
 * from left to right, checkbox, triangle, icon, link widget, badge, title, so a change to one
 * moves those after it. DrawNode paints in layers over that geometry, and AdjustColumns places a
 * ColumnView over each attribute column. Text values are left to those cells, while Booleans are
 * painted here. Both sides read columns_, which the header bar replaces through UseColumnLayout
 * after an edit.
 */
#include "views/outline/VeskaOutlineDrawingPolicy.h"

#include <algorithm>
#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PNGImage.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/MapViews.h"
#include "views/map/items/MapItemView.h"
#include "views/outline/ColumnView.h"

namespace weft {

namespace {

// Side of the triangle, and the upper limit for checkboxes, the link widget and the badge.
constexpr double kWidgetSize = 16;
constexpr double kIntoIndent = 32;

// The disclosure triangles, read once for the whole run.
struct ExpandImages {
    PNGImage collapsed{"arrowright.png"};
    PNGImage expanded{"arrowdown.png"};
    PNGImage highlighted{"arrowtrans.png"};
};

ExpandImages& Images() {
    static auto* images = new ExpandImages();
    return *images;
}

PColor WithAlpha(PColor colour, double alpha) {
    colour.SetAlpha(alpha);
    return colour;
}

}  // namespace

VeskaOutlineDrawingPolicy::VeskaOutlineDrawingPolicy() : columns_(std::make_unique<ColumnLayout>()) {
    // Builds the shared images with the first policy instead of during the first drawing pass.
    Images();
}

// Copies the columns themselves, so that editing a clone's layout leaves the original's alone; a
// missing layout stays missing.
VeskaOutlineDrawingPolicy::VeskaOutlineDrawingPolicy(VeskaOutlineDrawingPolicy const& other)
    : RowDrawingPolicy(other),
      useCheckbox_(other.useCheckbox_),
      columns_(other.columns_ ? std::make_unique<ColumnLayout>(*other.columns_) : nullptr) {}

VeskaOutlineDrawingPolicy::~VeskaOutlineDrawingPolicy() = default;

std::shared_ptr<DrawingPolicy> VeskaOutlineDrawingPolicy::Clone() const {
    return std::make_shared<VeskaOutlineDrawingPolicy>(*this);
}

void VeskaOutlineDrawingPolicy::WillDraw(SRect const& bounds) {
    if (columns_) columns_->SetFrame(bounds);
}

double VeskaOutlineDrawingPolicy::HeightForTitle(LayoutInfo const* record, SRect const&) const {
    return record->Frame().Height();
}

void VeskaOutlineDrawingPolicy::FontSizeFactor(Node* note, int percent) const {
    if (note != nullptr) NodeFacade(note).SetLong("OutlineTextSize", percent);
}

double VeskaOutlineDrawingPolicy::TextSize(Node const* note) const {
    return NodeLook(note).OutlineTextSize(DrawingPolicy::TextSize());
}

PColor VeskaOutlineDrawingPolicy::ChooseTextColor(Node const* note, PColor const&) const {
    // The colour handed in is not used; the note's own outline text colour decides.
    return NodeLook(note).GetOutlineTextColor();
}

void VeskaOutlineDrawingPolicy::UseColumnLayout(std::unique_ptr<ColumnLayout> layout) {
    // The previous layout is destroyed here, so pointers taken from Columns() end with it. Null is
    // allowed, and the accessors below then fall back to zero or empty answers.
    columns_ = std::move(layout);
}

bool VeskaOutlineDrawingPolicy::HasColumns() const {
    return columns_ && !columns_->SingleColumn();
}

int VeskaOutlineDrawingPolicy::ColumnCount() const {
    return columns_ ? columns_->Columns() : 0;
}

std::string VeskaOutlineDrawingPolicy::ColumnString() const {
    return columns_ ? columns_->ColumnString() : std::string();
}

std::string VeskaOutlineDrawingPolicy::GetColumn(int column) const {
    return columns_ ? columns_->GetAttribute(column) : DrawingPolicy::GetColumn(column);
}

std::string VeskaOutlineDrawingPolicy::ColumnAttribute(int column) const {
    return columns_ ? columns_->GetAttribute(column) : std::string();
}

std::string VeskaOutlineDrawingPolicy::ColumnFormat(int column) const {
    return columns_ ? columns_->GetFormat(column) : std::string();
}

// Row geometry, in the row's own coordinates.

double VeskaOutlineDrawingPolicy::WidgetMargin(LayoutInfo const* record) const {
    // Zero at a scale of 32, 4 at 64 and -2 at 16: large rows push their widgets down and small
    // ones pull them up.
    return record->Scale() * 4 / 32 - 4;
}

SRect VeskaOutlineDrawingPolicy::CheckboxRect(LayoutInfo const* record, SRect const& rect) const {
    double const size = std::trunc(record->TextSize());
    // Tested after truncation, so a text size of 6.9 has no checkbox. A size of 13.7 gives a side
    // of 13, and 20 is held to 16.
    if (size <= 6) return {};
    double const side = std::min(size, kWidgetSize);
    double const top = rect.Top() + WidgetMargin(record);
    return SRect(rect.Left(), top, rect.Left() + side, top + side);
}

SRect VeskaOutlineDrawingPolicy::WidgetRect(LayoutInfo const* record, SRect const& rect) const {
    double left = rect.Left();
    // Even an empty checkbox leaves its gap of 4; one with a side of 13 moves the triangle 17 to
    // the right.
    if (useCheckbox_) left += CheckboxRect(record, rect).Width() + 4;
    double const top = rect.Top() + 2;
    return SRect(left, top, left + kWidgetSize, top + kWidgetSize);
}

SRect VeskaOutlineDrawingPolicy::IconRect(LayoutInfo const* record, SRect const& rect) const {
    SRect icon = WidgetRect(record, rect);
    // Steps past the triangle's 16 units and a gap of 2, so without a checkbox the icon spans 18
    // to 34 from the row's left.
    icon.Offset(std::trunc(icon.Width() + 2), WidgetMargin(record));
    return icon;
}

SRect VeskaOutlineDrawingPolicy::LinkWidgetRect(LayoutInfo const* record, SRect const& rect) const {
    SRect const icon = IconRect(record, rect);
    double const side = std::min(std::trunc(rect.Height()), kWidgetSize);
    double const left = icon.Right();
    SRect widget(left, rect.Top(), left + side, rect.Top() + side);
    // The side is taken first and then shrunk, so with the icon ending at 34 in a row 20 high, 34
    // to 50 becomes 36 to 48.
    widget.Inset(2, 2);
    widget.Offset(0, WidgetMargin(record));
    return widget;
}

SRect VeskaOutlineDrawingPolicy::BadgeRect(LayoutInfo const* record, SRect const& rect) const {
    // Continuing those numbers, the badge spans 49 to 65, and an ordinary title begins at 78 after
    // gaps of 12 and 1.
    double const left = LinkWidgetRect(record, rect).Right() + 1;
    double const side = std::min(rect.Height(), kWidgetSize);
    double const top = rect.Top() + WidgetMargin(record);
    return SRect(left, top, left + side, top + side);
}

SRect VeskaOutlineDrawingPolicy::TitleRect(LayoutInfo const* record, SRect const& rect) const {
    SRect title = rect;
    title.SetLeft(BadgeRect(record, rect).Right() + 12);
    if (record->IsSeparator()) {
        // A quarter is taken off each side, so a separator's title keeps the middle half: 400 wide
        // becomes 200. DrawHighlight relies on this fraction.
        title.Inset(title.Width() / 4, 0);
        return title;
    }
    title.SetLeft(title.Left() + 1);
    if (columns_) {
        // The name column ends at the same x in every row, whatever the row's indent.
        double const right = rect.Left() + columns_->GetWidth(0) - columns_->LeftEdge(record);
        // The title is only ever cut, not widened. In a deeply indented row right may fall left of
        // the title's start; the max then leaves zero width instead of an inverted rectangle.
        if (title.Right() > right) title.SetRight(std::max(title.Left(), right));
    }
    return title;
}

SRect VeskaOutlineDrawingPolicy::TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const {
    return TitleRect(record, rect);
}

SRect VeskaOutlineDrawingPolicy::HoverRect(LayoutInfo const* record, SRect const& rect) const {
    // Yields a single point 32 above the row, at half the title's width but at least 32 short of
    // the row's right end: a right of 400 and a title of 200 give 100.
    double const x = std::trunc(std::min(rect.Right() - 32, TitleRect(record, rect).Width() / 2));
    return SRect(x, rect.Top() - 32, x, rect.Top() - 32);
}

SRect VeskaOutlineDrawingPolicy::ColumnRect(LayoutInfo const* record, SRect const& rect, int column) const {
    if (!columns_) return TitleRect(record, rect);
    SRect const title = TitleRect(record, rect);
    double left = rect.Left() + columns_->GetLeft(column);
    // Attribute columns line up across rows by taking off the row's left edge: a column at 300 in
    // a row with an edge of 40 starts at 260. The name column is not shifted.
    if (column > 0) left -= columns_->LeftEdge(record);
    return SRect(left, title.Top(), left + columns_->GetWidth(column), title.Bottom());
}

SRect VeskaOutlineDrawingPolicy::ColumnCheckboxRect(LayoutInfo const* record, SRect const& rect,
                                                    int column) const {
    SRect const cell = ColumnRect(record, rect, column);
    double const side = std::clamp(record->TextSize(), 0.0, kWidgetSize);
    // Centred across the cell but kept at its top: a cell at 260, 80 wide, with a side of 13 puts
    // the box at 293.5.
    double const left = cell.Left() + (cell.Width() - side) / 2;
    return SRect(left, cell.Top(), left + side, cell.Top() + side);
}

int VeskaOutlineDrawingPolicy::ColumnHitBy(LayoutInfo const* record, SPoint const& point) const {
    // Tries the attribute columns alone, so 0 stands both for the name column and for a miss. The
    // point has to be in the coordinates of the record's frame.
    for (int k = 1; k <= ColumnCount(); ++k)
        if (ColumnRect(record, record->Frame(), k).HitBy(point)) return k;
    return 0;
}

// Attribute types.

bool VeskaOutlineDrawingPolicy::HasType(LayoutInfo const* record, int column, int type) const {
    Node const* note = record->GetNode();
    Hypertext* document = note != nullptr ? note->GetHypertext() : nullptr;
    Props* props = document != nullptr ? document->AttributeStorage() : nullptr;
    std::string const name = GetColumn(column);
    // An attribute the document does not define has no type, so each of the type tests below
    // answers false for it.
    return props != nullptr && props->Has(name) && props->GetAttribute(name)->GetType() == type;
}

bool VeskaOutlineDrawingPolicy::IsBoolean(LayoutInfo const* record, int column) const {
    return HasType(record, column, Attribute::kBoolean);
}
bool VeskaOutlineDrawingPolicy::IsString(LayoutInfo const* record, int column) const {
    return HasType(record, column, Attribute::kString);
}
bool VeskaOutlineDrawingPolicy::IsSet(LayoutInfo const* record, int column) const {
    return HasType(record, column, Attribute::kSet);
}
bool VeskaOutlineDrawingPolicy::IsList(LayoutInfo const* record, int column) const {
    return HasType(record, column, Attribute::kList);
}
bool VeskaOutlineDrawingPolicy::IsNumber(LayoutInfo const* record, int column) const {
    return HasType(record, column, Attribute::kNumber);
}
bool VeskaOutlineDrawingPolicy::IsDate(LayoutInfo const* record, int column) const {
    return HasType(record, column, Attribute::kDate);
}

// Drawing.

void VeskaOutlineDrawingPolicy::DrawNode(LayoutInfo* record, SRect const& rect, LayoutMap&,
                                         unsigned char expanded) {
    DC* dc = GetDC();
    // DrawSeparator uses the context without a test of its own and relies on this one.
    if (dc == nullptr) return;
    StDrawingState saved(dc);
    bool const selected = record->IsSelected();
    if (record->IsSeparator()) {
        DrawSeparator(record, rect, selected);
        DrawExpandWidget(record, rect, expanded != 0, record->Highlight());
        DrawHighlight(record, rect);
        return;
    }
    DrawIcon(record->GetNode(), IconRect(record, rect), selected);
    DrawBadge(record, BadgeRect(record, rect), selected);
    DrawWidget(record, rect);
    DrawCheckbox(record, rect, record->CheckboxHighlight());
    HighlightTitle(record, rect, selected);
    DrawColumns(record, rect, selected);
    // Comes after the columns so that the drop line is not covered by their highlights and
    // checkboxes.
    DrawHighlight(record, rect);
    DrawExpandWidget(record, rect, expanded != 0, record->Highlight());
}

void VeskaOutlineDrawingPolicy::DrawExpandWidget(LayoutInfo const* record, SRect const& rect, bool expanded,
                                                 bool highlight) {
    if (!record->HasChildren() || record->IsAlias() || record->AllChildrenAreAdornments()) return;
    ExpandImages& images = Images();
    // The highlighted image wins over the expanded state, so open and closed rows look the same
    // while highlighted.
    PNGImage& image = highlight ? images.highlighted : expanded ? images.expanded : images.collapsed;
    image.Draw(GetDC(), WidgetRect(record, rect));
}

void VeskaOutlineDrawingPolicy::DrawWidget(LayoutInfo const* record, SRect const& rect) {
    // The swatch and the link widget share one place, and selection decides for the link widget.
    if (record->IsSelected())
        DrawLinkWidget(record, rect, true);
    else if (record->GetBoolean("OutlineColorSwatch"))
        DrawSwatch(record, LinkWidgetRect(record, rect));
}

void VeskaOutlineDrawingPolicy::DrawCheckbox(LayoutInfo const* record, SRect const& rect, bool highlight) {
    if (!useCheckbox_ || record->IsSeparator()) return;
    SRect const box = CheckboxRect(record, rect);
    if (box.IsEmpty()) return;
    DoDrawCheckbox(GetDC(), box, record->GetBoolean("Checked"), highlight);
}

void VeskaOutlineDrawingPolicy::DoDrawCheckbox(DC* dc, SRect const& rect, bool checked,
                                               bool highlight) const {
    if (dc == nullptr) return;
    StDrawingState saved(dc);
    double const height = rect.Height();
    SRect box = rect;
    // A side of 16 leaves a box of 12, moved down by 2. The tick's rectangle below grows to 24, so
    // the mark may reach beyond the box.
    box.Inset(2, 2);
    box.Offset(0, 2);
    // Filled before it is outlined, so the fill does not cover half the outline.
    dc->SetFillColor(highlight ? PColor::Gray(5) : PColor::White(), 1);
    box.Paint(dc);
    dc->BlendMode(0);
    dc->PenSize(1);
    dc->SetStrokeColor(PColor::Black(), 1);
    box.Frame(dc);
    // A highlighted box shows the tick even when it is not checked.
    if (!checked && !highlight) return;
    SRect mark = box;
    mark.Inflate(6, 6);
    mark.Offset(4, -2);
    auto const style =
        PStyle::CreateStyleFor("HelveticaNeue", height + 6, PColor::BrightRed(), false, false, false, 0, 0);
    mark.DrawLineP(dc, std::string("\u2713"), 0, style.get());
}

void VeskaOutlineDrawingPolicy::DrawSeparator(LayoutInfo const* record, SRect const& rect, bool selected) {
    DC* dc = GetDC();
    PColor const colour = record->GetColor("Color");
    dc->SetStrokeColor(colour, 1);
    dc->SetFillColor(colour, 1);
    // Starts where the triangle's 16 units end when no checkbox is in use.
    SRect const span(rect.Left() + kWidgetSize, rect.Top(), rect.Right(), rect.Bottom());
    double const middle = span.Center().y;
    if (record->IsUntitled()) {
        if (selected) DrawSelectionHighlight(record, span);
        dc->SetStrokeColor(colour, 1);
        SLine::Draw(dc, SPoint(span.Left(), middle), SPoint(span.Right(), middle));
        return;
    }
    SRect inner = span;
    // A span of 400 is cut by 100 on each side, leaving a box of 200 between two lines of 100.
    inner.Inset(std::trunc(span.Width() / 4), 1);
    // With "automatic" the box is left unfilled. The fill comes before the frame, which it would
    // otherwise partly cover.
    if (record->GetString("OutlineBackgroundColor") != "automatic") {
        dc->SetFillColor(record->GetColor("OutlineBackgroundColor"), 1);
        inner.Paint(dc);
    }
    inner.Frame(dc);
    SLine::Draw(dc, SPoint(span.Left(), middle), SPoint(inner.Left(), middle));
    SLine::Draw(dc, SPoint(inner.Right(), middle), SPoint(span.Right(), middle));
    if (selected) DrawSelectionHighlight(record, inner);
}

void VeskaOutlineDrawingPolicy::HighlightTitle(LayoutInfo* record, SRect const& rect, bool selected) {
    SRect const title = TitleDrawingRect(record, rect);
    // Recorded for unselected rows too, so the record's rectangle follows the title in each pass.
    record->SetHighlightRect(title);
    if (selected) HighlightRect(record, title, Active());
}

void VeskaOutlineDrawingPolicy::DrawSelectionHighlight(LayoutInfo const* record, SRect const& rect) {
    HighlightRect(record, rect, Active());
}

void VeskaOutlineDrawingPolicy::HighlightRect(LayoutInfo const* record, SRect const& rect, bool keyWindow) {
    DC* dc = GetDC();
    // A title squeezed to zero width gets no highlight.
    if (dc == nullptr || rect.IsEmpty()) return;
    StDrawingState saved(dc);
    PColor const colour = record->GetColor("Color");
    if (keyWindow) {
        // In the active case the colour fades from a quarter strength at the top to nothing at the
        // bottom; otherwise a rounded outline is drawn.
        Gradient(WithAlpha(colour, 0.25), WithAlpha(colour, 0), rect, rect.MidTop(), rect.MidBottom())
            .Draw(dc);
        return;
    }
    dc->SetStrokeColor(colour, 0.5);
    rect.FrameRounded(dc, rect.Height() / 6);
}

void VeskaOutlineDrawingPolicy::DrawHighlight(LayoutInfo const* record, SRect const& rect) {
    KlxPartCode const part = record->HighlightedPart();
    DC* dc = GetDC();
    if (part == 0 || dc == nullptr) return;
    StDrawingState saved(dc);
    SRect title = TitleRect(record, rect);
    // Undoes the quarter inset of TitleRect: a title of 200 grows by 100 on each side, back to
    // 400, so the drop line spans the separator.
    if (record->IsSeparator()) title.Inflate(title.Width() / 2, 0);
    dc->SetStrokeColor(PColor::GuideColor(), 1);
    dc->PenSize(3);
    if (part == kDropBeforePart)
        SLine::Draw(dc, title.TopLeft(), title.TopRight());
    else if (part == kDropAfterPart)
        SLine::Draw(dc, title.BotLeft(), title.BotRight());
    else if (part == kDropIntoPart)
        SLine::Draw(dc, SPoint(title.Left() + kIntoIndent, title.Bottom()), title.BotRight());
}

PStyle const* VeskaOutlineDrawingPolicy::ChooseStyleFor(LayoutInfo* record) const {
    // The style is built once and kept on the record, which owns it; a changed text size shows
    // only after the record has lost its style.
    if (!record->HasStyle())
        record->SetStyle(std::shared_ptr<PStyle>(
            NodeLook(record->GetNode())
                .CreateOutlineStyle(TextSize(record->GetNode()), record->NameLeading())));
    return record->Style().get();
}

void VeskaOutlineDrawingPolicy::DrawColumns(LayoutInfo* record, SRect const& rect, bool selected) {
    for (int k = 1; k <= ColumnCount(); ++k) DrawColumn(record, k, rect, selected);
}

void VeskaOutlineDrawingPolicy::DrawColumnCheckbox(LayoutInfo const* record, SRect const& rect, int column) {
    DoDrawCheckbox(GetDC(), ColumnCheckboxRect(record, rect, column), record->GetBoolean(GetColumn(column)),
                   record->CheckboxHighlight());
}

void VeskaOutlineDrawingPolicy::DrawColumn(LayoutInfo* record, int column, SRect const& rect, bool selected) {
    DC* dc = GetDC();
    if (dc == nullptr) return;
    SRect const cell = ColumnRect(record, rect, column);
    // Painted first so that the value lies on top of the highlight.
    if (selected) HighlightRect(record, cell, Active());
    // ForNode hides the cell of a Boolean, so its checkbox has to be painted here.
    if (IsBoolean(record, column)) {
        DrawColumnCheckbox(record, rect, column);
        return;
    }
    // The cell's field shows these; an interval is shown by its field alone.
    if (IsString(record, column) || IsSet(record, column) || IsList(record, column) ||
        IsNumber(record, column) || IsDate(record, column) || HasType(record, column, Attribute::kInterval))
        return;
    // Reached by the remaining types and by undefined attributes: their short text is drawn here
    // and clipped, so it cannot run into the next column.
    StDrawingState saved(dc);
    cell.Clip(dc);
    SRect text = cell;
    text.Inset(8, 0);
    text.DrawLineP(dc, record->GetShortString(GetColumn(column)), 0, ChooseStyleFor(record));
}

// Cells.

void VeskaOutlineDrawingPolicy::AdjustColumns(LayoutInfo* record, MapItemView& item) {
    // Told to the record before the early return, so that it also learns when no attribute columns
    // are left.
    record->ColumnsInUse(ColumnCount());
    if (!HasColumns()) return;
    for (int k = 1; k <= ColumnCount(); ++k) MakeColumnView(record, k, item);
}

void VeskaOutlineDrawingPolicy::MakeColumnView(LayoutInfo* record, int column, MapItemView& item) {
    SRect frame = ColumnRect(record, item.bodyRect(), column);
    frame.Inset(6, 1);
    ColumnView* cell = record->GetColumnView(column);
    if (cell != nullptr) {
        cell->SetFrame(frame);
    } else {
        auto made = ColumnView::Make(item, frame);
        // Taken before the move, after which made may be empty; the record keeps the cell alive.
        cell = made.get();
        record->AddColumnView(column, std::move(made));
    }
    PColor const colour = ChooseTextColor(record->GetNode(), record->GetColor("Color"));
    // Runs for reused cells as well, since the note, attribute or format may have changed. The
    // column and target follow even if this hides the cell, because a click on a Boolean redraws
    // the target.
    cell->ForNode(record, colour, ColumnAttribute(column), ColumnFormat(column));
    cell->SetColumn(column);
    cell->SetTarget(item);
}

}  // namespace weft

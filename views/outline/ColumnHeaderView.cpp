/*
 * Turns presses on the title bar into edits of the drawing policy's ColumnLayout, and paints the
 * titles, dividers and two boxes. A press is tested against the boxes, dividers and titles in
 * turn, and drag and release follow what it caught. An edit changes the layout in place, then
 * writes its text through the outline; when the view state holds that text, the layout is rebuilt
 * from it, so a ColumnLayout pointer must not be kept across an edit. Column 0 is the name column,
 * and attribute columns count from 1.
 */
#include "views/outline/ColumnHeaderView.h"

#include <algorithm>
#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/ViewState.h"

namespace weft {

namespace {

constexpr double kLeftInset = 12;
// Lower bound for a width set by a drag or in the editor; dragging past a column's left edge would
// otherwise give a negative one.
constexpr int kLeastWidth = 50;

void Line(DC& dc, SPoint const& from, SPoint const& to) {
    cairo_t* cg = dc.GetCG();
    if (cg == nullptr) return;
    cairo_move_to(cg, from.x, from.y);
    cairo_line_to(cg, to.x, to.y);
    dc.StrokePath();
}

}  // namespace

// Asks for the redraw before clearing which, as isTracking() reads it. hasMoved is cleared even
// when nothing was tracked, since a double click sets it without tracking.
void ColumnHeaderTrackable::dontTrack() {
    if (isTracking()) view_.redraw();
    which = -1;
    hasMoved = false;
}

bool ColumnHeaderTrackable::mouseDown(SPoint const& point) {
    which = -1;
    inside = false;
    // Runs through columnCount() itself, because index 0 is the name column and is not counted:
    // with 3 attribute columns, 0 to 3 are tried.
    for (int k = 0; k <= view_.columnCount(); ++k) {
        if (getRect(k).HitBy(point)) {
            which = k;
            inside = true;
            break;
        }
    }
    if (isTracking()) view_.redraw();
    return isTracking();
}

SRect ColumnHeaderDivider::getRect(int column) const {
    return column < 0 ? SRect() : view_.columnDividerRect(column);
}

void ColumnHeaderDivider::moveTo(SPoint const& point) {
    if (!isTracking()) return;
    // The pointer's distance from the column's left edge becomes the width: with the edge at 112 a
    // pointer at 262 gives 150, and one at 130 gives 18, which setColumnWidth raises to 50.
    SRect const column = view_.columnRect(which);
    if (point.x != column.Right()) hasMoved = true;
    view_.setColumnWidth(which, point.x - column.Left());
}

SRect ColumnHeaderBody::getRect(int column) const {
    return column < 0 ? SRect() : view_.columnRect(column);
}

void ColumnHeaderBody::moveTo(SPoint const& point) {
    int const over = view_.columnHitBy(point);
    // Index 0 and the -1 of a miss are both refused as a destination, and a press on the name
    // column moves nothing.
    if (!isTracking() || over == which || over <= 0 || which == 0) return;
    hasMoved = true;
    view_.swapColumn(which, over);
    // The pressed column now has the index it was dragged to, so tracking follows it: dragging 2
    // over 3 leaves which at 3.
    track(over);
    view_.redraw();
}

ColumnHeaderView::ColumnHeaderView(KlxColumnable* outline) : outline_(outline) {}

ColumnHeaderView::~ColumnHeaderView() {
    isClosing_ = true;
}

// Without the outline, columns() and both policies answer null, so a late edit finds nothing to
// change; isClosing_ keeps setShowColumns from animating.
void ColumnHeaderView::willClose() {
    isClosing_ = true;
    outline_ = nullptr;
}

DrawingPolicy* ColumnHeaderView::drawingPolicy() const {
    return outline_ != nullptr ? outline_->drawingPolicy() : nullptr;
}

LayoutPolicy* ColumnHeaderView::layoutPolicy() const {
    return outline_ != nullptr ? outline_->layoutPolicy() : nullptr;
}

// The drawing policy owns the layout and lets go of it when UseColumnLayout brings another, so
// fetch it afresh after updateColumnString.
ColumnLayout* ColumnHeaderView::columns() const {
    DrawingPolicy* policy = drawingPolicy();
    return policy != nullptr ? policy->Columns() : nullptr;
}

int ColumnHeaderView::columnCount() const {
    ColumnLayout* layout = columns();
    return layout != nullptr ? layout->Columns() : 0;
}

// Rebuilds the columns from the state. It must not call updateColumnString, which calls back here.
// A null state leaves the columns as they were.
void ColumnHeaderView::updateForViewState(ViewState* state) {
    viewState_ = state;
    if (state != nullptr) {
        setShowColumns(state->showingColumns());
        columnString_ = state->columnString();
        if (DrawingPolicy* policy = drawingPolicy()) {
            auto layout = std::make_unique<ColumnLayout>(state->showingColumns() ? state->columnString()
                                                                                 : std::string());
            // Until the next drawing pass sets it, the frame stays the one the columns had.
            if (ColumnLayout* old = policy->Columns()) layout->SetFrame(old->Frame());
            // Replaces the old layout, so its frame has to be read before this.
            policy->UseColumnLayout(std::move(layout));
        }
    }
    redraw();
}

void ColumnHeaderView::setShowColumns(bool flag) {
    showColumns_ = flag;
    if (!isClosing_ && shell_.animateHeight) shell_.animateHeight(flag ? kOpenHeight : 0);
}

SRect ColumnHeaderView::columnRect(int column) const {
    ColumnLayout* layout = columns();
    if (column < 0 || layout == nullptr) return {};
    double const left = kLeftInset + layout->GetLeft(column);
    return SRect(left, bounds_.Top() + 5, left + layout->GetWidth(column), bounds_.Bottom());
}

SRect ColumnHeaderView::columnDividerRect(int column) const {
    ColumnLayout* layout = columns();
    if (column < 0 || layout == nullptr) return {};
    // The strip straddles the column's right edge: a layout left of 100 and a width of 80 put the
    // edge at 192, and the strip runs from 188 to 196.
    double const right = std::trunc(kLeftInset + layout->GetLeft(column) + layout->GetWidth(column));
    double const left = std::trunc(right - columnDividerWidth_ / 2);
    return SRect(left, bounds_.Top(), left + columnDividerWidth_, bounds_.Bottom());
}

int ColumnHeaderView::columnHitBy(SPoint const& point) const {
    for (int k = 0; k <= columnCount(); ++k)
        if (columnRect(k).HitBy(point)) return k;
    return -1;
}

void ColumnHeaderView::highlight(bool flag) {
    highlighted_ = flag;
    redraw();
}

void ColumnHeaderView::mouseMoved(SPoint const& point) {
    bool const over = closeRect().HitBy(point);
    if (over == inClose_) return;
    inClose_ = over;
    redraw();
}

void ColumnHeaderView::mouseDown(SPoint const& point, int clicks, bool control) {
    // The boxes are tested first because they sit at the bar's left end, where the name column's
    // rectangle may hold the point too.
    if (closeRect().HitBy(point)) {
        inClose_ = false;
        trackingColumnDivider_.dontTrack();
        if (outline_ != nullptr) outline_->toggleUseColumns();
        return;
    }
    if (addRect().HitBy(point)) {
        inAdd_ = true;
        trackingColumnDivider_.dontTrack();
        highlight(true);
        return;
    }
    // Dividers come before titles, which they overlap by half their width. Control is looked at
    // later, so a control press on a divider still resizes.
    if (trackingColumnDivider_.mouseDown(point)) return;
    if (control) {
        rightMouseDown(point);
        return;
    }
    if (clicks > 1) {
        // The release of a double click opens no editor.
        trackingColumnBody_.hasMoved = true;
        return;
    }
    if (trackingColumnBody_.mouseDown(point)) return;
    trackingBar_ = true;
    highlight(true);
}

void ColumnHeaderView::mouseDragged(SPoint const& point) {
    if (trackingColumnDivider_.isTracking()) {
        trackingColumnDivider_.moveTo(point);
    } else if (trackingColumnBody_.isTracking()) {
        trackingColumnBody_.moveTo(point);
    } else if (inAdd_) {
        // Leaving the add box drops the highlight, and mouseUp adds a column only while it is lit,
        // so dragging off cancels.
        highlight(addRect().HitBy(point));
    } else if (trackingBar_) {
        highlight(bounds_.HitBy(point));
    }
}

void ColumnHeaderView::mouseUp(SPoint const& point, int clicks, bool control) {
    // Read before dontTrack, which clears hasMoved.
    bool const moved = trackingColumnBody_.hasMoved || trackingColumnDivider_.hasMoved;
    trackingColumnDivider_.dontTrack();
    trackingColumnBody_.dontTrack();
    bool const adding = inAdd_ && highlighted_;
    inAdd_ = false;
    trackingBar_ = false;
    highlight(false);
    if (adding) {
        addColumn(columnCount(), "Attribute");
        return;
    }
    // A control press on a title has already opened its editor in mouseDown. An unmoved press on a
    // divider counts as a click on the column under the pointer.
    if (!moved && clicks <= 1 && !control) chooseColumn(columnHitBy(point));
}

void ColumnHeaderView::chooseColumn(int column) {
    ColumnLayout* layout = columns();
    if (column < 1 || layout == nullptr || column > layout->Columns()) return;
    Hypertext* document = outline_ != nullptr ? outline_->hypertext() : nullptr;
    std::string const attribute = layout->GetAttribute(column);
    auto editor = std::make_shared<ColumnEditor>(this, document, column, attribute, layout->GetWidth(column),
                                                 layout->GetFormat(column));
    Props* props = document != nullptr ? document->AttributeStorage() : nullptr;
    editor->isDate = props != nullptr && props->Has(attribute) && props->GetAttribute(attribute)->IsDate();
    if (shell_.showEditor) shell_.showEditor(std::move(editor), columnRect(column));
}

void ColumnHeaderView::columnEditor(ColumnEditor& editor) {
    int const column = static_cast<int>(editor.which);
    if (editor.attribute.empty()) editor.askToDelete = true;
    if (editor.askToDelete) {
        deleteColumn(column);
        updateColumnString();
        return;
    }
    ColumnLayout* layout = columns();
    if (layout == nullptr) return;
    // All three values are set before the text is written, because updateColumnString may replace
    // this layout.
    layout->SetAttribute(column, editor.attribute);
    // Clamped in 64 bits before the cast, so a huge entry becomes the largest int instead of
    // overflowing; 20 becomes 50.
    layout->SetWidth(column,
                     static_cast<int>(std::clamp<std::int64_t>(editor.width, kLeastWidth, INT32_MAX)));
    layout->SetFormat(column, editor.format);
    updateColumnString();
}

void ColumnHeaderView::setColumnWidth(int column, double width) {
    ColumnLayout* layout = columns();
    if (layout == nullptr) return;
    layout->SetWidth(column, static_cast<int>(std::max<double>(width, kLeastWidth)));
    updateColumnString();
}

void ColumnHeaderView::swapColumn(int a, int b) {
    ColumnLayout* layout = columns();
    if (layout == nullptr) return;
    layout->Swap(a, b);
    updateColumnString();
}

void ColumnHeaderView::changeColumn(int column, std::string const& name) {
    ColumnLayout* layout = columns();
    if (layout == nullptr) return;
    layout->SetAttribute(column, name);
    updateColumnString();
}

void ColumnHeaderView::addColumn(int, std::string const& name) {
    ColumnLayout* layout = columns();
    if (layout == nullptr) return;
    layout->AddColumn(name, layout->Columns() + 1);
    updateColumnString();
}

void ColumnHeaderView::deleteColumn(int column) {
    ColumnLayout* layout = columns();
    if (column == 0 || layout == nullptr || outline_ == nullptr) return;
    layout->DeleteColumn(column);
    // The layout policy takes the new columns before setColumnString, whose redraw could otherwise
    // meet the old ones there.
    outline_->updateColumnLayout();
    columnString_ = layout->ColumnString();
    outline_->setColumnString(columnString_);
    redraw();
}

void ColumnHeaderView::updateColumnString() {
    ColumnLayout* layout = columns();
    // A drawing policy implies an outline, so outline_ needs no test below. The layout policy must
    // exist because updateColumnLayout copies the columns into it.
    if (drawingPolicy() == nullptr || layoutPolicy() == nullptr || layout == nullptr) return;
    columnString_ = layout->ColumnString();
    outline_->updateColumnLayout();
    outline_->setColumnString(columnString_);
    // The view state now holds the text: the columns are built afresh from it, so that the
    // next edit starts from what was written.
    if (viewState_ != nullptr && viewState_->columnString() == columnString_) updateForViewState(viewState_);
    // After a rebuild the local layout pointer is stale and must not be used.
    redraw();
}

void ColumnHeaderView::draw(DC& dc) const {
    StDrawingState saved(&dc);
    SRect const close = closeRect();
    dc.SetFillColor(PColor::Gray(inClose_ ? 12 : 4), 1);
    close.PaintOval(&dc);
    {
        // The clip to the circle ends with this scope; otherwise it would cut off the add box.
        StDrawingState clipped(&dc);
        close.ClipOval(&dc);
        SRect cross = close;
        cross.Inset(2, 2);
        dc.SetStrokeColor(PColor::Gray(2), 1);
        Line(dc, cross.TopLeft(), cross.BotRight());
        Line(dc, cross.BotLeft(), cross.TopRight());
    }
    SRect const add = addRect();
    dc.SetStrokeColor(PColor::Gray(inAdd_ && highlighted_ ? 8 : 4), 1);
    dc.PenSize(3);
    Line(dc, add.MidTop(), add.MidBottom());
    Line(dc, add.MidLeft(), add.MidRight());
    ColumnLayout* layout = columns();
    // Both boxes are painted before this test, so they show even without attribute columns.
    if (layout == nullptr || layout->Columns() < 1) return;
    auto const style = PStyle::CreateStyleFor("HelveticaNeue", 13, PColor::Gray(highlighted_ ? 9 : 8), true,
                                              false, false, 1, 0);
    if (trackingColumnBody_.isTracking() && trackingColumnBody_.inside) {
        PColor top = PColor::Gray(8);
        PColor bottom = PColor::Gray(2);
        top.SetAlpha(0.5);
        bottom.SetAlpha(0.5);
        SRect const column = columnRect(trackingColumnBody_.which);
        Gradient(top, bottom, column, column.MidTop(), column.MidBottom()).Draw(&dc);
    }
    for (int k = 0; k <= columnCount(); ++k) {
        if (k > 0) columnRect(k).DrawLineP(&dc, layout->GetAttribute(k), 1, style.get());
        SRect const divider = columnDividerRect(k);
        dc.SetStrokeColor(PColor::Gray(4), 1);
        dc.PenSize(2);
        double const x = divider.Center().x;
        Line(dc, SPoint(x, divider.Top() + 5), SPoint(x, divider.Bottom() - 5));
    }
}

}  // namespace weft

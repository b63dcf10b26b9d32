/*
 * Stacks an outline's notes as rows, one below the other, each indented by its depth, and leaves
 * rows far from the view unmeasured or without a record until they are needed. DoPrepare resets
 * the pass state, sizes the records that exist and hands rows_ a callback, MakeRecord, for the
 * rest. DoLayout then walks the tree with PlaceInChart, which threads a running y through
 * PlaceRow, AdjustOneNote and AdjustVisible and enters the rows in rows_. DisplayRecords
 * afterwards shows or removes records by what was placed. DoPrepare has to run before each
 * DoLayout, because it clears placing_ and laidOut_ and gives records back their unplaced frames.
 * Between passes, ViewWasResized measures rows that have come near the view.
 */
#include "views/outline/VeskaOutlineLayoutPolicy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "platform/Log.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/framework/RowDrawingPolicy.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

constexpr double kTopMargin = 10;
constexpr double kSideInset = 10;
// Lower limit for the truncated text size, which is also a row's first height: 12.7 gives 12,
// while 5.5 gives 8.
constexpr double kSmallestRow = 8;
constexpr double kLeastRowWidth = 50;
// Taken off the row's width before its title is measured; separators give up nothing.
constexpr double kWidgetAllowance = 78;

}  // namespace

VeskaOutlineLayoutPolicy::VeskaOutlineLayoutPolicy() = default;

// Copies the settings and makes a separate column layout. The container, the rows and the pass
// flags are not copied, so a clone needs its own DoPrepare and DoLayout.
VeskaOutlineLayoutPolicy::VeskaOutlineLayoutPolicy(VeskaOutlineLayoutPolicy const& other)
    : LayoutPolicy(other),
      spacing_(other.spacing_),
      textSize_(other.textSize_),
      pageHeight_(other.pageHeight_),
      useCheckbox_(other.useCheckbox_),
      columns_(other.columns_ ? std::make_unique<ColumnLayout>(*other.columns_) : nullptr) {}

VeskaOutlineLayoutPolicy::~VeskaOutlineLayoutPolicy() = default;

std::shared_ptr<LayoutPolicy> VeskaOutlineLayoutPolicy::Clone() const {
    return std::make_shared<VeskaOutlineLayoutPolicy>(*this);
}

// Keeps a copy, so the caller's layout stays its own and later changes to it do not show here
// until this is called again. Null removes the columns.
void VeskaOutlineLayoutPolicy::WithColumnLayout(ColumnLayout* layout) {
    columns_ = layout != nullptr ? std::make_unique<ColumnLayout>(*layout) : nullptr;
}

bool VeskaOutlineLayoutPolicy::HasColumns() const {
    return columns_ && columns_->Columns() >= 1;
}

int VeskaOutlineLayoutPolicy::ColumnCount() const {
    return columns_ ? columns_->Columns() : 0;
}

// Without a holder or a note this answers with the null object, so callers test IsValid rather
// than compare with null.
LayoutInfo* VeskaOutlineLayoutPolicy::RecordOf(Node const* note) const {
    auto holder = Holder();
    return holder && note != nullptr ? holder->InfoFor(note) : LayoutInfo::NullObject;
}

// Climbs from the note to the container. One invalid, hidden or adornment note on the way, the
// container included, puts the note outside, just as PlaceInChart skips such a note together with
// its descendants.
bool VeskaOutlineLayoutPolicy::InOutline(Node const* note) const {
    for (Node const* at = note; at != nullptr; at = at->Father()) {
        if (!at->IsValid() || at->IsHidden() || !CanLayout(at)) return false;
        if (at == container_) return true;
    }
    return false;
}

// Answers for a note that has no record yet. It must agree with what InitializeLayout stores in a
// new record, or a row would open or close merely because its record was made.
bool VeskaOutlineLayoutPolicy::Expands(Node const* note, KlxMap const* map) const {
    return InitiallyExpanded(note, container_) || (map != nullptr && map->isExpanded(note));
}

bool VeskaOutlineLayoutPolicy::CanLayout(Node const* note) const {
    return note != nullptr && !note->IsAdornment();
}

void VeskaOutlineLayoutPolicy::DoPrepare(Node* container) {
    rowCounter_ = 0;
    container_ = container;
    placing_ = false;
    laidOut_ = false;
    auto view = MapView();
    port_ = view ? view->PortRect() : SRect();
    laidOutWidth_ = port_.Width();
    LayoutMap& layout = GetLayout();
    // The callback captures a plain this, and the weak pointer passed along does not keep the
    // policy alive. That pointer is empty unless a shared_ptr owns the policy, as it does after
    // Clone.
    rows_.LendTo(layout, weak_from_this(), [this](Node const* note) { MakeRecord(note); });
    // Only the records made so far; the others are made as they are needed.
    std::vector<LayoutInfo*> kept;
    layout.Apply([&kept](LayoutInfo* record) { kept.push_back(record); });
    for (LayoutInfo* record : kept)
        if (record->IsValid() && InOutline(record->GetNode())) PrepareRecord(record);
    // Called for its effect, since the result is dropped: DoLayout gives up if the container has
    // no valid record.
    if (container != nullptr) RecordOf(container);
}

// Clears cached title and style data and puts the frame back to its unplaced state, top 0 and no
// indent. AdjustOneNote and MakeRecord add their offsets to that frame, so skipping this would add
// them twice.
void VeskaOutlineLayoutPolicy::PrepareRecord(LayoutInfo* record) {
    record->SetInUse(true);
    record->ResetTitleCache();
    record->DiscardStyleCache();
    CalcSize(record, port_);
}

// Makes a record on demand, and what it does depends on the moment. Before the pass it just sizes
// the record; during or after it, a note that already has a row also gets that row's position and
// frame.
void VeskaOutlineLayoutPolicy::MakeRecord(Node const* note) {
    if (container_ == nullptr || !InOutline(note)) return;
    LayoutInfo* record = InitializeLayout(const_cast<Node*>(note));
    if (record == nullptr) return;
    PrepareRecord(record);
    if (!placing_) return;
    RowsNearView::Row* row = rows_.Find(note);
    if (row == nullptr) {
        // Below a collapsed row, or the root; a row the pass has yet to reach, it places.
        if (laidOut_ && (note != container_ || container_->IsRoot())) record->SetVisible(false);
        return;
    }
    record->SetPosition(row->depth, rows_.IndexOf(*row));
    record->SetVisible(true);
    record->SetWasVisible(true);
    record->SetInside(false);
    // Where the pass would have put it, as high as the row was estimated.
    SRect frame = record->Frame();
    double const x = static_cast<double>(indent_) * row->depth;
    frame.Offset(x, row->top);
    frame.SetWidth(frame.Width() > x + kLeastRowWidth ? frame.Width() - x : x + kLeastRowWidth);
    // Keeping the row's estimated height leaves the rows below where the pass put them;
    // ViewWasResized can measure the row later.
    frame.SetHeight(row->height);
    record->SetFrame(frame);
    rows_.Made(*row, record);
}

// Makes the record and sets its expansion and visibility, but no frame, so PrepareRecord has to
// follow. Returns null after logging when no valid record can be had.
LayoutInfo* VeskaOutlineLayoutPolicy::InitializeLayout(Node* note) {
    auto holder = Holder();
    LayoutInfo* record = holder ? holder->InfoFor(note, true) : nullptr;
    if (record == nullptr || !record->IsValid()) {
        platform::Log(platform::LogLevel::Error, "can't create a LayoutInfo");
        return nullptr;
    }
    bool expanded = InitiallyExpanded(note, container_);
    if (auto* map = dynamic_cast<KlxMap*>(MapView().get()); map != nullptr && map->isExpanded(note))
        expanded = true;
    record->SetExpanded(expanded);
    record->SetWasVisible(false);
    record->SetVisible(CanLayout(note));
    return record;
}

// Gives the unplaced frame: a port 400 wide and text size 12 make a row 12 high, inset by 10 at
// both sides. A separator is 4 higher and inset at the left alone.
void VeskaOutlineLayoutPolicy::CalcSize(LayoutInfo* record, SRect const& port) {
    double const size = std::max(kSmallestRow, std::trunc(record->OutlineTextSize(textSize_)));
    SRect frame(0, 0, port.Width(), size);
    if (record->IsSeparator()) {
        frame.SetHeight(size + 4);
        frame.SetLeft(frame.Left() + kSideInset);
    } else {
        frame.Inset(kSideInset, 0);
    }
    record->SetTextSize(size);
    record->SetFrame(frame);
}

void VeskaOutlineLayoutPolicy::DoLayout(Node* container) {
    rowCounter_ = 0;
    container_ = container;
    if (container == nullptr) return;
    LayoutInfo* top = RecordOf(container);
    if (!top->IsValid()) {
        platform::Log(platform::LogLevel::Error, "DoLayout: no info for " + NodeName(container).Name());
        return;
    }
    top->SetInUse(true);
    rowHeight_ = static_cast<int>(top->Frame().Height());
    // Each level is indented by twice the container's row height, so a height of 12 moves a row at
    // depth 2 by 48.
    indent_ = 2 * rowHeight_;
    auto view = MapView();
    // Pages are printed whole: every row is measured.
    rows_.Begin(view && pageHeight_ == 0 ? view->PortRect() : SRect());
    placing_ = true;
    Node* first = container;
    if (container->IsRoot()) {
        // The root gets no row of its own; its sons become the rows at depth 0.
        top->SetVisible(false);
        top->SetExpanded(true);
        first = container->Son();
    }
    PlaceInChart(first, 0);
    rows_.End(GetLayout());
    laidOut_ = true;
    DisplayRecords();
    UpdateBounds();
}

// Walks depth first with its own stack instead of recursion. If A is expanded with sons B and C,
// and D is A's brother, the rows come out as A, B, C, D at depths 0, 1, 1, 0. Returns the number
// of notes handed to PlaceRow.
int VeskaOutlineLayoutPolicy::PlaceInChart(Node* note, int depth) {
    struct Level {
        Node* next;
        int depth;
    };
    // Another container than the root is the one row at its depth: its siblings lie outside
    // the outline.
    bool const alone = note != nullptr && note == container_ && !note->IsRoot();
    auto view = MapView();
    auto const* map = dynamic_cast<KlxMap const*>(view.get());
    LayoutMap const& layout = GetLayout();
    std::vector<Level> levels{{note, depth}};
    double y = kTopMargin;
    int placed = 0;
    while (!levels.empty()) {
        Node* child = levels.back().next;
        int const at = levels.back().depth;
        if (child == nullptr) {
            levels.pop_back();
            continue;
        }
        // The level moves on to the brother before a son level is pushed, so the walk resumes
        // there once the sons are done.
        levels.back().next = alone && levels.size() == 1 ? nullptr : child->Brother();
        if (!child->IsValid() || child->IsHidden() || !CanLayout(child)) continue;
        LayoutInfo* record = layout.Find(child);
        if (!record->IsValid()) record = nullptr;
        Node* son = child->Son();
        // Decided before PlaceRow, which may leave the note without a record; Expands then gives
        // the answer.
        bool const expanded = son != nullptr && (record != nullptr ? record->Expanded() : Expands(child, map));
        y = PlaceRow(child, record, at, y);
        ++placed;
        // Raised after PlaceRow, which uses the counter as the row's index, so the first row has
        // index 0.
        ++rowCounter_;
        if (expanded) levels.push_back({son, at + 1});
    }
    return placed;
}

// Returns the top of the next row. A far row without a record is entered by estimate: at y 100
// with a usual height of 16 and a spacing of 2, the next row starts at 118.
double VeskaOutlineLayoutPolicy::PlaceRow(Node* note, LayoutInfo* record, int depth, double y) {
    if (record == nullptr) {
        // A row far from the view is as high as most rows measured: it needs no record yet.
        double const usual = rows_.Usual();
        double const x = static_cast<double>(indent_) * depth;
        double const width = port_.Width() - 2 * kSideInset;
        // Repeats the indent and width arithmetic of AdjustOneNote and MakeRecord; change the
        // three together, or a row would shift when its record is made.
        SRect frame(kSideInset + x, y, kSideInset + x + (width > x + kLeastRowWidth ? width - x : x + kLeastRowWidth),
                    y + usual);
        // The usual height is 0 until a row has been measured, so the first rows get records
        // wherever they lie.
        if (usual > 0 && !rows_.Near(frame)) {
            rows_.Add({note, nullptr, y, usual, depth, false}, frame);
            return y + usual + spacing_;
        }
        record = InitializeLayout(note);
        if (record == nullptr) return y;
        PrepareRecord(record);
    }
    // Saved before visibility is set, because DisplayRecords uses it to choose between Present and
    // FadeIn. A record just made by InitializeLayout is already visible, so it is presented
    // without a fade.
    record->SetWasVisible(record->Visible());
    record->SetPosition(depth, rowCounter_);
    record->SetVisible(true);
    record->SetInside(false);
    record->SetInUse(true);
    double const next = AdjustOneNote(record, y);
    SRect const frame = record->Frame();
    // The last value tells whether the row was measured: AdjustVisible sets a title height after
    // measuring, not after estimating.
    rows_.Add({note, record, frame.Top(), frame.Height(), depth, record->TitleHeight() > 0}, frame);
    return next;
}

void VeskaOutlineLayoutPolicy::DisplayRecords() {
    // The records are gathered first, so that showing or removing them does not happen while Apply
    // is still walking the layout.
    std::vector<LayoutInfo*> records;
    GetLayout().Apply([&records](LayoutInfo* record) { records.push_back(record); });
    for (LayoutInfo* record : records) {
        Node const* note = record->GetNode();
        if (!record->IsValid() || (note == container_ && note->IsRoot()) || !InOutline(note)) continue;
        if (!rows_.Placed(record)) {
            record->SetWasVisible(record->Visible());
            record->SetVisible(false);
            // A record below a collapsed row is hidden yet still marked in use, ahead of the
            // RemoveUnusedNodes call in DoFinish.
            record->SetInUse(true);
            Remove(record);
        } else if (record->WasVisible()) {
            Present(record);
        } else {
            FadeIn(record);
        }
    }
}

double VeskaOutlineLayoutPolicy::AdjustOneNote(LayoutInfo* record, double y) {
    if (!record->IsValid() || record->IsAdornment()) return y;
    SRect frame = record->Frame();
    double const x = static_cast<double>(indent_) * record->XPos();
    frame.Offset(x, y);
    frame.SetWidth(frame.Width() > x + kLeastRowWidth ? frame.Width() - x : x + kLeastRowWidth);
    if (record->Visible()) {
        frame = AdjustVisible(record, frame);
        y += frame.Height() + spacing_;
    } else {
        AdjustHidden(record, frame);
    }
    if (pageHeight_ != 0) {
        double const topPage = std::trunc(frame.Top() / pageHeight_);
        double const bottomPage = std::trunc(frame.Bottom() / pageHeight_);
        if (topPage != bottomPage) {
            // Moves a row that crosses a page edge to the top of the next page. With pages 700
            // high, a row from 690 to 710 moves down by 10, and y grows by the same 10 so that
            // later rows follow.
            double const shift = std::trunc(pageHeight_ * bottomPage) - std::trunc(frame.Top());
            frame.Offset(0, shift);
            y += shift;
        }
        record->SetFrame(frame);
    }
    return y;
}

SRect VeskaOutlineLayoutPolicy::AdjustVisible(LayoutInfo* record, SRect const& frame) {
    SRect adjusted = frame;
    // Estimates are kept by text size; 0 means there is none for this size, and the row is
    // measured however far away it is.
    double const estimate = rows_.Estimate(record->TextSize());
    bool const measure = rows_.Near(frame) || estimate == 0;
    if (measure) {
        Measure(record, frame);
        adjusted.SetHeight(record->Frame().Height());
        if (record->Visible()) {
            record->SetTitleHeight(adjusted.Height());
            rows_.Measured(record->TextSize(), adjusted.Height());
        }
    } else {
        adjusted.SetHeight(estimate);
        record->SetFrame(adjusted);
    }
    if (auto view = MapView()) view->InstallViewIfVisible(record);
    return adjusted;
}

void VeskaOutlineLayoutPolicy::Measure(LayoutInfo* record, SRect const& frame) {
    if (!record->IsValid() || !record->Visible()) return;
    SRect text = TextRect(record, frame);
    // A narrow first column can leave the text with no width or a negative one. This floor keeps
    // it positive: text size 16 at scale 1 gives 1.
    double const least = 2 * record->OutlineTextSize(textSize_) * Scale() / 32;
    if (text.Width() < least) text.SetWidth(least);
    double const height = DoMeasure(record, text);
    FinishMeasurement(record, height, frame);
}

SRect VeskaOutlineLayoutPolicy::TextRect(LayoutInfo const* record, SRect const& frame) const {
    SRect text = frame;
    if (!record->IsSeparator() && HasColumns()) {
        // Wrapping follows the first column: with a width of 300 and a left edge of 20, text that
        // would reach 390 ends at 280.
        double const right = columns_->GetWidth(0) - columns_->LeftEdge(record);
        if (text.Right() > right) text.SetRight(right);
    }
    return text;
}

SRect VeskaOutlineLayoutPolicy::TitleRect(LayoutInfo const* record, SRect const& frame) const {
    double const allowance = record->IsSeparator() ? 0 : kWidgetAllowance;
    if (TooNarrowToMeasure(frame, allowance, record)) return SingleLineTitleRect(record, frame, allowance);
    SRect title = frame;
    title.SetLeft(title.Left() + allowance);
    if (record->IsSeparator()) title.SetWidth(title.Width() / 2);
    return title;
}

bool VeskaOutlineLayoutPolicy::TooNarrowToMeasure(SRect const& frame, double allowance,
                                                  LayoutInfo const* record) const {
    // At text size 12 the limit is 78 + 36 = 114, or 36 for a separator; a row no wider than that
    // is given a single line.
    return frame.Width() <= allowance + 3 * record->TextSize();
}

double VeskaOutlineLayoutPolicy::SingleLineHeight(LayoutInfo const* record) const {
    return GetFont(record).LineHeight();
}

SRect VeskaOutlineLayoutPolicy::SingleLineTitleRect(LayoutInfo const* record, SRect const& frame,
                                                    double allowance) const {
    SRect title = frame;
    title.SetWidth(std::max(0.0, frame.Width() - allowance));
    title.SetHeight(SingleLineHeight(record) + 1);
    // The record is the one being measured: the measurement caches its title height.
    const_cast<LayoutInfo*>(record)->SetTitleHeight(title.Height());
    return title;
}

SFont VeskaOutlineLayoutPolicy::GetFont(LayoutInfo const* record) const {
    // Uses the drawing policy's own styling helper, so that bold names and aliases are measured in
    // the style that helper gives.
    return RowDrawingPolicy::Styled(record->OutlineFont(textSize_), record->GetBoolean("NameBold"),
                                    record->IsAlias());
}

// Fits the content to the port. With a port 500 high, bounds of 300 become 499 from the top, one
// less than the port, while bounds of 900 become 1150, leaving half a port of room below the last
// row.
SRect VeskaOutlineLayoutPolicy::AdjustMargins(SRect const& bounds, SRect const& port) {
    SRect content = bounds;
    content.SetWidth(port.Width());
    if (port.Height() > bounds.Height()) {
        content.SetTop(0);
        content.SetHeight(port.Height() - 1);
    }
    if (content.Height() > port.Height()) content.SetHeight(content.Height() + port.Height() / 2);
    return content;
}

bool VeskaOutlineLayoutPolicy::ViewWasResized() {
    auto view = MapView();
    if (!view) return false;
    SRect const port = view->PortRect();
    if (port.IsEmpty()) return false;
    // A new width returns true at once without measuring, since row widths and wrapping depend on
    // it. With the width unchanged, rows now near the port are measured instead.
    if (port.Width() != laidOutWidth_) return true;
    return rows_.MeasureNear(
        port, GetLayout(),
        [&](RowsNearView::Row& row) {
            LayoutInfo* record = row.record != nullptr ? row.record : RecordOf(row.note);
            if (!record->IsValid()) return;
            // Tested again because fetching the record may have gone through MakeRecord, which
            // links the row itself.
            if (row.record == nullptr) rows_.Made(row, record);
            Measure(record, record->Frame());
            record->SetTitleHeight(record->Frame().Height());
        },
        [this] { UpdateBounds(); });
}

void VeskaOutlineLayoutPolicy::SelectAll() {
    auto view = MapView();
    if (!view || GetParent() == nullptr) return;
    view->ClearSelection();
    NodeVector notes;
    // Goes by rows rather than records, so far rows that have no record are selected too, while
    // notes below a collapsed row are not.
    for (std::size_t row = 0; row < rows_.Count(); ++row) notes.Add(rows_.At(row).note);
    view->SetSelection(notes);
}

void VeskaOutlineLayoutPolicy::DoFinish(Node*) {
    RemoveUnusedNodes();
}

}  // namespace weft

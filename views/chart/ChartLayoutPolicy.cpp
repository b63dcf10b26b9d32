/*
 * Places the notes of a container as boxes in one column per depth, each box lower than the one
 * before it in tree order. To stay quick with many notes, it gives boxes far from the view an
 * estimated height, and often no record. DoPrepare resets the records and must come before
 * DoLayout, which walks the tree, files a row in rows_ for each box it places and then shows or
 * removes the records. Afterwards MakeRecord builds a missing record from its row when one is
 * asked for, and ViewWasResized measures boxes that come near the view. The flags placing_ and
 * laidOut_ tell MakeRecord which stage has been reached.
 */
#include "views/chart/ChartLayoutPolicy.h"

#include <algorithm>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "platform/Log.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"

namespace weft {

// The rows, the stage flags and the column width in use are not copied, so the copy has to be
// prepared and laid out itself.
std::shared_ptr<LayoutPolicy> ChartLayoutPolicy::Clone() const {
    auto copy = std::make_shared<ChartLayoutPolicy>();
    copy->textSize_ = textSize_;
    copy->boxWidth_ = boxWidth_;
    copy->container_ = container_;
    copy->columnGap_ = columnGap_;
    copy->spacing_ = spacing_;
    return copy;
}

bool ChartLayoutPolicy::CanLayout(Node const* note) const {
    if (note->IsAdornment()) return false;
    // separator_ has a value only during DoLayout, where it is made once for the whole pass; at
    // other times the note is asked directly.
    return separator_ ? !separator_->Boolean(note) : !note->IsSeparator();
}

SFont ChartLayoutPolicy::GetFont(LayoutInfo const* record) const {
    SFont font = record->OutlineFont(textSize_);
    int style = SFont::kPlain;
    if (record->GetBoolean("NameBold")) style |= SFont::kBold;
    if (record->IsAlias()) style |= SFont::kItalic;
    font.SetStyle(style);
    return font;
}

// A frame with room for no more than three text sizes beside the widgets keeps its full width and
// gets a title one line high. A wider one gives up kWidgetRoom.
SRect ChartLayoutPolicy::TitleRect(LayoutInfo const* record, SRect const& frame) const {
    SRect title = frame;
    if (frame.Width() <= 3 * record->TextSize() + kWidgetRoom) {
        double const height = GetFont(record).LineHeight() + 1;
        title.SetHeight(height);
        // The measurement asks through a const record; the one-line height is its to keep.
        const_cast<LayoutInfo*>(record)->SetTitleHeight(height);
        return title;
    }
    title.SetWidth(frame.Width() - kWidgetRoom);
    if (record->IsSeparator()) title.SetWidth(title.Width() / 2);
    return title;
}

// A scale of 32 leaves the text size as it is: 14 at scale 64 becomes 28, in a frame 30 high. Text
// does not go below 8. The frame goes back to x 10 and y 0, and PlaceBox and MakeRecord move it
// from there, so a frame that was not reset would be shifted from its old place.
void ChartLayoutPolicy::CalcSize(double scale, LayoutInfo* record, SRect const&) {
    float const size = std::max(8.0f, static_cast<float>(record->OutlineTextSize(textSize_) * scale / 32));
    record->SetFrame(SRect(10, 0, boxWidth_ + 10, size + 2));
}

// Climbs to the container and tests each note on the way, the container included, so whatever lies
// under a hidden note, an adornment or a separator is out. Collapsed parents are not tested: a
// note below one is still in the chart. Without a container the answer is false.
bool ChartLayoutPolicy::InChart(Node const* note) const {
    Node const* container = container_.Get();
    for (Node const* at = note; at != nullptr; at = at->Father()) {
        if (!at->IsValid() || at->IsHidden() || !CanLayout(at)) return false;
        if (at == container) return true;
    }
    return false;
}

LayoutInfo* ChartLayoutPolicy::InitializeChart(Node* note) {
    auto view = MapView();
    auto holder = Holder();
    if (!view || !holder) return nullptr;
    LayoutInfo* record = holder->InfoFor(note, true);
    if (!record->IsValid()) return nullptr;
    // The same rule PlaceInChart uses for a note without a record, so making the record does not
    // change whether its children are laid out.
    record->SetExpanded(InitiallyExpanded(note, container_.Get()) || view->IsExpanded(note));
    record->SetWasVisible(false);
    record->SetVisible(CanLayout(note));
    PrepareRecord(record);
    return record;
}

void ChartLayoutPolicy::PrepareRecord(LayoutInfo* record) {
    record->SetInUse(true);
    record->ResetTitleCache();
    record->DiscardStyleCache();
    CalcSize(Scale(), record, Bounds());
}

void ChartLayoutPolicy::DoPrepare(Node* container) {
    auto view = MapView();
    auto holder = Holder();
    container_ = NoteHandle(container);
    // Until DoLayout starts placing, MakeRecord only initializes a record, since the rows of an
    // earlier pass no longer hold.
    placing_ = false;
    laidOut_ = false;
    if (container == nullptr || !view || !holder) return;
    LayoutMap& layout = holder->GetLayout();
    rows_.LendTo(layout, weak_from_this(), [this](Node const* note) { MakeRecord(note); });
    // Only the records made so far; the others are made as they are needed.
    std::vector<LayoutInfo*> kept;
    layout.Apply([&kept](LayoutInfo* record) { kept.push_back(record); });
    for (LayoutInfo* record : kept)
        if (record->IsValid() && InChart(record->GetNode())) PrepareRecord(record);
    holder->InfoFor(container);
}

// What happens depends on the stage. Before the pass the record is only initialized; during it, a
// note without a row is left for the pass to place; after it, such a note is hidden. A note that
// has a row takes its depth, top and height from there.
void ChartLayoutPolicy::MakeRecord(Node const* note) {
    if (!InChart(note)) return;
    LayoutInfo* record = InitializeChart(const_cast<Node*>(note));
    if (record == nullptr || !placing_) return;
    RowsNearView::Row* row = rows_.Find(note);
    if (row == nullptr) {
        // Below a collapsed box, or the root; a box the pass has yet to reach, it places.
        if (laidOut_ && (note != container_.Get() || note->IsRoot())) record->SetVisible(false);
        return;
    }
    record->SetPosition(row->depth, 0);
    record->SetVisible(true);
    // Counts as seen before, so that DisplayRecords presents the box instead of fading it in.
    record->SetWasVisible(true);
    record->SetInside(false);
    // Where the pass would have put it, as high as the box was estimated.
    SRect frame = record->Frame();
    // Must agree with the offset in PlaceBox. With columns 120 wide and a gap of 30, depth 2
    // starts at 10 + 2 * 150 = 310.
    frame.Offset(row->depth * (boxWidthUsed_ + columnGap_), row->top);
    frame.SetHeight(row->height);
    record->SetFrame(frame);
    rows_.Made(*row, record);
}

void ChartLayoutPolicy::DoLayout(Node* container) {
    auto holder = Holder();
    container_ = NoteHandle(container);
    if (container == nullptr || !holder) return;
    LayoutInfo* record = holder->InfoFor(container);
    if (!record->IsValid()) {
        platform::Log(platform::LogLevel::Error,
                      "DoLayout: no info for " + NodeName(container).DisplayName());
        return;
    }
    record->SetInUse(true);
    // The whole part of the width, kept for the pass, so that records made later fall in the same
    // columns even if boxWidth_ has changed since.
    boxWidthUsed_ = static_cast<int>(boxWidth_);
    Node* first = container;
    // The root gets no box, and its children take depth 0. Another container is itself the box at
    // depth 0.
    if (container->IsRoot()) {
        record->SetVisible(false);
        record->SetExpanded(true);
        first = container->Son();
    }
    auto view = MapView();
    rows_.Begin(view ? view->PortRect() : SRect());
    placing_ = true;
    separator_.emplace(container, "Separator");
    if (first != nullptr) PlaceInChart(Scale(), first, 0);
    rows_.End(holder->GetLayout());
    // From here on, a note without a row was not reached by the pass, and MakeRecord hides it.
    laidOut_ = true;
    DisplayRecords();
    separator_.reset();
    UpdateBounds();
}

// Each box takes a row of its own. If A has open children B and C and is followed by D, all 20
// high with a spacing of 5, they start at 10, 35, 60 and 85, with B and C one column to the right.
void ChartLayoutPolicy::PlaceInChart(double, Node* note, int depth) {
    auto view = MapView();
    auto holder = Holder();
    if (note == nullptr || !view || !holder) return;
    Node const* container = container_.Get();
    LayoutMap const& layout = holder->GetLayout();
    // One entry per sibling list being walked: the next sibling and its depth. Another
    // container than the root is the one box at its depth.
    struct Level {
        Node* next;
        int depth;
    };
    bool const alone = note == container && !note->IsRoot();
    std::vector<Level> stack{{note, depth}};
    double y = 10;
    while (!stack.empty()) {
        Node* each = stack.back().next;
        int const at = stack.back().depth;
        if (each == nullptr) {
            stack.pop_back();
            continue;
        }
        // Moved on before the tests below, or a skipped note would come up again without end.
        stack.back().next = alone && stack.size() == 1 ? nullptr : each->Brother();
        if (!each->IsValid() || each->IsHidden() || !CanLayout(each)) continue;
        LayoutInfo* record = layout.Find(each);
        if (!record->IsValid()) record = nullptr;
        Node* child = each->Son();
        bool const expanded =
            child != nullptr && (record != nullptr ? record->Expanded()
                                                   : InitiallyExpanded(each, container) || view->IsExpanded(each));
        y = PlaceBox(each, record, at, y);
        if (expanded) stack.push_back({child, at + 1});
    }
}

// Returns the top for the next box, or y unchanged when no record could be made.
double ChartLayoutPolicy::PlaceBox(Node* note, LayoutInfo* record, int depth, double y) {
    double const x = depth * (boxWidthUsed_ + columnGap_);
    if (record == nullptr) {
        // A box far from the view is as high as most boxes measured: it needs no record yet.
        double const usual = rows_.Usual();
        SRect const frame(10 + x, y, 10 + x + boxWidth_, y + usual);
        // A usual height of 0 gives nothing to estimate from, so the box is then made and measured
        // wherever it lies.
        if (usual > 0 && !rows_.Near(frame)) {
            rows_.Add({note, nullptr, y, usual, depth, false}, frame);
            return y + usual + spacing_;
        }
        record = InitializeChart(note);
        if (record == nullptr) return y;
        // The lines to a box start at its parent's.
        for (Node* above = note->Father(); above != nullptr && above != container_.Get(); above = above->Father())
            Holder()->InfoFor(above);
    }
    // Has to be read before SetVisible below overwrites it: DisplayRecords chooses between
    // presenting and fading in by the old state.
    record->SetWasVisible(record->Visible());
    record->SetInUse(true);
    record->SetPosition(depth, 0);
    record->SetVisible(true);
    record->SetInside(false);
    SRect r = record->Frame();
    r.Offset(x, y);
    // Placed before it is measured, so that only a box on screen is given an item, and only a
    // box near the view is measured. Boxes of one text size start as high.
    double const kind = r.Height();
    double const estimate = rows_.Estimate(kind);
    bool const measure = rows_.Near(r) || estimate == 0;
    if (measure) {
        r = AdjustVisible(record, r);
        if (record->GetMapView() == nullptr) record->SetTitleHeight(r.Height());
        rows_.Measured(kind, r.Height());
    } else {
        r.SetHeight(estimate);
    }
    record->SetFrame(r);
    if (ItemView* item = record->View()) item->SetFrame(r);
    rows_.Add({note, record, r.Top(), r.Height(), depth, measure}, r);
    return y + r.Height() + spacing_;
}

void ChartLayoutPolicy::DisplayRecords() {
    std::vector<LayoutInfo*> records;
    GetLayout().Apply([&records](LayoutInfo* record) { records.push_back(record); });
    for (LayoutInfo* record : records) {
        Node const* note = record->GetNode();
        if (!record->IsValid() || (note == container_.Get() && note->IsRoot()) || !InChart(note)) continue;
        // In the chart but not placed by this pass, as with notes below a box that has been
        // collapsed.
        if (!rows_.Placed(record)) {
            record->SetWasVisible(record->Visible());
            record->SetVisible(false);
            record->SetInUse(true);
            Remove(record);
        } else if (record->WasVisible()) {
            Present(record);
        } else {
            FadeIn(record);
        }
    }
}

bool ChartLayoutPolicy::ViewWasResized() {
    auto view = MapView();
    if (!view) return false;
    return rows_.MeasureNear(
        view->PortRect(), GetLayout(),
        [&](RowsNearView::Row& row) {
            // A row filed without a record gets one now, and is told of it before the box is
            // measured.
            LayoutInfo* box = row.record != nullptr ? row.record : GetLayout().Get(row.note);
            if (!box->IsValid()) return;
            if (row.record == nullptr) rows_.Made(row, box);
            // Copied before Measure, which leaves its result in the record; only the height is
            // read back, so place and width stay as they were.
            SRect frame = box->Frame();
            Measure(box, frame);
            frame.SetHeight(box->Frame().Height());
            box->SetFrame(frame);
            if (box->GetMapView() == nullptr) box->SetTitleHeight(frame.Height());
        },
        [this] { UpdateBounds(); });
}

SRect ChartLayoutPolicy::AdjustVisible(LayoutInfo* record, SRect const& frame) {
    if (!record->IsValid()) return frame;
    Measure(record, frame);
    SRect adjusted = frame;
    adjusted.SetHeight(record->Frame().Height());
    if (auto view = MapView()) view->InstallViewIfVisible(record);
    return adjusted;
}

void ChartLayoutPolicy::Measure(LayoutInfo* record, SRect const& frame) {
    if (!record->IsValid() || !record->Visible()) return;
    SRect text = TextRect(record, frame);
    double const size = record->OutlineTextSize(textSize_) * Scale() / 32;
    // A title gets at least two text sizes of width, 28 for text of 14, however narrow the box.
    if (text.Width() < 2 * size) text.SetWidth(2 * size);
    record->CacheTextSize(size);
    if (TitleHeightIsCached(record, text)) return;
    // Laying out every title for a width no line starts from was most of a first switch to a
    // chart of many notes.
    Node const* first = record->Son();
    // The same test by which ChartDrawingPolicy::DrawInternalLine decides whether a guide starts
    // at the title's end, so the two should stay alike.
    measuringParent_ = first != nullptr && !first->IsAdornment();
    FinishMeasurement(record, DoMeasure(record, text), text);
}

// For a port of 800 by 600, bounds of 300 by 200 grow to 320 by 220 and are then stretched to run
// from 0 to 799 across and 0 to 579 down. Bounds 1000 high become 1020, which is more than the
// port, and get 20 more at the bottom.
SRect ChartLayoutPolicy::AdjustMargins(SRect const& bounds, SRect const& port) {
    SRect r = bounds;
    r.Inflate(10, 10);
    if (r.Height() <= port.Height()) r = SRect(r.Left(), 0, r.Right(), port.Height() - 21);
    if (r.Width() < port.Width()) r = SRect(0, r.Top(), port.Width() - 1, r.Bottom());
    if (port.Height() < r.Height()) r.SetHeight(r.Height() + 20);
    return r;
}

void ChartLayoutPolicy::SelectAll() {
    auto view = MapView();
    if (container_.Get() == nullptr || !view) return;
    view->ClearSelection();
    NodeVector notes;
    // Goes by rows rather than records, so boxes far from the view are selected too, while notes
    // below a collapsed box are not.
    for (std::size_t row = 0; row < rows_.Count(); ++row) notes.Add(rows_.At(row).note);
    view->SetSelection(notes);
}

}  // namespace weft

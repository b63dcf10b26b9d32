#include "views/outline/VeskaOutlineLayoutPolicy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "platform/Log.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/MapViews.h"
#include "views/framework/RowDrawingPolicy.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

constexpr double kTopMargin = 10;
constexpr double kSideInset = 10;
constexpr double kSmallestRow = 8;
constexpr double kLeastRowWidth = 50;
constexpr double kWidgetAllowance = 78;

// The first note after the note's subtree, or none.
Node* AfterSubtree(Node const* note) {
    for (Node const* at = note; at != nullptr; at = at->Father())
        if (Node* next = at->Brother()) return next;
    return nullptr;
}

}  // namespace

VeskaOutlineLayoutPolicy::VeskaOutlineLayoutPolicy() = default;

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

void VeskaOutlineLayoutPolicy::WithColumnLayout(ColumnLayout* layout) {
    columns_ = layout != nullptr ? std::make_unique<ColumnLayout>(*layout) : nullptr;
}

bool VeskaOutlineLayoutPolicy::HasColumns() const {
    return columns_ && columns_->Columns() >= 1;
}

int VeskaOutlineLayoutPolicy::ColumnCount() const {
    return columns_ ? columns_->Columns() : 0;
}

LayoutInfo* VeskaOutlineLayoutPolicy::RecordOf(Node const* note) const {
    auto holder = Holder();
    return holder && note != nullptr ? holder->InfoFor(note) : LayoutInfo::NullObject;
}

Node* VeskaOutlineLayoutPolicy::EndOfContainer() const {
    return container_ != nullptr ? AfterSubtree(container_) : nullptr;
}

bool VeskaOutlineLayoutPolicy::CanLayout(Node const* note) const {
    return note != nullptr && !note->IsAdornment();
}

void VeskaOutlineLayoutPolicy::DoPrepare(Node* container) {
    rowCounter_ = 0;
    container_ = container;
    auto view = MapView();
    SRect const port = view ? view->PortRect() : SRect();
    laidOutWidth_ = port.Width();
    NodeVector notes;
    ListPostOrder(container, notes, true);
    for (Node* note : notes) {
        LayoutInfo* record = RecordOf(note);
        if (!record->IsValid()) record = InitializeLayout(note);
        if (record == nullptr) continue;
        record->SetInUse(true);
        record->ResetTitleCache();
        record->DiscardStyleCache();
        CalcSize(record, port);
    }
}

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
    indent_ = 2 * rowHeight_;
    auto view = MapView();
    // Pages are printed whole: every row is measured.
    rows_.Begin(view && pageHeight_ == 0 ? view->PortRect() : SRect());
    Node* first = container;
    if (container->IsRoot()) {
        top->SetVisible(false);
        top->SetExpanded(true);
        first = container->Son();
    }
    PlaceInChart(first, 0);
    AdjustChart(first);
    UpdateBounds();
}

int VeskaOutlineLayoutPolicy::PlaceInChart(Node* note, int depth) {
    struct Level {
        Node* next;
        int depth;
    };
    // Another container than the root is the one row at its depth: its siblings lie outside
    // the outline.
    bool const alone = note != nullptr && note == container_ && !note->IsRoot();
    std::vector<Level> levels{{note, depth}};
    int placed = 0;
    while (!levels.empty()) {
        Node* child = levels.back().next;
        int const at = levels.back().depth;
        if (child == nullptr) {
            levels.pop_back();
            continue;
        }
        levels.back().next = alone && levels.size() == 1 ? nullptr : child->Brother();
        LayoutInfo* record = RecordOf(child);
        if (!record->IsValid() || child->IsAdornment()) continue;
        record->SetWasVisible(record->Visible());
        record->SetPosition(at, rowCounter_);
        record->SetVisible(true);
        record->SetInside(false);
        record->SetInUse(true);
        ++placed;
        ++rowCounter_;
        if (Node* son = child->Son()) {
            if (record->Expanded())
                levels.push_back({son, at + 1});
            else
                HideInChart(son, at + 1);
        }
    }
    return placed;
}

void VeskaOutlineLayoutPolicy::HideInChart(Node* note, int) {
    std::vector<Node*> pending{note};
    while (!pending.empty()) {
        Node* child = pending.back();
        pending.pop_back();
        for (; child != nullptr; child = child->Brother()) {
            LayoutInfo* record = RecordOf(child);
            if (child->IsAdornment() || !record->IsValid()) continue;
            record->SetWasVisible(record->Visible());
            record->SetVisible(false);
            record->SetInUse(true);
            if (Node* son = child->Son()) pending.push_back(son);
        }
    }
}

Node* VeskaOutlineLayoutPolicy::NextInOutline(Node* note) const {
    if (note == nullptr) return nullptr;
    LayoutInfo const* record = RecordOf(note);
    if (record->IsValid() && !record->Expanded()) return AfterSubtree(note);
    return note->Next();
}

void VeskaOutlineLayoutPolicy::Apply(Node* start, std::function<void(LayoutInfo*)> const& block) {
    Node* const end = EndOfContainer();
    for (Node* note = start; note != nullptr && note != end; note = NextInOutline(note))
        if (note->IsValid()) block(RecordOf(note));
}

void VeskaOutlineLayoutPolicy::AdjustChart(Node* first) {
    double y = kTopMargin;
    Apply(first, [&](LayoutInfo* record) { y = AdjustOneNote(record, y); });
    rows_.End(GetLayout());
    DisplayVisibleNotes(first, EndOfContainer());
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
    if (record->Visible() && !record->IsAdornment()) rows_.Add(record, !measure);
    if (auto view = MapView()) view->InstallViewIfVisible(record);
    return adjusted;
}

void VeskaOutlineLayoutPolicy::Measure(LayoutInfo* record, SRect const& frame) {
    if (!record->IsValid() || !record->Visible()) return;
    SRect text = TextRect(record, frame);
    double const least = 2 * record->OutlineTextSize(textSize_) * Scale() / 32;
    if (text.Width() < least) text.SetWidth(least);
    double const height = DoMeasure(record, text);
    FinishMeasurement(record, height, frame);
}

SRect VeskaOutlineLayoutPolicy::TextRect(LayoutInfo const* record, SRect const& frame) const {
    SRect text = frame;
    if (!record->IsSeparator() && HasColumns()) {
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
    return RowDrawingPolicy::Styled(record->OutlineFont(textSize_), record->GetBoolean("NameBold"),
                                    record->IsAlias());
}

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
    if (port.Width() != laidOutWidth_) return true;
    return rows_.MeasureNear(
        port, GetLayout(),
        [&](LayoutInfo* row) {
            Measure(row, row->Frame());
            row->SetTitleHeight(row->Frame().Height());
        },
        [this] { UpdateBounds(); });
}

void VeskaOutlineLayoutPolicy::SelectAll() {
    auto view = MapView();
    Node* container = GetParent();
    if (!view || container == nullptr) return;
    view->ClearSelection();
    NodeVector notes;
    Node* const end = AfterSubtree(container);
    for (Node* note = container; note != nullptr && note != end; note = note->Next()) {
        if (note->IsAdornment()) continue;
        LayoutInfo const* record = RecordOf(note);
        if (record->IsValid() && record->Visible()) notes.Add(note);
    }
    view->SetSelection(notes);
}

void VeskaOutlineLayoutPolicy::DoFinish(Node*) {
    RemoveUnusedNodes();
}

}  // namespace weft

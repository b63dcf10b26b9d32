#include "views/chart/ChartLayoutPolicy.h"

#include <algorithm>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "platform/Log.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/MapViews.h"

namespace weft {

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
    return !note->IsAdornment() && !note->IsSeparator();
}

SFont ChartLayoutPolicy::GetFont(LayoutInfo const* record) const {
    SFont font = record->OutlineFont(textSize_);
    int style = SFont::kPlain;
    if (record->GetBoolean("NameBold")) style |= SFont::kBold;
    if (record->IsAlias()) style |= SFont::kItalic;
    font.SetStyle(style);
    return font;
}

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

void ChartLayoutPolicy::CalcSize(double scale, LayoutInfo* record, SRect const&) {
    float const size = std::max(8.0f, static_cast<float>(record->OutlineTextSize(textSize_) * scale / 32));
    record->SetFrame(SRect(10, 0, boxWidth_ + 10, size + 2));
}

void ChartLayoutPolicy::DoPrepare(Node* container) {
    auto view = MapView();
    auto holder = Holder();
    container_ = NoteHandle(container);
    if (container == nullptr || !view || !holder) return;
    double const scale = Scale();
    SRect const bounds = Bounds();
    NodeVector listed;
    ListPostOrder(container, listed, true);
    std::vector<LayoutInfo*> records;
    for (Node* note : listed) {
        LayoutInfo* record = holder->InfoFor(note);
        if (!record->IsValid()) {
            record = holder->InfoFor(note, true);
            if (!record->IsValid()) continue;
            record->SetExpanded(InitiallyExpanded(note, container));
            if (view->IsExpanded(note)) record->SetExpanded(true);
            record->SetWasVisible(false);
            record->SetVisible(CanLayout(note));
        }
        records.push_back(record);
    }
    for (LayoutInfo* record : records) {
        record->SetInUse(true);
        record->ResetTitleCache();
        record->DiscardStyleCache();
        CalcSize(scale, record, bounds);
    }
}

void ChartLayoutPolicy::DoLayout(Node* container) {
    auto holder = Holder();
    double const scale = Scale();
    container_ = NoteHandle(container);
    if (container == nullptr || !holder) return;
    LayoutInfo* record = holder->InfoFor(container);
    if (!record->IsValid()) {
        platform::Log(platform::LogLevel::Error,
                      "DoLayout: no info for " + NodeName(container).DisplayName());
        return;
    }
    record->SetInUse(true);
    boxWidthUsed_ = static_cast<int>(boxWidth_);
    Node* first = container;
    if (container->IsRoot()) {
        record->SetVisible(false);
        record->SetExpanded(true);
        first = container->Son();
    }
    if (first != nullptr) {
        PlaceInChart(scale, first, 0);
        AdjustChart(scale, first);
    }
    UpdateBounds();
}

void ChartLayoutPolicy::PlaceInChart(double, Node* note, int depth) {
    Place(note, depth, false);
}

void ChartLayoutPolicy::HideInChart(double, Node* note, int depth) {
    Place(note, depth, true);
}

void ChartLayoutPolicy::Place(Node* note, int depth, bool hidden) {
    auto holder = Holder();
    if (note == nullptr || !holder) return;
    // One entry per sibling list being walked: the next sibling, its depth, and whether an
    // ancestor is collapsed.
    struct Level {
        Node* next;
        int depth;
        bool hidden;
    };
    Node* parent = note->Father();
    std::vector<Level> stack{{parent != nullptr ? parent->Son() : note, depth, hidden}};
    while (!stack.empty()) {
        Level& level = stack.back();
        Node* each = level.next;
        if (each == nullptr) {
            stack.pop_back();
            continue;
        }
        level.next = each->Brother();
        int const at = level.depth;
        bool const below = level.hidden;
        LayoutInfo* record = holder->InfoFor(each);
        if (!record->IsValid() || (!below && !CanLayout(each))) continue;
        record->SetWasVisible(record->Visible());
        record->SetInUse(true);
        if (below) {
            record->SetVisible(false);
        } else {
            record->SetPosition(at, 0);
            record->SetVisible(true);
            record->SetInside(false);
        }
        if (Node* child = each->Son()) stack.push_back({child, at + 1, below || !record->Expanded()});
    }
}

void ChartLayoutPolicy::AdjustChart(double, Node* first) {
    auto holder = Holder();
    Node* parent = first != nullptr ? first->Father() : nullptr;
    if (parent == nullptr || !holder) return;
    Node const* container = container_.Get();
    auto view = MapView();
    rows_.Begin(view ? view->PortRect() : SRect());
    double y = 10;
    NodeFacade(parent).Enumerate([&](Node* note) {
        LayoutInfo* record = holder->InfoFor(note);
        if (!record->IsValid()) return;
        SRect r = record->Frame();
        r.Offset(record->XPos() * (boxWidthUsed_ + columnGap_), 0);
        if (!record->Visible()) {
            AdjustHidden(record);
            return;
        }
        double candidate = y;
        if (note == container) {
            candidate = 0;
        } else if (Node* elder = note->ElderBrother();
                   elder != nullptr && holder->InfoFor(elder)->IsValid()) {
            candidate = holder->InfoFor(elder)->Frame().Bottom() + spacing_;
        } else if (LayoutInfo* above = holder->InfoFor(note->Father());
                   above->IsValid() && above->Visible()) {
            candidate = above->Frame().Top();
        }
        y = std::max(y, candidate);
        // Placed before it is measured, so that only a box on screen is given an item, and
        // only a box near the view is measured.
        r.Offset(0, y);
        // Boxes of one text size start as high.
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
        rows_.Add(record, !measure);
        record->SetFrame(r);
        if (ItemView* item = record->View()) item->SetFrame(r);
        y += r.Height() + spacing_;
    });
    rows_.End(holder->GetLayout());
    Node* end = container != nullptr ? container->Sentinel() : nullptr;
    DisplayVisibleNotes(first, end);
}

bool ChartLayoutPolicy::ViewWasResized() {
    auto view = MapView();
    if (!view) return false;
    return rows_.MeasureNear(
        view->PortRect(), GetLayout(),
        [&](LayoutInfo* box) {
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
    if (text.Width() < 2 * size) text.SetWidth(2 * size);
    record->CacheTextSize(size);
    if (TitleHeightIsCached(record, text)) return;
    // Laying out every title for a width no line starts from was most of a first switch to a
    // chart of many notes.
    Node const* first = record->Son();
    measuringParent_ = first != nullptr && !first->IsAdornment();
    FinishMeasurement(record, DoMeasure(record, text), text);
}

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
    auto holder = Holder();
    Node* container = container_.Get();
    if (container == nullptr || !view || !holder) return;
    view->ClearSelection();
    NodeVector notes;
    Node* const end = container->Sentinel();
    for (Node* note = container; note != nullptr && note != end; note = note->Next()) {
        if (note->IsAdornment()) continue;
        LayoutInfo* record = holder->InfoFor(note);
        if (record->IsValid() && record->Visible()) notes.Add(note);
    }
    view->SetSelection(notes);
}

}  // namespace weft

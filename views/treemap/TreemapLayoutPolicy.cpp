#include "views/treemap/TreemapLayoutPolicy.h"

#include "foundation/trees/TreeRelinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Log.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/treemap/TreemapPartition.h"
#include "views/treemap/TreemapSurveyor.h"

namespace weft {

std::shared_ptr<LayoutPolicy> TreemapLayoutPolicy::Clone() const {
    auto copy = std::make_shared<TreemapLayoutPolicy>();
    copy->weightExpression_ = weightExpression_;
    return copy;
}

SRect TreemapLayoutPolicy::AdjustMargins(SRect const&, SRect const& port) {
    SRect scaled = port;
    scaled.ScaleBy(Scale() / 32);
    return scaled;
}

void TreemapLayoutPolicy::UpdateBounds() {
    auto view = MapView();
    if (!view) return;
    SRect frame = view->PortRect();
    laidOutWidth_ = frame.Width();
    laidOutHeight_ = frame.Height();
    frame.ScaleBy(Scale() / 32);
    view->SetFrameWithOffset(frame, SPoint(0, 0));
}

bool TreemapLayoutPolicy::ViewWasResized() {
    auto view = MapView();
    if (!view) return false;
    SRect const port = view->PortRect();
    return !port.IsEmpty() && (port.Width() != laidOutWidth_ || port.Height() != laidOutHeight_);
}

LayoutInfo* TreemapLayoutPolicy::InitializeLayout(Node* note) {
    auto holder = Holder();
    if (!holder) return LayoutInfo::NullObject;
    LayoutInfo* record = holder->InfoFor(note, true);
    if (record->IsValid()) {
        record->SetExpanded(true);
        if (CanLayout(note)) record->SetVisible(true);
        record->SetInUse(true);
    } else {
        platform::Log(platform::LogLevel::Error, "can't create a LayoutInfo");
    }
    return record;
}

void TreemapLayoutPolicy::DoPrepare(Node* container) {
    auto holder = Holder();
    if (container == nullptr || !holder) return;
    UpdateBounds();
    kids_.clear();
    Node const* father = nullptr;
    std::vector<LayoutInfo*>* siblings = nullptr;
    NodeFacade(container).EnumerateWithSelf([&](Node* note) {
        if (note->IsAdornment()) return;
        LayoutInfo* record = holder->InfoFor(note);
        if (!record->IsValid()) record = InitializeLayout(note);
        // The walk goes through the subtree in order, so a note's children come in order.
        if (note != container) {
            if (note->Father() != father) {
                father = note->Father();
                siblings = &kids_[father];
            }
            siblings->push_back(record);
        }
        if (!record->IsValid()) return;
        record->ResetTitleCache();
        record->DiscardStyleCache();
        record->TreemapWeight(0);
    });
    TreemapSurveyor surveyor(*holder);
    surveyor.SetWeightExpression(weightExpression_);
    surveyor.UseKids(&kids_);
    surveyor.Measure(holder->InfoFor(container));
}

void TreemapLayoutPolicy::DoLayout(Node* container) {
    auto holder = Holder();
    if (container == nullptr || !holder) return;
    SRect const rect = Bounds();
    LayoutInfo* record = holder->InfoFor(container);
    StandardLayout(record, rect);
    TreemapPartition partition(*holder);
    partition.SetIndent(TreemapIndent());
    if (!kids_.empty()) partition.UseKids(&kids_);
    partition.RecordFrame(record, rect);
    // Unused records go now: the kids name them.
    kids_.clear();
    RemoveUnusedNodes();
}

void TreemapLayoutPolicy::StandardLayout(LayoutInfo* record, SRect const& rect) {
    record->SetFrame(rect);
}

LayoutInfo* TreemapLayoutPolicy::NodeHitBy(Node const* note, SPoint const& point) const {
    if (note == nullptr) return nullptr;
    LayoutMap const& layout = GetLayout();
    HitKey const key{&layout, note, point, layout.RecordsMade(), layout.GetCount(), TreeRelinks(),
                     LayoutInfo::FrameChanges()};
    if (!lastHit_ || lastHit_->key != key) lastHit_ = KeptHit{key, layout.HitBy(note, point)};
    return lastHit_->record;
}

void TreemapLayoutPolicy::SelectAll() {
    Node* container = GetParent();
    auto view = MapView();
    auto holder = Holder();
    if (container == nullptr || !view || !holder) return;
    NodeVector notes;
    NodeFacade(container).EnumerateWithSelf([&](Node* note) {
        if (note->IsAdornment() || note->IsSeparator()) return;
        LayoutInfo* record = holder->InfoFor(note);
        if (record->IsValid() && record->Visible()) notes.Add(note);
    });
    view->ClearSelection();
    view->SetSelection(notes);
}

}  // namespace weft

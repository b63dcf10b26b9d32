#include "views/map/drawing/MapLayoutPolicy.h"

#include <vector>

#include "model/collections/NodeCollections.h"
#include "model/nodes/Node.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"

namespace weft {

SRect MapLayoutPolicy::CalculateSize(LayoutInfo* record) {
    if (!record->IsValid()) return {};
    double const s = Scale();
    double const x = record->GetDouble("Xpos");
    double const y = record->GetDouble("Ypos");
    double const width = record->GetDouble("Width");
    double const height = record->GetDouble("Height");
    if (!record->Inside()) {
        double const m = ViewMargin();
        double const left = x * s - m / 2;
        double const top = y * s - m / 2;
        return SRect(left, top, left + m + s * width - 4, top + m + s * height - 4);
    }
    NodeFacade const parent(record->Father());
    float interior = static_cast<float>(parent.GetDouble("InteriorScale"));
    if (interior == 0) interior = 1;
    float const halfWidth = static_cast<float>(s * parent.GetDouble("Width")) / 2;
    float const halfHeight = static_cast<float>(s * parent.GetDouble("Height")) / 2;
    double const left = x * s / interior + halfWidth;
    double const top = y * s / interior + halfHeight;
    return SRect(left, top, left + s * width / interior, top + s * height / interior);
}

void MapLayoutPolicy::SelectAll() {
    Node* container = GetParent();
    auto view = MapView();
    if (container == nullptr || view == nullptr) return;
    view->ClearSelection();
    view->SetSelection(NodeCollections(container).Children());
}

void MapLayoutPolicy::DoPrepare(Node* container) {
    if (container == nullptr) return;
    NodeCollections const notes(container);
    Install(notes.Adornments());
    Install(notes.Children());
}

void MapLayoutPolicy::DoLayout(Node* container) {
    auto view = MapView();
    auto holder = Holder();
    if (container == nullptr || view == nullptr || holder == nullptr) return;
    UpdateBounds();
    SPoint const offset = view->Offset();
    std::vector<LayoutInfo*> records;
    NodeFacade(container).ApplyToChildren([&](Node* child) {
        LayoutInfo* record = holder->InfoFor(child);
        if (!record->IsValid()) return;
        record->MoveBy(offset);
        records.push_back(record);
    });
    // All placed first: whether a note shows may depend on the notes stacked above it.
    view->InstallViewsIfVisible(records);
    RemoveUnusedNodes();
}

void MapLayoutPolicy::Install(NodeVector const& notes) {
    auto holder = Holder();
    if (holder == nullptr) return;
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
        if ((*note)->IsSeparator()) continue;
        LayoutInfo* record = holder->InfoFor(*note, true);
        record->SetInside(false);
        record->Locked(false);
        Install(record);
        NodeVector const children = NodeCollections(*note).Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) InstallChild(*child);
    }
}

void MapLayoutPolicy::Install(LayoutInfo* record) {
    record->SetInUse(true);
    record->SetFrame(CalculateSize(record));
}

void MapLayoutPolicy::InstallChild(Node* child) {
    auto holder = Holder();
    if (holder == nullptr) return;
    LayoutInfo* record = holder->InfoFor(child);
    if (!record->IsValid()) record = holder->InfoFor(child, true);
    if (!record->Inside()) {
        record->SetInside(true);
        Recycle(record);
        record->SetController(nullptr);
    }
    record->SetInUse(false);
    SRect const frame = CalculateSize(record);
    record->SetFrame(frame);
    record->SetDrawingRect(frame);
}

SRect MapLayoutPolicy::AdjustMargins(SRect const& content, SRect const& visible) {
    double const w = visible.Width();
    double const h = visible.Height();
    SRect result = content.Union(SRect(-w / 2, -h / 2, w / 2, h / 2));
    if (w > content.Width()) result.Inflate((w - content.Width()) / 2, 0);
    if (h > content.Height()) result.Inflate(0, (h - content.Height()) / 2);
    result.Inflate(w / 2, h / 2);
    return result;
}

SPoint MapLayoutPolicy::AdjustOffset(SRect const& bounds, SRect const&) {
    return SPoint(-bounds.Left(), -bounds.Top());
}

LayoutInfo* MapLayoutPolicy::NodeHitBy(Node const* container, SPoint const& point) const {
    auto holder = Holder();
    if (container == nullptr || holder == nullptr) return nullptr;
    LayoutInfo* hit = nullptr;
    for (Node* child = container->Son(); child != nullptr; child = child->Brother()) {
        LayoutInfo* record = holder->InfoFor(child);
        if (!record->IsValid() || !record->InUse() || record->Inside()) continue;
        SRect body = record->Frame();
        body.Inset(ViewMargin() / 2, ViewMargin() / 2);
        if (body.PtInRect(point)) hit = record;
    }
    return hit;
}

}  // namespace weft

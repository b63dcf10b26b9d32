#include "views/map/drawing/MapLayoutPolicy.h"

#include <vector>

#include "model/collections/NodeCollections.h"
#include "model/nodes/Node.h"
#include "model/values/Value.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"

namespace weft {

namespace {

double Number(Node const* note, Attribute const* attribute) {
    ValueRef const value = note->Get(attribute);
    return value ? value->AsDouble() : 0;
}

}  // namespace

MapLayoutPolicy::FrameSources::FrameSources(Node const* note, double scale)
    : scale(scale),
      xpos(note->GetAttribute("Xpos")),
      ypos(note->GetAttribute("Ypos")),
      width(note->GetAttribute("Width")),
      height(note->GetAttribute("Height")),
      interiorScale(note->GetAttribute("InteriorScale")),
      separator(note->GetAttribute("Separator")) {}

SRect MapLayoutPolicy::CalculateSize(LayoutInfo* record) {
    if (!record->IsValid()) return {};
    return Frame(*record->GetNode(), FrameSources(record->GetNode(), Scale()), record->Inside());
}

SRect MapLayoutPolicy::Frame(Node const& note, FrameSources const& names, bool inside) const {
    double const s = names.scale;
    double const x = Number(&note, names.xpos);
    double const y = Number(&note, names.ypos);
    double const width = Number(&note, names.width);
    double const height = Number(&note, names.height);
    if (!inside) {
        double const m = ViewMargin();
        double const left = x * s - m / 2;
        double const top = y * s - m / 2;
        return SRect(left, top, left + m + s * width - 4, top + m + s * height - 4);
    }
    Node const* parent = note.Father();
    if (parent == nullptr) return {};
    float interior = static_cast<float>(Number(parent, names.interiorScale));
    if (interior == 0) interior = 1;
    float const halfWidth = static_cast<float>(s * Number(parent, names.width)) / 2;
    float const halfHeight = static_cast<float>(s * Number(parent, names.height)) / 2;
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
    // One hold of the tree for the pass, which every note's children nest in.
    auto const hold = container->ReadStructure();
    FrameSources const names(container, Scale());
    Install(notes.Adornments(), names);
    Install(notes.Children(), names);
}

void MapLayoutPolicy::DoLayout(Node* container) {
    auto view = MapView();
    auto holder = Holder();
    if (container == nullptr || view == nullptr || holder == nullptr) return;
    UpdateBounds();
    SPoint const offset = view->Offset();
    std::vector<LayoutInfo*> records;
    records.reserve(holder->GetLayout().GetCount());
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
    if (notes.empty()) return;
    Install(notes, FrameSources(notes.First(), Scale()));
}

void MapLayoutPolicy::Install(NodeVector const& notes, FrameSources const& names) {
    auto holder = Holder();
    if (holder == nullptr) return;
    std::vector<Node*> children;
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
        ValueRef const separator = (*note)->Get(names.separator);
        if (separator && separator->AsBoolean()) continue;
        LayoutInfo* record = holder->InfoFor(*note, true);
        record->SetInside(false);
        record->Locked(false);
        record->SetInUse(true);
        record->SetFrame(record->IsValid() ? Frame(**note, names, false) : SRect());
        children.clear();
        for (Node* child = (*note)->Son(); child != nullptr; child = child->Brother()) children.push_back(child);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            InstallChild(*holder, *child, names);
    }
}

void MapLayoutPolicy::Install(LayoutInfo* record) {
    record->SetInUse(true);
    record->SetFrame(CalculateSize(record));
}

void MapLayoutPolicy::InstallChild(Node* child) {
    if (auto holder = Holder()) InstallChild(*holder, child, FrameSources(child, Scale()));
}

void MapLayoutPolicy::InstallChild(LayoutHolder& holder, Node* child, FrameSources const& names) {
    LayoutInfo* record = holder.InfoFor(child);
    if (!record->IsValid()) record = holder.InfoFor(child, true);
    if (!record->Inside()) {
        record->SetInside(true);
        Recycle(record);
        record->SetController(nullptr);
    }
    record->SetInUse(false);
    SRect const frame = record->IsValid() ? Frame(*child, names, true) : SRect();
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

/*
 * Turns what a drag carries into a pasteboard that the importer reads, and turns pointer movement
 * into scroll origins for the map. A drop needs dragging() first, since import() takes both the
 * contents and the drop point from what that stored. Scrolling likewise starts with startDrag(),
 * which sets the points that drag() and dragDistance() measure from.
 */
#include "controllers/KlxMapDrag.h"

#include <cmath>
#include <memory>

#include "actions/notes/NodeCreateAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "controllers/Pasteboard.h"
#include "controllers/commands/Actionable.h"
#include "exchange/import/Importer.h"
#include "exchange/import/PasteboardKinds.h"
#include "views/map/KlxMap.h"

namespace weft {

void KlxMapDrag::dragging(DropData const& drop) {
    dragging(DragInfo{drop, drop.location});
}

void KlxMapDrag::dragging(DragInfo const& info) {
    drag_ = info;
    PasteboardData offered;
    std::string const kind = Pasteboard::KindFor(info.data.mimeType);
    // Entering, a drag shows only what it offers; its data is read for the drop.
    if (!kind.empty() && info.data.data.empty())
        offered.Offer(kind);
    else if (!kind.empty())
        offered.Put(kind, info.data.data);
    // Replaces the previous drag's contents even when the type has no known kind; the pasteboard
    // is then empty.
    setPasteboard(std::move(offered));
}

std::unique_ptr<Importable> KlxMapDrag::importableForItem(PasteboardData const& item,
                                                          std::string const& type) const {
    if (type != PasteboardKinds::kFileURL) return PasteboardHolder::importableForItem(item, type);
    std::string const path = PasteboardKinds::LocalPath(stringForItem(item, type).value_or(std::string()));
    // A missing file gives no importable; there is no falling back to the paste's choice.
    if (path.empty() || !SFile(path).Exists()) return nullptr;
    return Importable::CreateForFile(SFile(path));
}

void KlxMapDrag::import(Actionable* actor, Node* father, Node* elder) {
    KlxMap* map = actor != nullptr ? actor->mapView() : nullptr;
    Importer::Maker const& make = Importer::Installed();
    if (map == nullptr || map->geometry() == nullptr || father == nullptr || !make) return;
    SPoint const at = map->geometry()->mapPointFor(locationInView());
    auto create =
        std::make_unique<NodeCreateAction>("untitled", father, elder, at.x, at.y, actor->mapViewController());
    // The importer works on the action's node before the action is handed to undo.
    std::unique_ptr<Importer> importer = make(*this, create->CreatedNode(), father);
    if (importer == nullptr) return;
    importer->AllowAdornments(allowAdornments());
    importer->Import();
    create->CreatedNodes(importer->Targets());
    // Returning here drops the action with its unique_ptr, so no undo step is recorded.
    if (importer->DontCreate()) return;
    UndoableLAction::UndoFor(std::move(create), actor->undoManager(), menu::CreateNote());
}

void KlxMapDrag::startDrag(SPoint const& point) {
    dragStart_ = point;
    dragPoint_ = point;
}

SPoint KlxMapDrag::drag(SPoint const& point, KlxMap* map) {
    SPoint const origin = map != nullptr ? map->scrollPos() : SPoint();
    // Our y grows downwards, as the view's does: the step needs no turning over.
    SPoint const step = point - dragPoint_;
    // Each step is measured from the last one, so the caller must apply the returned origin before
    // the next call. With the origin at (100, 50), moving from (10, 10) to (15, 12) returns (95,
    // 48).
    dragPoint_ = point;
    return origin - step;
}

double KlxMapDrag::dragDistance(SPoint const& point) const {
    float const dx = static_cast<float>(point.x - dragStart_.x);
    float const dy = static_cast<float>(point.y - dragStart_.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace weft

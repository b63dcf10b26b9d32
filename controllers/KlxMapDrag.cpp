#include "controllers/KlxMapDrag.h"

#include <cmath>
#include <memory>

#include "actions/notes/NodeCreateAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "controllers/Pasteboard.h"
#include "controllers/commands/Actionable.h"
#include "exchange/import/ImportManager.h"
#include "views/map/KlxMap.h"

namespace weft {

void KlxMapDrag::dragging(DropData const& drop) {
    dragging(DragInfo{drop, drop.location});
}

void KlxMapDrag::dragging(DragInfo const& info) {
    drag_ = info;
    hasDrag_ = true;
    pasteboard_ = PasteboardData();
    std::string const kind = Pasteboard::KindFor(info.data.mimeType);
    if (kind.empty()) return;
    // Entering, a drag shows only what it offers; its data is read for the drop.
    if (info.data.data.empty())
        pasteboard_.Offer(kind);
    else
        pasteboard_.Put(kind, info.data.data);
}

void KlxMapDrag::import(Actionable* actor, Node* father, Node* elder) {
    KlxMap* map = actor != nullptr ? actor->mapView() : nullptr;
    ImportManager::Maker const& make = ImportManager::Installed();
    if (map == nullptr || map->geometry() == nullptr || father == nullptr || !make) return;
    SPoint const at = map->geometry()->mapPointFor(locationInView());
    auto create =
        std::make_unique<NodeCreateAction>("untitled", father, elder, at.x, at.y, actor->mapViewController());
    std::unique_ptr<ImportManager> importer = make(*this, create->CreatedNode(), father);
    if (importer == nullptr) return;
    importer->AllowAdornments(allowAdornments());
    importer->Import();
    create->CreatedNodes(importer->Targets());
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
    dragPoint_ = point;
    return origin - step;
}

double KlxMapDrag::dragDistance(SPoint const& point) const {
    float const dx = static_cast<float>(point.x - dragStart_.x);
    float const dy = static_cast<float>(point.y - dragStart_.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace weft

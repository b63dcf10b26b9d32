/*
 * Carries a drop from the view to the drag object it holds, choosing where among the shown
 * container's children the new notes go. It also keeps the document's context and the map informed
 * of which note is being dragged. Ending a drag passes through setDragging(nullptr), which lets
 * the map catch up on postponed drawing.
 */
#include "controllers/KlxMapDrop.h"

#include "controllers/commands/Actionable.h"
#include "model/changes/StChanges.h"
#include "model/document/ActionContext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

KlxMap* KlxMapDrop::mapView() const {
    return controller_ != nullptr ? controller_->mapView() : nullptr;
}

int KlxMapDrop::draggingEntered(DropData const& drop) {
    drag_.dragging(drop);
    return kGenericOperation;
}

void KlxMapDrop::draggingExited() {
    KlxMap* map = mapView();
    if (map != nullptr && map->highlighter() != nullptr) map->highlighter()->remove();
}

bool KlxMapDrop::performDragOperation(DropData const& drop) {
    KlxMap* map = mapView();
    Node* parent = map != nullptr ? map->parent() : nullptr;
    if (parent == nullptr) return true;
    // Stays in scope until the return, spanning the import and the highlight changes after it.
    StChanges batch(parent);
    drag_.dragging(drop);
    Node* elder = NodeFacade(parent).YoungestSon();
    Node* target =
        map->geometry() != nullptr ? map->geometry()->nodeAtScreen(drag_.locationInView(), {}) : nullptr;
    // On a note the drop follows it; on an adornment or the background it follows the last child.
    if (NodeFacade(target).Valid() && !NodeFacade(target).IsAdornment()) elder = target;
    import(drop, parent, elder);
    if (map->highlighter() != nullptr) map->highlighter()->remove();
    LayoutInfo* record = elder != nullptr ? map->InfoFor(elder) : nullptr;
    if (record != nullptr && record != LayoutInfo::NullObject) record->SetHighlightedPart(0);
    return true;
}

void KlxMapDrop::concludeDragOperation(DropData const&) {
    setDragging(nullptr);
}

bool KlxMapDrop::import(DropData const& drop, Node* father, Node* elder) {
    drag_.dragging(drop);
    KlxMap* map = mapView();
    // Set anew for each drop, because the importer is given this flag: adornments are allowed only
    // when the view is a map.
    drag_.setAllowAdornments(map != nullptr && map->isMap());
    drag_.import(controller_, father, elder);
    return true;
}

void KlxMapDrop::setDragging(Node* note) {
    // Concluding a drag that had no note set here stops at this test, with no notice to the
    // document and no redraw.
    if (note == drag_.dragging()) return;
    if (Hypertext* document = controller_ != nullptr ? controller_->hypertext() : nullptr) {
        // The context gets the whole selection, not just the note under the pointer; an empty list
        // tells it the drag is over.
        if (auto context = HypertextFacade(document).CurrentContext())
            context->IsDragging(note != nullptr ? controller_->selectedNotes() : NodeVector());
    }
    // Recorded before the map is asked to redraw, so anything reading the drag from then on finds
    // the new value.
    drag_.setDragging(note);
    KlxMap* map = mapView();
    if (map == nullptr) return;
    // Items don't take new values while another note is dragged; those installed meanwhile
    // showed their titles where they first lay until something else refreshed them.
    if (note == nullptr) map->redrawOwedItems();
    map->setNeedsDisplay();
}

}  // namespace weft

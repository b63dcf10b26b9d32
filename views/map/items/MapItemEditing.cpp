/*
 * Tracks which field is being edited and carries out the end of an edit. edited() first settles
 * whether the note should vanish, then opens a new agent's information, and last clears the flags
 * and refreshes view and layout. closeEditor() only shuts the name field and leaves those steps
 * alone.
 */
#include "views/map/items/MapItemEditing.h"

#include "model/changes/StChanges.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"
#include "views/map/items/ItemField.h"
#include "views/map/items/MapItemView.h"

namespace weft {

void MapItemEditing::clearFlags() {
    editingName_ = editingSubtitle_ = editingCaption_ = false;
    editingColumn_ = false;
}

void MapItemEditing::closeEditor() {
    clearFlags();
    ItemField* field = name();
    if (item() == nullptr || !item()->inSuperview() || field == nullptr || !field->Editable()) return;
    // Validate must precede Abort, which gives up the keys without committing: in the other order
    // the typed text would be lost.
    field->Validate();
    field->Abort();
}

void MapItemEditing::edited() {
    LayoutInfo* record = info();
    // An edit that ends after its note went changes nothing.
    if (record == nullptr || !record->IsValid()) return;
    StChanges batch(record->GetNode());
    // Tested first, so a note about to be deleted opens no pop-over and gets no layout.
    if (shouldBeAutoDeleted()) {
        autodelete();
        return;
    }
    if (record->NewlyCreated()) {
        // Reset before the pop-over opens, so later edits don't open it again.
        record->NewlyCreated(false);
        if (record->IsAgent()) editAgent();
    }
    // Read before the flags are cleared, or the refresh below would never run.
    bool const wasEditing = isEditing();
    clearFlags();
    if (wasEditing && item() != nullptr) item()->valuesHaveChanged();
    updateTextAndLayoutImmediately();
}

bool MapItemEditing::shouldBeAutoDeleted() const {
    LayoutInfo* record = info();
    return record != nullptr && record->IsUntitled() && record->IsSelected() && !record->IsSeparator() &&
           !record->IsAdornment() && isOutline() && !record->HasChildren() && !record->HasText();
}

void MapItemEditing::autodelete() {
    if (MapCommands* helper = commands()) helper->deleteForward();
}

void MapItemEditing::editAgent() {
    LayoutInfo* record = info();
    auto map = mapView();
    if (record == nullptr || !record->IsValid() || map == nullptr) return;
    map->showInfo(record->GetNode(), true);
    if (MapCommands* helper = commands()) helper->ignoreMouseDuringPopover();
}

}  // namespace weft

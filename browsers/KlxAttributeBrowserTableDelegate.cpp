/*
 * Answers the table's questions about its rows and turns its events into calls on the controller
 * and its model. Row questions go straight to the model, so a row's height and whether it can be
 * selected follow from whether it is a group row. Event handlers fetch the table from the
 * controller and do nothing when there is none. The class keeps no state beyond the controller
 * pointer, which it doesn't own.
 */
#include "browsers/KlxAttributeBrowserTableDelegate.h"

#include <libintl.h>

#include <string>

#include "actions/undo/UndoableCreate.h"
#include "browsers/AttributeBrowserTable.h"
#include "browsers/KlxAttributeBrowserController.h"
#include "browsers/KlxAttributeBrowserModel.h"
#include "controllers/MapCoordinator.h"

namespace weft {

bool KlxAttributeBrowserTableDelegate::isGroupRow(long row) const {
    return controller_->model().isGroupRow(row);
}

double KlxAttributeBrowserTableDelegate::heightOfRow(long row) const {
    return isGroupRow(row) ? kGroupRowHeight : kNoteRowHeight;
}

// Inhibited clicks turn down every row before its kind is looked at.
bool KlxAttributeBrowserTableDelegate::shouldSelectRow(long row) const {
    if (controller_->model().mouseClicksAreInhibited()) return false;
    return !isGroupRow(row);
}

void KlxAttributeBrowserTableDelegate::selectionDidChange() {
    AttributeBrowserTable* table = controller_->table();
    if (table == nullptr || table->columns().empty()) return;
    long const row = table->selectedRow();
    // The model's change is bracketed by the coordinator's will and did calls, so the order
    // matters. Without a coordinator the model is still updated. A row of -1 reaches the model
    // too, but no link widget is revealed for it.
    MapCoordinator* coordinator = controller_->mapCoordinator();
    if (coordinator != nullptr) coordinator->willChangeSelection();
    controller_->model().selectNodeAtRow(row);
    if (coordinator != nullptr) coordinator->didChangeSelection();
    if (row >= 0) table->revealLinkWidget(row);
}

void KlxAttributeBrowserTableDelegate::columnDidMove() {
    AttributeBrowserTable* table = controller_->table();
    if (table == nullptr) return;
    std::string text;
    // Every identifier is followed by a semicolon, the last one included: Name and Color give
    // "Name;Color;".
    for (BrowserColumn const& column : table->columns()) text += column.identifier + ";";
    controller_->setColumnString(text);
}

void KlxAttributeBrowserTableDelegate::tableDidReceiveDeleteKey() {
    AttributeBrowserTable* table = controller_->table();
    if (table == nullptr) return;
    // The row is read before the deletion and update can change the table. Deleting row 5 then
    // selects row 4; for row 0 nothing is selected here.
    long const row = table->selectedRow();
    controller_->model().deleteNodeAtRow(row);
    controller_->update();
    if (row > 0) controller_->selectRow(row - 1);
}

void KlxAttributeBrowserTableDelegate::tableDidReceiveEnterKey() {
    AttributeBrowserTable* table = controller_->table();
    if (table == nullptr) return;
    KlxAttributeBrowserModel& model = controller_->model();
    // The model answers the row where the new note landed, and the later steps use that row rather
    // than the one selected before. Column 0 is the name column, which shouldReorderColumn keeps
    // in place.
    long const row = model.createNodeAtRow(table->selectedRow());
    controller_->selectRow(row);
    editNameForRow(row, 0);
    // The creation becomes undoable only when the model really has a note at that row.
    if (Node* made = model.nodeForRow(row))
        UndoableCreate::UndoFor(NodeVector(made), controller_->undoManager(), gettext("Create note"));
}

void KlxAttributeBrowserTableDelegate::editNameForRow(long row, long column) {
    if (row < 0 || column < 0) return;
    if (AttributeBrowserTable* table = controller_->table()) table->editCell(row, column);
}

}  // namespace weft

/*
 * Keeps an attribute table's row count and selection in step with its holder, and tells the shell
 * what to redraw. Names and note are fetched from the holder at each question, while rows_ and
 * selected_ describe the last load, which is how needsUpdate can notice a difference. Selections
 * made by code and by the user both pass through userSelectedRow, which informs the cells and
 * posts the notice.
 */
#include "textpane/AttributeView.h"

#include <algorithm>

#include "model/attributes/AttributeInfo.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Notifications.h"

namespace weft {

std::string const AttributeView::kSelectedValueNotification = "Org.weftwander.selectedValue";

AttributeView::~AttributeView() {
    holder_ = nullptr;
}

Node* AttributeView::viewingNote() const {
    return holder_ != nullptr ? holder_->viewing() : nullptr;
}

std::vector<std::string> AttributeView::rowNames() const {
    return holder_ != nullptr ? holder_->attributes() : std::vector<std::string>();
}

void AttributeView::update() {
    // A row still in range normally equals selected_ after the reload, so selecting it again makes
    // the shell show it but posts no second notice. A row now out of range is refused by
    // selectRow.
    int const remembered = selected_;
    reloadData();
    selectRow(remembered);
}

void AttributeView::updateAndSelectNextRow() {
    updatePreservingSelection();
    // Wraps round to the top: with 3 rows, row 2 leads to row 0. No selection (-1) also leads to
    // row 0, and a single selected row stays as it is.
    int const next = selected_ + 1 < rows_ ? selected_ + 1 : 0;
    if (next != selected_) selectRow(next);
}

void AttributeView::updateIfNeeded() {
    if (needsUpdate()) update();
}

bool AttributeView::needsUpdate() const {
    std::vector<std::string> const names = rowNames();
    if (rows_ != static_cast<int>(names.size())) return true;
    Node* note = viewingNote();
    if (note == nullptr) return rows_ > 0;
    if (shell_ == nullptr) return false;
    // A difference is only noted, not returned at once, because a later row being edited must
    // still turn the answer to false.
    bool needs = false;
    NodeFacade const facade(note);
    for (VisibleRow const& row : shell_->visibleRows()) {
        if (std::find(names.begin(), names.end(), row.name) == names.end()) needs = true;
        // An edit under way is never interrupted by a reload.
        if (row.editing) return false;
        if (row.value != facade.GetString(row.name)) needs = true;
    }
    return needs;
}

void AttributeView::reloadData() {
    rows_ = static_cast<int>(rowNames().size());
    // With row 4 selected and only 3 rows left, the selection becomes -1 rather than pointing past
    // the end.
    if (selected_ >= rows_) selected_ = -1;
    if (shell_ != nullptr) shell_->reloadData();
}

void AttributeView::selectRow(int row) {
    if (row < 0 || rows_ == 0 || row >= rows_) return;
    // The core changes first, so if the shell reports the selection back, userSelectedRow finds
    // the same row and does nothing.
    userSelectedRow(row);
    if (shell_ != nullptr) shell_->showSelection(row);
}

void AttributeView::userSelectedRow(int row) {
    if (row == selected_) return;
    // The old cell is told while selected_ still names it.
    if (selected_ >= 0 && shell_ != nullptr) shell_->valueCellWillDeselect(selected_);
    selected_ = row;
    // A report of -1 clears the selection and posts no notice.
    if (selected_ < 0) return;
    if (shell_ != nullptr) shell_->valueCellWasSelected(selected_);
    platform::Notification notice{kSelectedValueNotification, {}};
    // The address serves as a plain number by which observers can tell which table posted.
    notice.info["table"] = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(this));
    platform::NotificationCenter::Default().Post(notice);
}

std::string AttributeView::chosenAttribute(int row) const {
    std::vector<std::string> const names = rowNames();
    if (row < 0 || row >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(row)];
}

void AttributeView::doubleClick() {
    if (selected_ >= 0 && shell_ != nullptr) shell_->editValue(selected_);
}

bool AttributeView::attributeIsEditable(int clickedRow) const {
    Node* note = viewingNote();
    if (note == nullptr) return false;
    return !AttributeInfo(note).AttributeIsReadOnly(chosenAttribute(clickedRow));
}

void AttributeView::useInheritedValue(int clickedRow) {
    Node* note = viewingNote();
    if (note == nullptr || !attributeIsEditable(clickedRow)) return;
    NodeFacade(note).Remove(chosenAttribute(clickedRow));
    reloadData();
}

bool AttributeView::validateMenuItem(std::string_view selector, int clickedRow) const {
    return selector == "useInheritedValue:" && attributeIsEditable(clickedRow);
}

}  // namespace weft

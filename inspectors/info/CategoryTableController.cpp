/*
 * Holds the rows and the selection of a category table and passes changes on to the widget and the
 * controller. A selection made by code goes through selectRow to the widget and on to
 * userSelectedRow, where one made by the user enters directly.
 */
#include "inspectors/info/CategoryTableController.h"

namespace weft {

void CategoryTableController::setCategories(std::vector<std::string> categories) {
    categories_ = std::move(categories);
    selected_ = -1;
    if (shell_ != nullptr) shell_->reloadData();
}

void CategoryTableController::setShell(Shell* shell) {
    shell_ = shell;
    if (shell_ == nullptr) return;
    shell_->reloadData();
    shell_->showSelection(selected_);
}

std::string CategoryTableController::categoryAt(int row) const {
    if (row < 0 || row >= numberOfRows()) return {};
    return categories_[static_cast<std::size_t>(row)];
}

void CategoryTableController::selectRow(int row) {
    if (shell_ != nullptr) shell_->showSelection(row >= 0 && row < numberOfRows() ? row : -1);
    userSelectedRow(row);
}

void CategoryTableController::userSelectedRow(int row) {
    // With 3 rows, 0 to 2 are kept and 3 becomes -1; the controller is told either way.
    selected_ = row >= 0 && row < numberOfRows() ? row : -1;
    if (controller_ != nullptr) controller_->didChangeCategory();
}

}  // namespace weft

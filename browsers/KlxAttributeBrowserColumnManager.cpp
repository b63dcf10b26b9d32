/*
 * Translates between the column string, whose entries are separated by semicolons, and the table's
 * live columns. A manager copies the view state's string when it is made; setupColumns repairs
 * that copy and builds one column per entry, while toString goes the other way and reads the
 * table's present widths.
 */
#include "browsers/KlxAttributeBrowserColumnManager.h"

#include <cmath>
#include <vector>

#include "browsers/AttributeBrowserTable.h"
#include "browsers/KlxAttributeBrowserController.h"
#include "model/expressions/ArgList.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/ViewState.h"

namespace weft {

KlxAttributeBrowserColumnManager::KlxAttributeBrowserColumnManager(KlxAttributeBrowserController* controller)
    : controller_(controller), table_(controller != nullptr ? controller->table() : nullptr) {
    if (controller_ != nullptr && controller_->viewState() != nullptr)
        columnString_ = controller_->viewState()->columnString();
}

void KlxAttributeBrowserColumnManager::validateColumnList() {
    ArgList entries(columnString_, ';');
    if (!entries.empty()) {
        std::string const first = ColumnSpec(entries.at(0)).Attribute();
        if (first == "Name" || first == "DisplayName") return;
        entries[0] = "Name";
    } else {
        entries.push_back("Name");
    }
    columnString_ = entries.ToString(";");
    // Handing the repaired string back lets the next manager start from a valid one.
    if (controller_ != nullptr) controller_->setColumnString(columnString_);
}

BrowserColumn KlxAttributeBrowserColumnManager::createColumn(std::string const& entry) {
    ColumnSpec const spec(entry);
    BrowserColumn column;
    column.identifier = spec.Attribute();
    // An entry without a width starts at this minimum: 150 for Name, 75 for any other, DisplayName
    // included.
    column.minWidth = column.identifier == "Name" ? 150 : 75;
    column.width = spec.HasWidth() ? spec.Width() : column.minWidth;
    return column;
}

void KlxAttributeBrowserColumnManager::setupColumns() {
    validateColumnList();
    std::vector<BrowserColumn> columns;
    for (std::string const& entry : ArgList(columnString_, ';')) columns.push_back(createColumn(entry));
    if (table_ != nullptr) table_->setColumns(columns);
}

std::string KlxAttributeBrowserColumnManager::toString() const {
    std::string text;
    if (table_ == nullptr) return text;
    for (BrowserColumn const& column : table_->columns())
        text += column.identifier + "(" + std::to_string(std::lround(column.width)) + ";2);";
    return text;
}

}  // namespace weft

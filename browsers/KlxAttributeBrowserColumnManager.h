#pragma once

#include <string>

namespace weft {

class AttributeBrowserTable;
class KlxAttributeBrowserController;
struct BrowserColumn;

// Keeps the table's columns and the view state's column string in step: the first column
// is always the name column.
class KlxAttributeBrowserColumnManager {
public:
    explicit KlxAttributeBrowserColumnManager(KlxAttributeBrowserController* controller);

    void setupColumns();
    // Makes the first column the name column, telling the controller of a repaired string.
    void validateColumnList();
    static BrowserColumn createColumn(std::string const& entry);
    // The live table's columns with their widths: "Name(150;2);Color(75;2);".
    std::string toString() const;
    std::string const& columnString() const { return columnString_; }

private:
    KlxAttributeBrowserController* controller_;
    AttributeBrowserTable* table_;
    std::string columnString_;
};

}  // namespace weft

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace weft {

// One column of the browser's table: its identifier is the attribute it shows.
struct BrowserColumn {
    std::string identifier;
    double width = 0;
    double minWidth = 0;
    bool operator==(BrowserColumn const&) const = default;
};

// What the browser's controller asks of its table on screen; tests give a recording one.
class AttributeBrowserTable {
public:
    virtual ~AttributeBrowserTable() = default;

    // Names the table in the cells' notices.
    virtual std::int64_t tableID() const = 0;
    // -1 when no row is selected.
    virtual long selectedRow() const = 0;
    // Replaces the selection with the row.
    virtual void selectRow(long row) = 0;
    virtual void clearSelection() = 0;
    // Asks the data source for the rows again and refills every shown cell.
    virtual void reloadData() = 0;
    virtual long numberOfRows() const = 0;
    virtual std::vector<BrowserColumn> columns() const = 0;
    virtual void setColumns(std::vector<BrowserColumn> const& columns) = 0;
    // Starts editing the cell of the row in the column, making it when needed.
    virtual void editCell(long row, long column) = 0;
    // Shows the link widget in the name cell of that row only (-1: in none).
    virtual void revealLinkWidget(long row) = 0;
};

}  // namespace weft

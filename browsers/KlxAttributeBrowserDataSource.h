#pragma once

#include <optional>
#include <string>

namespace weft {

class KlxAttributeBrowserController;

// The table's rows and the dragging of notes between categories.
class KlxAttributeBrowserDataSource {
public:
    enum class DropOperation { kOn, kAbove };

    explicit KlxAttributeBrowserDataSource(KlxAttributeBrowserController* controller) : controller_(controller) {}

    // Regroups first when the grouping is stale.
    long numberOfRows() const;
    // The row number as text for a note row; none for a header row, which cannot be dragged.
    std::optional<std::string> pasteboardWriterForRow(long row) const;
    // Moves the dragged note into the category at the drop. Only a drag this table started,
    // naming one of its rows, is taken; anything else is refused and writes nothing.
    bool acceptDrop(std::string const& dragged, bool fromThisTable, long row, DropOperation operation);

private:
    KlxAttributeBrowserController* controller_;
};

}  // namespace weft

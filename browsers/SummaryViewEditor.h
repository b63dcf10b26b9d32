#pragma once

#include <string>
#include <vector>

#include "views/map/drawing/SummaryTableModel.h"

namespace weft {

class Node;

// The summary table editor's core: one row per column of a container's summary table, its
// heading beside its expression. Every edit is written to the container at once.
class SummaryViewEditor {
public:
    // The kind of a dragged row.
    static constexpr char kDragFlavor[] = "application/x-org.weftwander.summaryEditorPopover";

    // Binds a model without a style to the container.
    void forNote(Node* container);
    SummaryTableModel& model() { return model_; }
    // On exactly when the table has a heading line.
    bool showHeadings() const { return showHeadings_; }

    int numberOfRows() const { return model_.columns(); }
    std::string headingAt(int row) const { return model_.textForColumn(row, -1); }
    std::string expressionAt(int row) const { return model_.expressionForColumn(row); }

    // The heading line of the rows' heading cells; an empty heading keeps its place.
    static std::string Heading(std::vector<std::string> const& cells);
    // The table expression of the rows' expression cells, each wrapped as needed.
    static std::string Expression(std::vector<std::string> const& cells);
    // The text in parentheses when it holds an operator and is not already enclosed.
    static std::string addNeededParens(std::string const& text);

    // A cell was edited: both columns, as the cells hold them, are written.
    void summaryEdited(std::vector<std::string> const& headings, std::vector<std::string> const& expressions);
    void setShowHeadings(bool on, std::vector<std::string> const& headings);
    // Inserts after the selected row (first without one); answers the row to select.
    int insertColumn(int selected);
    // Deletes the selected row; answers the row to select, or -1.
    int deleteColumn(int selected);
    // A row dragged onto a row (or between rows, before it) moves its column there.
    void acceptDrop(int source, int row, bool onto);

private:
    SummaryTableModel model_;
    bool showHeadings_ = false;
};

}  // namespace weft

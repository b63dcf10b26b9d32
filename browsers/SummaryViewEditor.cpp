/*
 * Turns the editor's heading and expression cells into the strings a summary table is stored as,
 * and passes column edits to the table model. Inserting, deleting and dropping change the model
 * first and then call updateNode to write the result. forNote comes before the rest, as it binds
 * the model to its container.
 */
#include "browsers/SummaryViewEditor.h"

#include <algorithm>

#include "model/nodes/Node.h"

namespace weft {

void SummaryViewEditor::forNote(Node* container) {
    // A fresh model drops whatever the previous container left in it.
    model_ = SummaryTableModel();
    model_.setNode(container);
    model_.updateModel();
    showHeadings_ = !model_.heading().empty();
}

std::string SummaryViewEditor::Heading(std::vector<std::string> const& cells) {
    std::string heading;
    for (std::size_t i = 0; i < cells.size(); ++i) heading += (i == 0 ? "" : "|") + cells[i];
    return heading;
}

std::string SummaryViewEditor::Expression(std::vector<std::string> const& cells) {
    std::string expression;
    for (std::string const& cell : cells) {
        if (!expression.empty()) expression += SummaryTableModel::kJoint;
        expression += addNeededParens(cell.empty() ? SummaryTableModel::kEmptyExpression : cell);
    }
    return expression;
}

// "Price+Tax" becomes "(Price+Tax)", while "Price", "(Price+Tax)" and a lone "+" come back
// unchanged.
std::string SummaryViewEditor::addNeededParens(std::string const& text) {
    if (text.size() < 2 || (text.front() == '(' && text.back() == ')') ||
        text.find_first_of("+-|&") == std::string::npos)
        return text;
    return "(" + text + ")";
}

void SummaryViewEditor::summaryEdited(std::vector<std::string> const& headings,
                                      std::vector<std::string> const& expressions) {
    model_.updateWithHeading(Heading(headings), Expression(expressions));
}

void SummaryViewEditor::setShowHeadings(bool on, std::vector<std::string> const& headings) {
    showHeadings_ = on;
    if (on) model_.setHeading(Heading(headings));
    model_.setShowHeadings(on);
}

int SummaryViewEditor::insertColumn(int selected) {
    // Counted before the insertion, because the first column of an empty table also turns the
    // headings on.
    int const rows = numberOfRows();
    model_.insertColumn(selected + 1);
    model_.updateNode();
    if (rows == 0) {
        showHeadings_ = true;
        model_.setShowHeadings(true);
    }
    return selected + 1;
}

int SummaryViewEditor::deleteColumn(int selected) {
    if (selected < 0) return -1;
    model_.deleteColumn(selected);
    // The row above is selected next, or row 0 when the first is deleted. After the last remaining
    // column goes, 0 is not below the count of 0, so the answer is -1.
    int const next = std::max(selected - 1, 0);
    model_.updateNode();
    return next < numberOfRows() ? next : -1;
}

void SummaryViewEditor::acceptDrop(int source, int row, bool onto) {
    int const target = onto && row > 0 && row >= source ? row - 1 : row;
    model_.insert(source, target);
    model_.updateNode();
}

}  // namespace weft

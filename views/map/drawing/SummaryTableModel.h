#pragma once

#include <string>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

class Node;
class PStyle;

// The summary table of a container: one row per child, one column per expression of its
// "TableExpression" (the columns joined by +'|'+), headings from its "TableHeading". It cuts
// long cells, measures the columns for drawing and writes edited headings and expressions back.
// The expressions run without side effects: a table drawn or edited never changes a note.
class SummaryTableModel {
public:
    static constexpr char kEmptyExpression[] = "\"\"";
    static constexpr char kJoint[] = "+'|'+";

    void setNode(Node* note) { node_ = note; }
    Node* node() const { return node_; }
    void setTsize(double size) { tsize_ = size; }
    double tsize() const { return tsize_; }
    void setFrame(SRect const& frame) { frame_ = frame; }
    SRect frame() const { return frame_; }
    // Not owned; none for a model that only edits.
    void setStyle(PStyle const* style) { style_ = style; }
    PStyle const* style() const { return style_; }

    // Reloads the headings, the expression and the rows from the node; measures the columns
    // when there is a style.
    void updateModel();

    std::string const& heading() const { return heading_; }
    std::string const& expression() const { return expression_; }
    int columns() const;
    int rows() const { return static_cast<int>(table_.size()); }
    bool empty() const { return table_.empty(); }
    int rowHeight() const { return static_cast<int>(tsize_) + 2; }
    // Below zero when a frame lower than one row must also hold a heading.
    int visibleRows() const;
    // The largest number of bytes a cell shows.
    int cellTruncationThreshold() const;

    // The heading line for a negative row; the empty text past the last row.
    std::string textForRow(int row) const;
    // Row -1 gives the column's heading.
    std::string textForColumn(int column, int row) const;
    // 0 for a column that was not measured.
    int widthOfColumn(int column) const;
    // The empty-text literal for an empty column or one past the last.
    std::string expressionForColumn(int column) const;

    void setHeading(std::string heading) { heading_ = std::move(heading); }
    void setExpression(std::string expression);
    void insertColumn(int index);
    void deleteColumn(int index);
    // Moves a column so that it ends at the target index; a target at or past the end of a
    // list puts it last there.
    void insert(int source, int target);
    void updateModelWithHeadings(std::vector<std::string> const& headings,
                                 std::vector<std::string> const& expressions);
    void updateWithHeading(std::string const& heading, std::string const& expression);
    bool showHeadings() const { return showHeadings_; }
    void setShowHeadings(bool flag);
    // Writes "TableHeading" (empty while headings are hidden), then "TableExpression".
    void updateNode() const;

    // The heading line split at "|", empty items kept.
    std::vector<std::string> headingItems() const;
    std::vector<std::string> const& expressionItems() const { return parsed_; }

    // The expression cut at its joints, an empty column as the empty-text literal.
    static std::vector<std::string> ParseExpression(std::string const& expression);
    // Number cells with two decimals, long cells cut to the threshold and "…"; each cell
    // followed by "|".
    static std::string TruncateCells(std::string const& row, int threshold);

private:
    void parseExpression() { parsed_ = ParseExpression(expression_); }
    void buildTable();
    void add(std::string row);
    void measureColumns();
    void measure(std::string const& text);
    void expandTableToFillFrame();

    Node* node_ = nullptr;
    std::string heading_;
    std::string expression_;
    std::vector<std::string> parsed_;
    std::vector<std::string> table_;
    std::vector<double> widths_;
    bool showHeadings_ = true;
    double tsize_ = 0;
    SRect frame_;
    PStyle const* style_ = nullptr;
};

}  // namespace weft

#pragma once

#include <string>
#include <vector>

#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class Node;

// The summary table of a note's children as a child table shows it: the note's "TableHeading"
// and one row per child holding the note's "TableExpression" evaluated for that child (a
// separator child gives the row "-"). One column as wide as the frame. The expression is
// evaluated with side effects off: drawing a table never changes a note.
class SummaryTableModel {
public:
    void setStyle(PStyle const& style) { style_ = style; }
    void setTsize(int size) { tsize_ = size; }
    void setFrame(SRect const& frame) { frame_ = frame; }
    void setNode(Node const* note) { note_ = note; }
    void updateModel();

    SRect frame() const { return frame_; }
    std::string const& heading() const { return heading_; }
    int rows() const { return static_cast<int>(rows_.size()); }
    // The rows that start within the frame below the heading.
    int visibleRows() const;
    int columns() const { return 1; }
    double widthOfColumn(int column) const { return frame_.Width(); }
    double rowHeight() const { return tsize_ + 4; }
    int tsize() const { return tsize_; }
    PStyle const* style() const { return &style_; }
    bool empty() const { return rows_.empty(); }
    std::string textForRow(int row) const;
    // Row -1 is the heading.
    std::string textForColumn(int column, int row) const { return textForRow(row); }

private:
    PStyle style_;
    int tsize_ = 0;
    SRect frame_;
    Node const* note_ = nullptr;
    std::string heading_;
    std::vector<std::string> rows_;
};

}  // namespace weft

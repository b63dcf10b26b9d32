#pragma once

#include <memory>

#include "foundation/graphics/SRect.h"
#include "views/map/drawing/SummaryTableModel.h"

namespace weft {

class DC;
class Node;
class PStyle;

// The summary table of a note's children drawn inside its body in place of its text: a heading
// row with a line under it, then one row per child, columns as the model measures them.
class ChildTable {
public:
    ChildTable(DC* dc, SRect const& frame, int size, PStyle const* style);
    virtual ~ChildTable() = default;
    ChildTable(ChildTable const&) = delete;
    ChildTable& operator=(ChildTable const&) = delete;

    virtual void Draw();
    virtual void For(Node const* note);
    virtual void For(Node const* note, SRect const& frame);
    virtual int Rows() const { return model_->rows(); }
    virtual int Cols() const { return model_->columns(); }
    virtual int VisibleRows() const { return model_->visibleRows(); }
    virtual bool empty() const { return model_->empty(); }
    virtual void DrawCells(long row, SRect const& rect);
    virtual int RowHeight() const { return static_cast<int>(model_->rowHeight()); }
    virtual void DrawRow(int row);
    virtual void DrawHeading();
    // Empty for a row that would start at or below the frame's bottom.
    virtual SRect RowBounds(int row) const;

    SummaryTableModel& Model() { return *model_; }

private:
    void Line(double y, SRect const& across);

    DC* dc_;
    std::unique_ptr<SummaryTableModel> model_;
};

}  // namespace weft

/*
 * Lays out and draws a clipped table from a SummaryTableModel. For hands the note to the model and
 * updates it, so it comes before Draw, which clips to the model's frame, draws the heading and
 * then the visible rows. Heading and rows share DrawCells, the heading as row -1, and RowBounds
 * keeps the heading's space free above row 0.
 */
#include "views/map/drawing/ChildTable.h"

#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

ChildTable::ChildTable(DC* dc, SRect const& frame, int size, PStyle const* style)
    : dc_(dc), model_(std::make_unique<SummaryTableModel>()) {
    model_->setStyle(style);
    model_->setTsize(size);
    model_->setFrame(frame);
}

void ChildTable::For(Node const* note) {
    if (note == nullptr) return;
    model_->setNode(const_cast<Node*>(note));
    model_->updateModel();
}

void ChildTable::For(Node const* note, SRect const& frame) {
    // The frame goes in before the model updates; for a null note the frame still changes but the
    // update is skipped.
    model_->setFrame(frame);
    For(note);
}

void ChildTable::Draw() {
    StDrawingState state(dc_);
    model_->frame().Clip(dc_);
    DrawHeading();
    for (int i = 0; i < VisibleRows(); ++i) DrawRow(i);
}

void ChildTable::DrawHeading() {
    if (model_->heading().empty()) return;
    SRect const frame = model_->frame();
    DrawCells(-1, frame);
    Line(frame.Top() + RowHeight(), frame);
}

SRect ChildTable::RowBounds(int row) const {
    SRect const frame = model_->frame();
    // With a row height of 14 and a heading, the heading takes 18, so row 2 starts 18 + 2 * 14 =
    // 46 below the frame's top.
    double const heading = model_->heading().empty() ? 0 : model_->rowHeight() + 4;
    double const top = frame.Top() + heading + row * RowHeight();
    if (top >= frame.Bottom()) return {};
    SRect bounds = frame;
    bounds.SetTop(top);
    return bounds;
}

void ChildTable::DrawRow(int row) {
    SRect const bounds = RowBounds(row);
    // A row whose only cell is "-" is a rule.
    if (model_->textForRow(row) == "-|") {
        Line(bounds.Top() + RowHeight() / 2.0, bounds);
        return;
    }
    DrawCells(row, bounds);
}

void ChildTable::DrawCells(long row, SRect const& rect) {
    if (model_->columns() < 1) return;
    double const gap = std::floor(model_->tsize() * 0.5);
    double left = rect.Left();
    for (int c = 0; c < model_->columns(); ++c) {
        double const width = model_->widthOfColumn(c);
        SRect cell(left, rect.Top(), left + width, rect.Bottom());
        // The state is scoped to one column: clips intersect, so one left in place would hide the
        // next column.
        StDrawingState state(dc_);
        cell.Clip(dc_);
        cell.DrawLineP(dc_, model_->textForColumn(c, static_cast<int>(row)), 0, model_->style());
        left += width + gap;
    }
}

void ChildTable::Line(double y, SRect const& across) {
    cairo_t* cg = dc_->GetCG();
    if (cg == nullptr) return;
    cairo_move_to(cg, across.Left(), y);
    cairo_line_to(cg, across.Right(), y);
    dc_->StrokePath();
}

}  // namespace weft

#pragma once

#include <memory>
#include <optional>

#include "model/nodes/NoteHandle.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/PassAttribute.h"
#include "views/framework/RowsNearView.h"

namespace weft {

// The layout policy of charts: every shown note is a box of one width, each level of depth a
// column further right, and the boxes run down in outline order, each below the one before;
// collapsed subtrees are left out. Walks over the tree keep stacks of their own. Main thread
// only.
class ChartLayoutPolicy : public LayoutPolicy {
public:
    static constexpr double kBoxWidth = 220;
    static constexpr int kColumnGap = 10;
    // Room for the widgets beside a wrapped title.
    static constexpr double kWidgetRoom = 45;

    std::shared_ptr<LayoutPolicy> Clone() const override;
    // Only the second number counts: the room below each box.
    void SetSpacing(int, int spacing) override { spacing_ = spacing; }
    void SetTextSize(double size) override { textSize_ = size; }
    double TextSize() const { return textSize_; }
    void SelectAll() override;
    bool CanExpandAll() const override { return true; }
    bool CanIndent() const override { return true; }
    // A narrow box has a one-line title, whose height the record keeps; a wide one leaves room
    // for the widgets, and a separator's half of that.
    SRect TitleRect(LayoutInfo const* record, SRect const& frame) const override;
    double Margin() const override { return 5; }
    double ViewMargin() const override { return 0; }
    void DoPrepare(Node* container) override;
    void DoLayout(Node* container) override;
    void DoFinish(Node* container) override { RemoveUnusedNodes(); }
    // Adornments and separators get no boxes.
    bool CanLayout(Node const* note) const override;
    // Boxes a scroll brought near the view that were laid out far from it are measured, and
    // the boxes below move; never a whole layout.
    bool ViewWasResized() override;
    // The content with a margin of 10, at least the view's height less 21 and width less 1,
    // and 20 more below when it is taller than the view.
    SRect AdjustMargins(SRect const& bounds, SRect const& port) override;
    SFont GetFont(LayoutInfo const* record) const override;
    // A title that fits on one line has its width recorded for the drawing policy, which draws
    // from its end a line to the box's children: only for a box with children.
    bool NeedToRecordTextWidth(double needed, double line) const override {
        return measuringParent_ && line + 1 > needed;
    }

    // The record's box at the chart's left and top, as high as its text size at the scale; the
    // text size itself is kept when the box is measured.
    virtual void CalcSize(double scale, LayoutInfo* record, SRect const& port);
    virtual SRect AdjustVisible(LayoutInfo* record, SRect const& frame);
    virtual SRect TextRect(LayoutInfo const*, SRect const& rect) const { return rect; }
    virtual void Measure(LayoutInfo* record, SRect const& frame);
    // The boxes of the note, its siblings and their subtrees where every ancestor is expanded,
    // each below the one before it in outline order; only the boxes near the view get records.
    virtual void PlaceInChart(double scale, Node* note, int depth);
    virtual bool InitiallyExpanded(Node const* note, Node const* container) const {
        return note == container;
    }

private:
    // Whether the note is the container or lies in its chart: valid, shown, with a box, and so
    // every note between it and the container.
    bool InChart(Node const* note) const;
    // A new record of a note of the chart, prepared for the pass.
    LayoutInfo* InitializeChart(Node* note);
    void PrepareRecord(LayoutInfo* record);
    // The layout map's maker: the record of a note of the chart, where the last pass put it.
    void MakeRecord(Node const* note);
    // Answers the top of the next box.
    double PlaceBox(Node* note, LayoutInfo* record, int depth, double y);
    // Records of notes below collapsed boxes are hidden; each record of the chart is presented,
    // faded in or taken out of the view.
    void DisplayRecords();

    int boxWidthUsed_ = static_cast<int>(kBoxWidth);
    int columnGap_ = kColumnGap;
    int spacing_ = 0;
    double textSize_ = 11;
    double boxWidth_ = kBoxWidth;
    NoteHandle container_;
    // Whether the box being measured has children.
    bool measuringParent_ = false;
    // A pass measures only the boxes near the view.
    RowsNearView rows_;
    // Whether a pass has begun placing rows since the last Prepare, and whether it has placed
    // them all: a record made before is not placed.
    bool placing_ = false;
    bool laidOut_ = false;
    // Whether a note is a separator, read so while a pass places every box.
    std::optional<PassAttribute> separator_;
};

}  // namespace weft

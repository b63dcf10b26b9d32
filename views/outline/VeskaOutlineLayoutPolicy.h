#pragma once

#include <memory>

#include "views/framework/LayoutPolicy.h"
#include "views/framework/RowsNearView.h"

namespace weft {

class ColumnLayout;
class KlxMap;

// The layout policy of outlines: one row per shown note, in outline order, indented by
// depth, with collapsed subtrees left out. It sizes and measures the rows near the view and sets
// the height of the content; a note far from the view gets its record when first asked for.
// Walks keep explicit stacks, so depth costs no recursion. Main thread only, as every layout
// policy.
class VeskaOutlineLayoutPolicy : public LayoutPolicy {
public:
    VeskaOutlineLayoutPolicy();
    VeskaOutlineLayoutPolicy(VeskaOutlineLayoutPolicy const& other);
    ~VeskaOutlineLayoutPolicy() override;

    std::shared_ptr<LayoutPolicy> Clone() const override;
    double MinimumWidth() const override { return 250; }
    void UseCheckbox(bool flag) override { useCheckbox_ = flag; }
    bool UsesCheckbox() const { return useCheckbox_; }
    void WithColumnLayout(ColumnLayout* layout) override;
    // Only the second number, the gap below each row, counts.
    void SetSpacing(int, int spacing) override { spacing_ = spacing; }
    bool HasColumns() const override;
    int ColumnCount() const override;
    void SetTextSize(double size) override { textSize_ = size; }
    void SelectAll() override;
    bool CanExpandAll() const override { return true; }
    bool CanIndent() const override { return true; }
    SRect TitleRect(LayoutInfo const* record, SRect const& frame) const override;
    double Margin() const override { return 10; }
    double ViewMargin() const override { return 0; }
    double Indent() const override { return indent_; }
    void DoPrepare(Node* container) override;
    void DoLayout(Node* container) override;
    void DoFinish(Node* container) override;
    bool CanLayout(Node const* note) const override;
    SRect AdjustMargins(SRect const& bounds, SRect const& port) override;
    // Rows are as wide as the view: a view of another width, not only another height, needs
    // them laid out again. A view of no size has nothing to lay out for. Rows the view now
    // reaches whose height was estimated are measured here, and the rows below them move.
    bool ViewWasResized() override;
    SFont GetFont(LayoutInfo const* record) const override;

    // Rows that would cross a multiple of the page height move down to the next page; 0
    // (the default) leaves them where they are.
    void SetPageHeight(double height) { pageHeight_ = height; }

    virtual LayoutInfo* InitializeLayout(Node* note);
    virtual void CalcSize(LayoutInfo* record, SRect const& port);
    virtual void AdjustHidden(LayoutInfo*, SRect&) {}
    virtual double AdjustOneNote(LayoutInfo* record, double y);
    virtual SRect AdjustVisible(LayoutInfo* record, SRect const& frame);
    virtual SRect TextRect(LayoutInfo const* record, SRect const& frame) const;
    virtual void Measure(LayoutInfo* record, SRect const& frame);
    // Rows for the note and its following siblings at the depth, with their shown
    // descendants; answers how many. Only the rows near the view get records.
    virtual int PlaceInChart(Node* note, int depth);
    virtual bool InitiallyExpanded(Node const* note, Node const* container) const {
        return note == container;
    }
    virtual bool TooNarrowToMeasure(SRect const& frame, double allowance, LayoutInfo const* record) const;
    virtual double SingleLineHeight(LayoutInfo const* record) const;
    virtual SRect SingleLineTitleRect(LayoutInfo const* record, SRect const& frame, double allowance) const;

private:
    LayoutInfo* RecordOf(Node const* note) const;
    // Whether the note is the container or lies in its outline: valid, shown, no adornment, and
    // so every note between it and the container.
    bool InOutline(Node const* note) const;
    bool Expands(Node const* note, KlxMap const* map) const;
    void PrepareRecord(LayoutInfo* record);
    // The layout map's maker: the record of a note of the outline, where the last pass put it.
    void MakeRecord(Node const* note);
    // Answers the top of the next row.
    double PlaceRow(Node* note, LayoutInfo* record, int depth, double y);
    // Records of notes below collapsed rows are hidden; each record of the outline is
    // presented, faded in or taken out of the view.
    void DisplayRecords();

    int rowCounter_ = 0;
    int indent_ = 0;
    int rowHeight_ = 0;
    int spacing_ = 0;
    double textSize_ = 11;
    double pageHeight_ = 0;
    // The view's width the rows were last sized to.
    double laidOutWidth_ = 0;
    Node* container_ = nullptr;
    SRect port_;
    // Whether a pass has begun placing rows since the last Prepare, and whether it has placed
    // them all: a record made before is not placed.
    bool placing_ = false;
    bool laidOut_ = false;
    bool useCheckbox_ = false;
    RowsNearView rows_;
    std::unique_ptr<ColumnLayout> columns_;
};

}  // namespace weft

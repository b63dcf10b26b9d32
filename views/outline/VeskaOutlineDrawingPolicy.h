#pragma once

#include <memory>
#include <string>

#include "views/framework/RowDrawingPolicy.h"

namespace weft {

class ColumnLayout;
class ColumnView;

// How outline rows look: checkbox, disclosure triangle, icon, link widget, badge, title and
// attribute cells, each in its rectangle of the row (x from the row's left side). It owns
// the view's column layout and places the rows' cell fields. Main thread only.
class VeskaOutlineDrawingPolicy : public RowDrawingPolicy {
public:
    // Item parts this policy answers with.
    static constexpr int kBackgroundPart = 20;
    static constexpr int kDropBeforePart = 15;
    static constexpr int kDropAfterPart = 16;
    static constexpr int kDropIntoPart = 17;

    VeskaOutlineDrawingPolicy();
    VeskaOutlineDrawingPolicy(VeskaOutlineDrawingPolicy const& other);
    ~VeskaOutlineDrawingPolicy() override;

    std::shared_ptr<DrawingPolicy> Clone() const override;
    // Sets the columns' frame to the view's bounds, which rebuilds them.
    void WillDraw(SRect const& bounds) override;
    bool IsOutline() const override { return true; }
    void DrawNode(LayoutInfo* record, SRect const& rect, LayoutMap& layout, unsigned char expanded) override;
    std::string BackgroundColorAttribute() const override { return "OutlineBackgroundColor"; }
    int BackgroundPart() const override { return kBackgroundPart; }
    bool IsBoolean(LayoutInfo const* record, int column) const override;
    PColor GetBackgroundColor(LayoutInfo const*) const override { return PColor::ClearColor(); }
    SRect TitleRect(LayoutInfo const* record, SRect const& rect) const override;
    double HeightForTitle(LayoutInfo const* record, SRect const&) const override;
    using DrawingPolicy::HeightForTitle;
    SRect ColumnRect(LayoutInfo const* record, SRect const& rect, int column) const override;
    double TitleEditingIndent(LayoutInfo const*, SRect const&, int) const override { return 6; }
    SRect WidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect LinkWidgetRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect BadgeRect(LayoutInfo const* record, SRect const& rect) const override;
    SRect IconRect(LayoutInfo const* record, SRect const& rect) const override;
    virtual SRect ColumnCheckboxRect(LayoutInfo const* record, SRect const& rect, int column) const;
    SRect CheckboxRect(LayoutInfo const* record, SRect const& rect) const override;
    ColumnLayout* Columns() const override { return columns_.get(); }
    // Stores the percentage as the note's outline text size.
    virtual void FontSizeFactor(Node* note, int percent) const;
    void UseCheckbox(bool flag) override { useCheckbox_ = flag; }
    bool HasCheckbox() const override { return useCheckbox_; }
    void UseColumnLayout(std::unique_ptr<ColumnLayout> layout) override;
    int ColumnHitBy(LayoutInfo const* record, SPoint const& point) const override;
    std::string GetColumn(int column) const override;
    double TextSize(Node const* note) const override;
    using DrawingPolicy::TextSize;
    PColor ChooseTextColor(Node const* note, PColor const& background) const override;
    using DrawingPolicy::ChooseTextColor;
    SRect HoverRect(LayoutInfo const* record, SRect const& rect) const override;
    bool HasColumns() const override;
    int ColumnCount() const override;
    std::string ColumnAttribute(int column) const override;
    std::string ColumnString() const override;
    // Places and fills the cell field of one column in the row's item.
    virtual void MakeColumnView(LayoutInfo* record, int column, MapItemView& item);
    void AdjustColumns(LayoutInfo* record, MapItemView& item) override;
    std::string MoveToFrontTitle() const override { return "Move To First"; }
    std::string SendToBackTitle() const override { return "Move To Last"; }
    SRect TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const override;

    virtual void SelectedNode() {}
    virtual bool IsString(LayoutInfo const* record, int column) const;
    virtual bool IsSet(LayoutInfo const* record, int column) const;
    virtual bool IsList(LayoutInfo const* record, int column) const;
    virtual bool IsNumber(LayoutInfo const* record, int column) const;
    virtual bool IsDate(LayoutInfo const* record, int column) const;
    virtual std::string ColumnFormat(int column) const;
    virtual void HighlightTitle(LayoutInfo* record, SRect const& rect, bool selected);
    virtual void DrawColumns(LayoutInfo* record, SRect const& rect, bool selected);
    virtual void DrawExpandWidget(LayoutInfo const* record, SRect const& rect, bool expanded, bool highlight);
    virtual void DrawSeparator(LayoutInfo const* record, SRect const& rect, bool selected);
    virtual void DrawWidget(LayoutInfo const* record, SRect const& rect);
    virtual void DrawCheckbox(LayoutInfo const* record, SRect const& rect, bool highlight);
    virtual void HighlightRect(LayoutInfo const* record, SRect const& rect, bool keyWindow);
    virtual double WidgetMargin(LayoutInfo const* record) const;
    virtual void DoDrawCheckbox(DC* dc, SRect const& box, bool checked, bool highlight) const;
    virtual void DrawColumnCheckbox(LayoutInfo const* record, SRect const& rect, int column);
    virtual void DrawSelectionHighlight(LayoutInfo const* record, SRect const& rect);
    // The record's title style, made from the note's outline style on first use.
    virtual PStyle const* ChooseStyleFor(LayoutInfo* record) const;
    virtual void DrawColumn(LayoutInfo* record, int column, SRect const& rect, bool selected);
    virtual void DrawHighlight(LayoutInfo const* record, SRect const& rect);

private:
    // The attribute's type in the row's document; false for a name it does not know.
    bool HasType(LayoutInfo const* record, int column, int type) const;

    bool useCheckbox_ = false;
    std::unique_ptr<ColumnLayout> columns_;
};

}  // namespace weft

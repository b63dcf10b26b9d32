#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"
#include "model/nodes/NoteHandle.h"
#include "views/framework/ItemViews.h"

namespace weft {

class LayoutInfo;
class MapItemView;
class STime;

// The widget a cell shows through: a one-line text entry without bezel or background,
// which clips its text. A headless cell has none.
class ColumnField {
public:
    virtual ~ColumnField() = default;
    virtual void SetFrame(SRect const& frame) = 0;
    virtual void SetShown(bool flag) = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string const& text) = 0;
    virtual void SetTextColor(PColor const& colour) = 0;
    virtual void SetFont(SFont const& font) = 0;
    virtual void SetEditable(bool flag) = 0;
    // Takes the keys.
    virtual void Begin() = 0;
    virtual void Removed() = 0;
    // The cell whose actions (Return, Tab, Backtab) the field sends; none once it is gone.
    virtual void SetCell(ColumnView* cell) = 0;
};

// One attribute cell of an outline row: it shows the note's value of the column's
// attribute, numbers and dates by the column's format, and is edited in place. The finished
// text goes to the row's item view; Tab and Backtab move on to the next or previous cell.
// Main thread only.
class ColumnView : public KeyView {
public:
    // Makes the widget of a new cell inside the item; without a maker cells are headless.
    using FieldMaker = std::function<std::unique_ptr<ColumnField>(MapItemView& item)>;
    static void InstallFieldMaker(FieldMaker maker);
    static std::shared_ptr<ColumnView> Make(MapItemView& item, SRect const& frame);

    explicit ColumnView(SRect const& frame, std::unique_ptr<ColumnField> field = nullptr);
    ~ColumnView() override;

    // KeyView.
    void SetNextKeyView(KeyView* next) override { next_ = next; }
    KeyView* NextKeyView() const { return next_; }
    // The key view whose next is this one, found around the loop; none outside a loop.
    KeyView* PreviousKeyView() const;

    virtual void RemoveFromSuperview();
    // A Boolean flips at once and no editing begins (false); any other cell takes the keys.
    virtual bool DoClick();

    // Fills the cell for the record's note.
    void ForNode(LayoutInfo const* record, PColor const& colour, std::string const& attribute,
                 std::string const& format);
    // The number with as many fraction digits as the format's leading integer (1 without
    // one), grouped as the locale groups.
    static std::string FormatNumeric(double value, std::string const& format);
    // The date by the export date format; the column default "2" stands for "l".
    static std::string FormatDate(STime const& date, std::string const& format);
    // Hands the text to the item view, then moves the keys on.
    void InsertTab();
    void InsertBacktab();
    // The field's action: the item view writes the text back.
    void Edited();

    void SetFrame(SRect const& frame);
    SRect const& Frame() const { return frame_; }
    int Column() const { return column_; }
    void SetColumn(int column) { column_ = column; }
    Node* GetNode() const { return node_.Get(); }
    std::string const& Attribute() const { return attribute_; }
    void SetTarget(MapItemView& item);
    std::string Text() const;
    bool Shown() const { return shown_; }
    bool Editable() const { return editable_; }
    PColor const& TextColor() const { return colour_; }
    SFont const& Font() const { return font_; }
    ColumnField* Field() const { return field_.get(); }

private:
    void SetShown(bool flag);
    void SetText(std::string const& text);
    // Makes the key view the first responder when it can take the keys.
    static void Focus(KeyView* view);

    std::unique_ptr<ColumnField> field_;
    NoteHandle node_;
    std::string attribute_;
    int column_ = 0;
    SRect frame_;
    std::string text_;
    bool shown_ = true;
    bool editable_ = false;
    PColor colour_;
    SFont font_;
    KeyView* next_ = nullptr;
    MapItemView* target_ = nullptr;
    std::weak_ptr<void const> targetAlive_;
};

}  // namespace weft

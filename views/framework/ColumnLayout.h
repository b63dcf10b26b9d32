#pragma once

#include <string>
#include <vector>

#include "foundation/graphics/SRect.h"
#include "model/expressions/ArgList.h"

namespace weft {

class LayoutInfo;

// One column's entry in a column text: `Attribute(width;format)`. An entry without both
// parentheses is all attribute.
class ColumnSpec {
public:
    explicit ColumnSpec(std::string text);
    virtual ~ColumnSpec() = default;

    virtual std::string const& Attribute() const { return attribute_; }
    virtual int Width() const { return width_; }
    virtual std::string const& Format() const { return format_; }
    virtual bool HasWidth() const { return hasWidth_; }
    virtual void Parse();

private:
    std::string text_;
    std::string attribute_;
    int width_ = 100;
    std::string format_ = "2";
    bool hasWidth_ = false;
};

// The columns of an outline or of the attribute browser, read from and written to the column
// text. Column 0 is the name column; the entry "_" carries its width and format. Columns
// are numbered 0 to Columns(). Every edit is followed by its owner writing ColumnString()
// back and building a fresh layout from it.
class ColumnLayout {
public:
    explicit ColumnLayout(std::string text = {});
    virtual ~ColumnLayout() = default;
    ColumnLayout(ColumnLayout const&) = default;
    ColumnLayout& operator=(ColumnLayout const&) = default;

    virtual int Columns() const;
    virtual bool SingleColumn() const { return Columns() < 1; }
    // Stores the frame the columns share and rebuilds the columns from the entries.
    virtual void SetFrame(SRect const& frame);
    SRect const& Frame() const { return frame_; }
    // Inserts a column after `position` (clamped to 0 .. Columns()), 100 wide, shrinking the
    // name column (to no less than 200) when the columns would reach the frame's right edge.
    virtual void AddColumn(std::string const& attribute, int position);
    virtual void DeleteColumn(int column);
    // Where the name column starts for the record's row: its frame's left less 10.
    virtual int LeftEdge(LayoutInfo const* record) const;
    virtual int GetWidth(int column) const;
    virtual int GetLeft(int column) const;
    virtual void SetWidth(int column, int width);
    virtual int TotalWidth() const;
    // Exchanges two attribute columns; the name column never moves.
    virtual void Swap(int a, int b);
    virtual std::string GetAttribute(int column) const;
    virtual void SetAttribute(int column, std::string const& name);
    virtual std::string GetFormat(int column) const;
    virtual void SetFormat(int column, std::string const& format);
    virtual std::string ColumnString() const;
    virtual std::string PickerString() const;
    virtual void Initialize();
    virtual int EstimatedWidthOfFirstColumn() const { return 200; }

private:
    bool InList(int column) const { return column >= 0 && column < static_cast<int>(widths_.size()); }
    // The entry list position of an attribute column: the `column`-th entry that is not "_";
    // the list's length past the last.
    std::size_t SpecIndexOf(int column) const;

    std::string text_;
    SRect frame_;
    ArgList specs_;
    std::vector<std::string> attributes_;
    std::vector<int> widths_;
    std::vector<std::string> formats_;
};

}  // namespace weft

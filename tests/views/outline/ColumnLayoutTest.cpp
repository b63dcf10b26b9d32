/*
 * Checks how column text such as "_(250);Width(100;2)" is parsed, edited by column number and
 * written back. ColumnSpec reads one entry; ColumnLayout holds the row, with the name column,
 * written "_", as number 0 and attribute columns from 1. Edits are checked mainly through
 * ColumnString, which puts the name column first and ends each entry with a semicolon. The layouts
 * get a frame first, since the name column's width can depend on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/framework/ColumnLayout.h"

namespace weft {
namespace {

constexpr double kFrameWidth = 700;

ColumnLayout Framed(std::string const& text) {
    ColumnLayout layout(text);
    layout.SetFrame(SRect(0, 0, kFrameWidth, 400));
    return layout;
}

struct SpecCase {
    char const* text;
    char const* attribute;
    int width;
    char const* format;
    bool hasWidth;
};

TEST(ColumnSpecTest, ReadsAttributeWidthAndFormat) {
    // Empty pieces between the brackets are skipped, so in "(;3)" the 3 is the width and the
    // format stays at its default "2". A width that is not a number reads as 100 but still counts
    // as given. Without a closing bracket the whole text is the attribute. A spec does not apply
    // the least width: 3 stays 3.
    SpecCase const cases[] = {
        {"Width", "Width", 100, "2", false},
        {"Width(80)", "Width", 80, "2", true},
        {"Width(80;)", "Width", 80, "2", true},
        {"Width(;3)", "Width", 3, "2", true},
        {"Width(abc;3)", "Width", 100, "3", true},
        {"Width(80;3;x)", "Width", 80, "3", true},
        {"Due Date (120;l)", "Due Date ", 120, "l", true},
        {"Width()", "", 100, "2", false},
        {"Width(80", "Width(80", 100, "2", false},
    };
    for (auto const& c : cases) {
        ColumnSpec const spec(c.text);
        EXPECT_EQ(c.attribute, spec.Attribute()) << c.text;
        EXPECT_EQ(c.width, spec.Width()) << c.text;
        EXPECT_EQ(c.format, spec.Format()) << c.text;
        EXPECT_EQ(c.hasWidth, spec.HasWidth()) << c.text;
    }
}

TEST(ColumnLayoutTest, WithoutAttributeColumnsTheNameColumnSpansTheFrame) {
    // The 300 in the text gives way to the frame's 700, in the written string too. A column number
    // out of range gets the same width here.
    for (char const* text : {"", "_(300)", "_(300);"}) {
        ColumnLayout const layout = Framed(text);
        EXPECT_EQ(0, layout.Columns()) << text;
        EXPECT_TRUE(layout.SingleColumn()) << text;
        EXPECT_EQ(700, layout.GetWidth(0)) << text;
        EXPECT_EQ(700, layout.GetWidth(3)) << text;
        EXPECT_EQ(700, layout.TotalWidth()) << text;
        EXPECT_EQ("", layout.PickerString()) << text;
        EXPECT_EQ("_(700);", layout.ColumnString()) << text;
    }
}

TEST(ColumnLayoutTest, ColumnsFollowTheSpecsAndWriteBack) {
    ColumnLayout const layout = Framed("_(250);Width(100;2);DueDate(120;l);");
    ASSERT_EQ(2, layout.Columns());
    EXPECT_EQ("", layout.GetAttribute(0));
    EXPECT_EQ("Width", layout.GetAttribute(1));
    EXPECT_EQ("DueDate", layout.GetAttribute(2));
    EXPECT_EQ("", layout.GetAttribute(3));
    EXPECT_EQ("l", layout.GetFormat(2));
    EXPECT_EQ("", layout.GetFormat(3));
    EXPECT_EQ(250, layout.GetWidth(0));
    EXPECT_EQ(100, layout.GetWidth(7));
    // Column 2 starts at 250 + 100 = 350. A number past the end answers with the last column's
    // left edge, not with the total of 470, whereas its width reads as the default 100.
    EXPECT_EQ(350, layout.GetLeft(2));
    EXPECT_EQ(350, layout.GetLeft(9));
    EXPECT_EQ(470, layout.TotalWidth());
    EXPECT_EQ("_(250);Width(100;2);DueDate(120;l);", layout.ColumnString());
    EXPECT_EQ("Width;DueDate;", layout.PickerString());

    // With no "_" entry the name column gets 200, and the empty entry between the two semicolons
    // does not count as a column.
    ColumnLayout const bare = Framed("A(100;2);;B(90;0)");
    EXPECT_EQ(2, bare.Columns());
    EXPECT_EQ(200, bare.GetWidth(0));
    EXPECT_EQ("_(200);A(100;2);B(90;0);", bare.ColumnString());

    // An empty attribute is counted and named in the picker, but never written.
    ColumnLayout const empty = Framed("_(250);Width();Tags");
    EXPECT_EQ(2, empty.Columns());
    EXPECT_EQ("Name;Tags;", empty.PickerString());
    EXPECT_EQ("_(250);Tags(100;2);", empty.ColumnString());
}

TEST(ColumnLayoutTest, SettersKeepTheLeastWidthsAndIgnoreColumnsOutOfRange) {
    ColumnLayout layout = Framed("_(250);A(100;2);B(90;0)");
    // The name column is held at 200 or more and the others at 50 or more. Columns 3 and -1 do not
    // exist, so those calls change nothing, and column 3 still reads as the default 100.
    layout.SetWidth(0, 150);
    layout.SetWidth(2, 10);
    layout.SetWidth(3, 300);
    layout.SetWidth(-1, 300);
    EXPECT_EQ(200, layout.GetWidth(0));
    EXPECT_EQ(50, layout.GetWidth(2));
    EXPECT_EQ(100, layout.GetWidth(3));
    layout.SetAttribute(0, "X");
    layout.SetAttribute(2, "C");
    layout.SetAttribute(5, "D");
    layout.SetFormat(1, "0");
    layout.SetFormat(0, "9");
    EXPECT_EQ("_(200);A(100;0);C(50;0);", layout.ColumnString());
}

TEST(ColumnLayoutTest, AnAddedColumnHasAnEmptyFormatThatReadsBackAsTheDefault) {
    ColumnLayout layout = Framed("_(250);Width(100;2)");
    layout.AddColumn("Attribute", layout.Columns() + 1);
    EXPECT_EQ(2, layout.Columns());
    EXPECT_EQ("_(250);Width(100;2);Attribute(100;);", layout.ColumnString());
    EXPECT_EQ("2", Framed(layout.ColumnString()).GetFormat(2));

    // Inserted at the front, it is column 1, in the lists and in the entries alike.
    layout.AddColumn("First", 0);
    EXPECT_EQ("First", layout.GetAttribute(1));
    // Swapping also turns the empty formats of the two added columns into the default "2", as the
    // written text shows.
    layout.Swap(1, 2);
    EXPECT_EQ("_(250);Width(100;2);First(100;2);Attribute(100;2);", layout.ColumnString());
}

TEST(ColumnLayoutTest, AddingPastTheFrameShrinksTheNameColumnButNotBelow200) {
    ColumnLayout layout = Framed("_(450);A(150;2);B(100;2)");
    layout.AddColumn("C", 2);
    // 450 + 150 + 100 reaches 700 - 20: the name column gives way to 700 - 350.
    EXPECT_EQ(350, layout.GetWidth(0));
    // D makes the attribute columns 450 wide, leaving 700 - 450 = 250 for the name column. E makes
    // them 550, which would leave 150, so the name column stops at 200.
    layout.AddColumn("D", 3);
    layout.AddColumn("E", 4);
    EXPECT_EQ(200, layout.GetWidth(0));
}

TEST(ColumnLayoutTest, DeletingAColumnRemovesItsSpec) {
    ColumnLayout layout = Framed("_(250);A(100;2);B(90;0);C(80;1)");
    // The name column cannot be deleted, and there is no column 4, so three columns remain.
    // Deleting column 2 then moves C from 3 to 2.
    layout.DeleteColumn(0);
    layout.DeleteColumn(4);
    EXPECT_EQ(3, layout.Columns());
    layout.DeleteColumn(2);
    EXPECT_EQ(2, layout.Columns());
    EXPECT_EQ("_(250);A(100;2);C(80;1);", layout.ColumnString());
    // A new frame must not bring the deleted column back. The remaining 250 + 100 + 80 = 430 fits
    // in 500, so the widths stay too.
    layout.SetFrame(SRect(0, 0, 500, 100));
    EXPECT_EQ("_(250);A(100;2);C(80;1);", layout.ColumnString());
}

TEST(ColumnLayoutTest, SwapExchangesColumnsWhetherOrNotTheTextNamesTheNameColumn) {
    struct Case {
        char const* text;
        int a, b;
        char const* written;
    } const cases[] = {
        {"Width(100;2);DueDate(120;l);Tags(90;2)", 1, 2, "_(200);DueDate(120;l);Width(100;2);Tags(90;2);"},
        {"_(250);Width(100;2);DueDate(120;l);Tags(90;2)", 3, 1,
         "_(250);Tags(90;2);DueDate(120;l);Width(100;2);"},
        {"Width(100;2);_(250);DueDate(120;l)", 2, 1, "_(250);DueDate(120;l);Width(100;2);"},
        {"_(250);Width(100;2);DueDate(120;l)", 0, 1, "_(250);Width(100;2);DueDate(120;l);"},
        {"_(250);Width(100;2);DueDate(120;l)", 2, 3, "_(250);Width(100;2);DueDate(120;l);"},
        {"_(250);Width(100;2);DueDate(120;l)", 2, 2, "_(250);Width(100;2);DueDate(120;l);"},
    };
    for (auto const& c : cases) {
        ColumnLayout layout = Framed(c.text);
        layout.Swap(c.a, c.b);
        EXPECT_EQ(c.written, layout.ColumnString()) << c.text << " " << c.a << "," << c.b;
    }
}

}  // namespace
}  // namespace weft

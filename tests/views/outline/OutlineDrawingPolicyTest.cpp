/*
 * Checks the drawing side of the outline: where the parts of a row fall, what is painted for them,
 * and how column cells format values, show or hide themselves and pass on the keys. Geometry tests
 * ask the policy for rectangles; painting tests lend it an offscreen canvas through SetDC and then
 * probe single pixels or small areas. One policy, layout map and canvas are shared through the
 * fixture, and a test that compares several cases makes a fresh canvas for each. WillDraw has to
 * come before drawing or measuring, so it runs in the constructor and again wherever a test
 * installs other columns.
 */
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/time/STime.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/ViewState.h"
#include "views/outline/ColumnView.h"
#include "views/outline/OutlinePolicies.h"
#include "views/outline/VeskaOutlineDrawingPolicy.h"
#include "views/outline/VeskaOutlineLayoutPolicy.h"

namespace weft {
namespace {

using test::OffscreenCanvas;

// Rows outside any view at the standard scale, drawn into a canvas.
class OutlineDrawingPolicyTest : public test::DrawingNotes {
protected:
    // The frame starts at (10, 10) and is 20 high whatever the text size, so a test can vary the
    // size without moving the row. The caller owns the record and must keep it while the policy
    // works with its raw pointer.
    std::unique_ptr<LayoutInfo> Row(Node* note, double textSize = 16, double width = 400) {
        auto record = std::make_unique<LayoutInfo>(note);
        record->SetTextSize(textSize);
        record->SetFrame(SRect(10, 10, 10 + width, 10 + 20));
        return record;
    }
    // Lends the context for one DrawNode call and takes it back, so the policy holds no context
    // between two calls.
    void Draw(LayoutInfo* record, SRect const& rect) {
        policy.SetDC(canvas.dc());
        policy.DrawNode(record, rect, layout, record->Expanded());
        policy.SetDC(nullptr);
    }
    OutlineDrawingPolicyTest() { policy.WillDraw(SRect(0, 0, 800, 600)); }

    // The outline straddles whole pixels: half black over the fill.
    static bool Dark(OffscreenCanvas::Pixel p) { return p.alpha == 255 && p.red < 160; }
    // An exact match on red and blue, with no tolerance for blended edges; green is not looked at.
    static bool Grey5(OffscreenCanvas::Pixel p) { return p.alpha == 255 && p.red == 170 && p.blue == 170; }
    // Partly transparent pixels count too, from an alpha of 101 up, so the soft edge of a red
    // stroke is enough. White fails because its green is 255.
    static bool Reddish(OffscreenCanvas::Pixel p) { return p.alpha > 100 && p.red > 150 && p.green < 120; }

    VeskaOutlineDrawingPolicy policy;
    // Handed to DrawNode as it stands; no test here puts a record in it.
    LayoutMap layout;
    // Wide enough for a row 400 wide with 20 to spare. GoogleTest builds a new fixture for each
    // test, so it starts out blank every time.
    OffscreenCanvas canvas{420, 60};
};

// Column 0 is the name column, written "_", and is left out of the count: the string has two
// entries, yet columnCount is 1 and attribute 1 is "Width". The policy maker is static state that
// outlives the test, so an empty one is installed at the end.
TEST_F(OutlineDrawingPolicyTest, OutlineViewStatesGetTheOutlinePoliciesWithTheTabsColumns) {
    InstallOutlinePolicies();
    ViewState state;
    state.setShowColumns(true);
    state.setColumnString("_(250);Width(100;2)");
    state.beOutline();
    ASSERT_NE(nullptr, dynamic_cast<VeskaOutlineDrawingPolicy*>(state.drawingPolicy()));
    ASSERT_NE(nullptr, dynamic_cast<VeskaOutlineLayoutPolicy*>(state.layoutPolicy()));
    EXPECT_EQ("Width", state.columnAttribute(1));
    EXPECT_EQ(1, state.columnCount());
    ViewState::InstallPolicyMaker(ViewState::kOutline, {});
}

// Each part starts a fixed gap after the one before. With checkboxes at size 20 the box ends at
// 16, the widget starts 4 later at 20, the icon 2 after 36 at 38, the link 2 after 54 at 56, the
// badge 3 after 66 at 69, and the title 13 after 85 at 98. With checkboxes off the box takes no
// room, though its rectangle is still reported. At size 6 the box is empty, but its gap of 4
// stays.
TEST_F(OutlineDrawingPolicyTest, RowPartsFollowEachOtherFromTheCheckbox) {
    struct Case {
        double textSize;
        bool checkboxes;
        SRect checkbox, widget, icon, link, badge;
    } const cases[] = {
        {16, false, SRect(0, 0, 16, 16), SRect(0, 2, 16, 18), SRect(18, 2, 34, 18), SRect(36, 2, 46, 12),
         SRect(49, 0, 65, 16)},
        {20, true, SRect(0, 0, 16, 16), SRect(20, 2, 36, 18), SRect(38, 2, 54, 18), SRect(56, 2, 66, 12),
         SRect(69, 0, 85, 16)},
        {6, true, SRect(), SRect(4, 2, 20, 18), SRect(22, 2, 38, 18), SRect(40, 2, 50, 12),
         SRect(53, 0, 69, 16)},
    };
    // Lower than the parts themselves: a widget 16 high starts at 2 and reaches 18, past the
    // bottom of the row at 14.
    SRect const rect(0, 0, 400, 14);
    for (auto const& c : cases) {
        auto record = Row(Make("a"), c.textSize);
        policy.UseCheckbox(c.checkboxes);
        SCOPED_TRACE(c.textSize);
        EXPECT_EQ(c.checkbox, policy.CheckboxRect(record.get(), rect));
        EXPECT_EQ(c.widget, policy.WidgetRect(record.get(), rect));
        EXPECT_EQ(c.icon, policy.IconRect(record.get(), rect));
        EXPECT_EQ(c.link, policy.LinkWidgetRect(record.get(), SRect(0, 0, 400, 14)));
        // The badge is 16 high, so a row of the same height puts its top at 0.
        SRect const row(0, 0, 400, 16);
        EXPECT_EQ(c.badge, policy.BadgeRect(record.get(), row));
        EXPECT_DOUBLE_EQ(c.badge.Right() + 13, policy.TitleRect(record.get(), row).Left());
    }
}

// Rectangles are relative to the row, so a row that starts further right needs a narrower name
// column. The deep row starts at 54 instead of 10, which is 44 further in, and its title ends at
// 250 - 44 = 206. In the view both names end at 260. The other columns follow on: column 2 of the
// top row starts at 250 + 100 = 350.
TEST_F(OutlineDrawingPolicyTest, TheNameColumnEndsAtTheSameXInEveryRow) {
    policy.UseColumnLayout(std::make_unique<ColumnLayout>("_(250);Width(100;2);DueDate(120;l)"));
    policy.WillDraw(SRect(0, 0, 800, 600));
    auto top = Row(Make("top"));
    auto deep = Row(Make("deep"));
    deep->SetFrame(SRect(54, 10, 454, 30));
    SRect const rect(0, 0, 400, 20);
    EXPECT_DOUBLE_EQ(250, policy.TitleRect(top.get(), rect).Right());
    EXPECT_DOUBLE_EQ(206, policy.TitleRect(deep.get(), rect).Right());
    EXPECT_EQ(SRect(206, 0, 306, 20), policy.ColumnRect(deep.get(), rect, 1));
    EXPECT_EQ(SRect(350, 0, 470, 20), policy.ColumnRect(top.get(), rect, 2));
    // Hit-testing works in the view, from the row's frame.
    EXPECT_EQ(1, policy.ColumnHitBy(top.get(), SPoint(300, 15)));
    // With the frame's left of 10 added, column 1 spans 260 to 360 in the view and column 2 spans
    // 360 to 480. A point left of 260 is in the name column and answers 0.
    EXPECT_EQ(2, policy.ColumnHitBy(top.get(), SPoint(370, 15)));
    EXPECT_EQ(0, policy.ColumnHitBy(top.get(), SPoint(100, 15)));
}

// The child is what earns the row its triangle, and a text size of 12 is large enough for a
// checkbox.
TEST_F(OutlineDrawingPolicyTest, ARowDrawsItsCheckboxAndTriangleAndAHighlightByTheWindowsKeyState) {
    Node* container = Make("container");
    Make("child", container);
    container->SetBoolean("Checked", true);
    auto record = Row(container, 12);
    policy.UseCheckbox(true);
    Draw(record.get(), SRect(0, 0, 400, 20));
    // The box at the left, the triangle 4 past it.
    EXPECT_TRUE(canvas.Painted(6, 8));
    // With checkboxes on, the widget spans 20 to 36. One painted pixel between 16 and 31 is proof
    // enough, so the test does not depend on the exact shape of the triangle.
    bool triangle = false;
    for (int x = 16; x < 32; ++x)
        for (int y = 2; y < 18; ++y) triangle = triangle || canvas.Painted(x, y);
    EXPECT_TRUE(triangle);

    record->Set("Color", "#0000FF");
    for (bool key : {true, false}) {
        // Each key state needs a blank canvas. The filled highlight comes first, and its paint at
        // (100, 14) would otherwise still be there when the outline is expected to leave that
        // pixel clear.
        OffscreenCanvas fresh(200, 60);
        policy.SetDC(fresh.dc());
        policy.HighlightRect(record.get(), SRect(10, 10, 190, 50), key);
        SCOPED_TRACE(key);
        // A gradient fills from the top; a rounded outline leaves the middle clear.
        EXPECT_EQ(key, fresh.Painted(100, 14));
        EXPECT_TRUE(fresh.Painted(100, 10));
    }
}

// Selected or not, a drawn row keeps where its title went as its highlight rectangle.
TEST_F(OutlineDrawingPolicyTest, ADrawnRowKeepsItsTitleRectangleAsItsHighlightRectangle) {
    SRect const rect(0, 0, 400, 20);
    for (bool selected : {false, true}) {
        auto record = Row(Make("row"));
        policy.SetDC(canvas.dc());
        policy.HighlightTitle(record.get(), rect, selected);
        policy.SetDC(nullptr);
        // The context is already gone here, so the kept rectangle has to agree with one worked out
        // without a canvas.
        EXPECT_EQ(record->HighlightRect(), policy.TitleDrawingRect(record.get(), rect)) << selected;
        // Two empty rectangles would compare equal above, so the test also asks for a real one.
        EXPECT_FALSE(record->HighlightRect().IsEmpty());
    }
}

// The boxes differ in both flags and stand 30 apart, so pixels of one cannot be taken for the
// other. The outline lies 2 in from the left of the rectangle: at 12 for the box at 10, at 42 for
// the box at 40.
TEST_F(OutlineDrawingPolicyTest, ACheckedBoxInAHighlightedRowIsGreyWithARedMark) {
    policy.SetDC(canvas.dc());
    policy.DoDrawCheckbox(canvas.dc(), SRect(10, 10, 26, 26), true, true);
    policy.DoDrawCheckbox(canvas.dc(), SRect(40, 10, 56, 26), false, false);
    EXPECT_TRUE(Dark(canvas.At(12, 18))) << canvas.At(12, 18);
    bool red = false;
    int grey = 0;
    // The scan stays right of the outline's pixel at x 12 only from the next column on. One red
    // pixel proves the mark, while the grey must exceed 10 pixels so that a few blended ones do
    // not pass for a fill.
    for (int x = 12; x < 25; ++x)
        for (int y = 13; y < 26; ++y) {
            red = red || Reddish(canvas.At(x, y));
            grey += Grey5(canvas.At(x, y)) ? 1 : 0;
        }
    EXPECT_TRUE(red);
    EXPECT_GT(grey, 10);
    EXPECT_EQ((OffscreenCanvas::Pixel{255, 255, 255, 255}), canvas.At(48, 20));
    EXPECT_TRUE(Dark(canvas.At(42, 20))) << canvas.At(42, 20);
    // A line across the box at the height of 18 meets no red, so the unchecked box has no mark
    // there.
    for (int x = 43; x < 54; ++x) EXPECT_FALSE(Reddish(canvas.At(x, 18))) << x;
}

// Size 6 is too small and 12 is large enough, in line with the empty checkbox rectangle that a
// text size of 6 gives. The probe at (6, 8) lies inside the box, which is painted even when
// unchecked.
TEST_F(OutlineDrawingPolicyTest, CheckboxesAreDrawnOnlyWhenOnAndLargeEnough) {
    for (double size : {6.0, 12.0}) {
        for (bool on : {false, true}) {
            OffscreenCanvas fresh(100, 40);
            auto record = Row(Make("a"), size);
            policy.UseCheckbox(on);
            policy.SetDC(fresh.dc());
            policy.DrawCheckbox(record.get(), SRect(0, 0, 100, 20), false);
            EXPECT_EQ(on && size > 6, fresh.Painted(6, 8)) << size << " " << on;
        }
    }
}

// An untitled separator is a bare line through the middle of the row, at y 10 of 20, and ignores
// its background color. A title adds a box whose top edge shows at y 1. The box is filled when the
// background is a real color and left unfilled when it is "automatic".
TEST_F(OutlineDrawingPolicyTest, SeparatorsDrawALineOrATitledBox) {
    struct Case {
        char const* name;
        char const* background;
        bool line, boxPainted;
    } const cases[] = {
        {"", "#00FF00", true, false},
        {"Part two", "#00FF00", true, true},
        {"Part two", "automatic", true, false},
    };
    for (auto const& c : cases) {
        OffscreenCanvas fresh(420, 40);
        Node* note = Make(c.name);
        note->SetBoolean("Separator", true);
        note->Set("Color", "#0000FF");
        note->Set("OutlineBackgroundColor", c.background);
        auto record = Row(note);
        policy.SetDC(fresh.dc());
        policy.DrawSeparator(record.get(), SRect(0, 0, 400, 20), false);
        SCOPED_TRACE(c.name + std::string(" ") + c.background);
        EXPECT_TRUE(fresh.Painted(20, 10));
        EXPECT_FALSE(fresh.Painted(20, 4));
        // Compared with the color itself, since paint of another color there would say nothing
        // about the fill.
        EXPECT_EQ(c.boxPainted, fresh.At(200, 6) == test::kGreen);
        bool const titled = *c.name != 0;
        EXPECT_EQ(titled, fresh.Painted(200, 1));
    }
}

// Part 15 draws at the top of the title, parts 16 and 17 draw 20 below it, and 17 starts further
// in. The line covers y and y + 1 and is gone by y + 3.
TEST_F(OutlineDrawingPolicyTest, DropPartsDrawAlongTheTitle) {
    struct Case {
        int part;
        int y;
        int firstX;
    } const cases[] = {{15, 0, 100}, {16, 20, 100}, {17, 20, 132}};
    for (auto const& c : cases) {
        OffscreenCanvas fresh(420, 40);
        auto record = Row(Make("a"));
        record->SetHighlightedPart(c.part);
        SRect const rect(0, 10, 400, 30);
        SRect const title = policy.TitleRect(record.get(), rect);
        policy.SetDC(fresh.dc());
        policy.DrawHighlight(record.get(), rect);
        // The y of a case merely picks the edge: 0 stands for the title's top, anything else for
        // 20 below it, which is the height of the row.
        int const y = static_cast<int>(title.Top()) + (c.y == 0 ? 0 : 20);
        int const left = static_cast<int>(title.Left());
        SCOPED_TRACE(c.part);
        EXPECT_TRUE(fresh.Painted(left + 34, y));
        EXPECT_TRUE(fresh.Painted(left + 34, y + 1));
        EXPECT_FALSE(fresh.Painted(left + 34, y + 3));
        EXPECT_EQ(c.part != 17, fresh.Painted(left + 10, y));
    }
}

// An adornment inside a note is no row, so it does not earn a triangle, and neither does an alias
// of a container that has one.
TEST_F(OutlineDrawingPolicyTest, OnlyContainersWithRowsShowADisclosureTriangle) {
    Node* container = Make("container");
    Make("child", container);
    Node* decorated = Make("decorated");
    NodeMaker(document.get()).MakeAdornment("adornment", decorated, nullptr);
    Node* alias = NodeMaker(document.get()).MakeAlias(container);
    for (auto [note, shown] : {std::pair{container, true}, {decorated, false}, {alias, false}}) {
        OffscreenCanvas fresh(420, 40);
        auto record = Row(note);
        policy.SetDC(fresh.dc());
        policy.DrawExpandWidget(record.get(), SRect(0, 0, 400, 20), true, false);
        bool painted = false;
        // With checkboxes off the widget spans 0 to 16 across and 2 to 18 down, so the scan covers
        // exactly that area.
        for (int x = 0; x < 16; ++x)
            for (int y = 2; y < 18; ++y) painted = painted || fresh.Painted(x, y);
        EXPECT_EQ(shown, painted) << NodeFacade(note).Name();
    }
}

// A number as the format gives the count of decimals: "2" shows 3 as "3.00". A format that is no
// number falls back to one decimal, so "x" rounds 3.14159 to "3.1". Grouping and decimal signs
// come from the locale.
TEST_F(OutlineDrawingPolicyTest, ACellShowsItsValueByTheColumnsFormat) {
    struct Case {
        double value;
        char const* format;
        char const* shown;
    } const cases[] = {{3, "2", "3.00"}, {3, "0", "3"}, {3.14159, "x", "3.1"}, {1234.5, "1", "1,234.5"}};
    // ICU's default locale belongs to the whole process, so it is saved here and put back once the
    // numbers are checked.
    icu::Locale const before = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    for (auto const& c : cases) EXPECT_EQ(c.shown, ColumnView::FormatNumeric(c.value, c.format)) << c.format;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    EXPECT_EQ("1.234,50", ColumnView::FormatNumeric(1234.5, "2"));
    icu::Locale::setDefault(before, status);

    // Both sides format the same moment, so the clock cannot move between them. A format of "2",
    // which suits a number, is taken as "l" for a date.
    STime const date = STime::Now();
    EXPECT_EQ(date.AsExportString("l"), ColumnView::FormatDate(date, "2"));
    EXPECT_EQ(date.AsExportString("y"), ColumnView::FormatDate(date, "y"));
}

// One cell is refilled for several attributes, so each ForNode must undo what the last one showed.
// DoClick answers whether editing begins: true for the number, false for the boolean, whose value
// it flips on the note instead. A separator hides its cells even in a number column.
TEST_F(OutlineDrawingPolicyTest, CellsFillByTypeAndABooleanFlipsWithoutEditing) {
    Node* note = Make("a");
    note->SetDouble("Width", 3);
    note->Set("Color", "#FF0000");
    auto record = Row(note);
    ColumnView cell(SRect(0, 0, 90, 14));
    cell.ForNode(record.get(), PColor::Black(), "Width", "0");
    EXPECT_TRUE(cell.Shown());
    EXPECT_EQ("3", cell.Text());
    EXPECT_TRUE(cell.DoClick());

    cell.ForNode(record.get(), PColor::Black(), "Color", "2");
    EXPECT_FALSE(cell.Shown());

    cell.ForNode(record.get(), PColor::Black(), "Checked", "2");
    EXPECT_FALSE(cell.Shown());
    EXPECT_FALSE(cell.DoClick());
    EXPECT_TRUE(record->GetBoolean("Checked"));
    EXPECT_FALSE(cell.DoClick());
    EXPECT_FALSE(record->GetBoolean("Checked"));

    Node* separator = Make("");
    separator->SetBoolean("Separator", true);
    ColumnView hidden(SRect(0, 0, 90, 14));
    hidden.ForNode(Row(separator).get(), PColor::Black(), "Width", "2");
    EXPECT_FALSE(hidden.Shown());
}

// Color spans 200 to 300 in the row and Width 300 to 400. The color has no field, so the policy
// paints its text itself, at least 8 in from the column's edge.
TEST_F(OutlineDrawingPolicyTest, ColumnsWithoutAFieldDrawTheirShortTextInset) {
    policy.UseColumnLayout(std::make_unique<ColumnLayout>("_(200);Color(100;2);Width(100;2)"));
    policy.WillDraw(SRect(0, 0, 420, 60));
    Node* note = Make("a");
    note->Set("Color", "#000000");
    note->SetDouble("Width", 12345);
    auto record = Row(note);
    record->SetFrame(SRect(10, 0, 410, 20));
    policy.SetDC(canvas.dc());
    policy.DrawColumns(record.get(), SRect(0, 0, 400, 20), false);
    // The range leaves out its end, so 200 to 208 and 208 to 300 share no pixel.
    auto paintedIn = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 20; ++y)
                if (canvas.Painted(x, y)) return true;
        return false;
    };
    EXPECT_FALSE(paintedIn(200, 208));
    EXPECT_TRUE(paintedIn(208, 300));
    // A number is its field's to show.
    EXPECT_FALSE(paintedIn(300, 400));
}

// A field that remembers when it took the keys.
class RecordingField : public ColumnField {
public:
    // The log is borrowed and shared by several fields, so it must outlive them. The order of its
    // entries is the order in which the fields took the keys.
    explicit RecordingField(std::vector<std::string>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void SetFrame(SRect const&) override {}
    void SetShown(bool) override {}
    std::string Text() const override { return {}; }
    void SetText(std::string const&) override {}
    void SetTextColor(PColor const&) override {}
    void SetFont(SFont const&) override {}
    void SetEditable(bool) override {}
    void Begin() override { log_->push_back(name_); }
    void Removed() override {}
    void SetCell(ColumnView*) override {}

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Only forward links are set, in a ring from a to b to c and back, yet Backtab follows them too.
// Tab from a passes the hidden b and reaches c; Backtab from c passes b and reaches a. The log is
// declared before the cells, which own the fields that write to it.
TEST_F(OutlineDrawingPolicyTest, TabAndBacktabPassOverHiddenCells) {
    std::vector<std::string> log;
    ColumnView a(SRect(), std::make_unique<RecordingField>(&log, "a"));
    ColumnView b(SRect(), std::make_unique<RecordingField>(&log, "b"));
    ColumnView c(SRect(), std::make_unique<RecordingField>(&log, "c"));
    a.SetNextKeyView(&b);
    b.SetNextKeyView(&c);
    c.SetNextKeyView(&a);
    Node* separator = Make("");
    separator->SetBoolean("Separator", true);
    // A separator's record hides b. The other two were given no note and still count as shown.
    b.ForNode(Row(separator).get(), PColor::Black(), "Width", "2");
    a.InsertTab();
    c.InsertBacktab();
    EXPECT_EQ((std::vector<std::string>{"c", "a"}), log);
}

}  // namespace
}  // namespace weft

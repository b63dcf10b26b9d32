/*
 * Sends mouse events to a column header bar and checks the column text they produce and the
 * editors they open. Show loads a column string into the view state, updates the bar and frames
 * the columns; Click and Drag then play whole gestures. The bar reaches the state through
 * FakeOutline, while its shell callbacks record heights and editors in the fixture. Columns need
 * their frame before a gesture, because the widths depend on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/attributes/Props.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/ViewState.h"
#include "views/outline/ColumnEditor.h"
#include "views/outline/ColumnHeaderView.h"
#include "views/outline/OutlinePolicies.h"

namespace weft {
namespace {

// An outline tab's state behind a header bar; the commands it is sent are logged.
class FakeOutline : public KlxColumnable {
public:
    // The policies come from the view state, so the bar and the test's checks look at the same
    // column layout. Both pointers are borrowed and must be set before the first call.
    DrawingPolicy* drawingPolicy() const override { return state->drawingPolicy(); }
    LayoutPolicy* layoutPolicy() const override { return state->layoutPolicy(); }
    Hypertext* hypertext() const override { return document; }
    void updateColumnLayout() override { state->updateColumnLayout(); }
    // Logged without changing the state, so a test that wants the columns hidden calls
    // setShowColumns itself.
    void toggleUseColumns() override { log.push_back("toggleUseColumns"); }
    void setColumnString(std::string const& text) override {
        if (text != state->columnString()) state->setColumnString(text);
    }

    ViewState* state = nullptr;
    Hypertext* document = nullptr;
    std::vector<std::string> log;
};

class ColumnHeaderTest : public test::DrawingNotes {
protected:
    // The outline policies must be installed before Show calls beOutline. The shell callbacks
    // capture this and write into the vectors, which are declared after header but are ready by
    // the time this body runs.
    ColumnHeaderTest() {
        InstallOutlinePolicies();
        outline.document = document.get();
        outline.state = &state;
        header.setBounds(SRect(0, 0, 800, 24));
        header.setShell({[] {}, [this](double height) { heights.push_back(height); },
                         [this](std::shared_ptr<ColumnEditor> editor, SRect const& beneath) {
                             editors.push_back(std::move(editor));
                             beneaths.push_back(beneath);
                         }});
    }
    // The policy maker is installed through a static call, so it would outlast this fixture. An
    // empty one takes its place.
    ~ColumnHeaderTest() override { ViewState::InstallPolicyMaker(ViewState::kOutline, {}); }

    void Show(std::string const& columns) {
        state.setShowColumns(true);
        state.setColumnString(columns);
        state.beOutline();
        header.updateForViewState(&state);
        Frame();
    }
    // The drawing pass gives the columns their frame.
    void Frame() { state.drawingPolicy()->Columns()->SetFrame(SRect(0, 0, 800, 600)); }
    void Click(double x, int clicks = 1) {
        header.mouseDown(SPoint(x, 12), clicks, false);
        header.mouseUp(SPoint(x, 12), clicks, false);
    }
    // Frames the columns after each step, as a drawing pass would between two real events, since a
    // step can change the columns. The steps must not be empty: the release happens at the last of
    // them.
    void Drag(double from, std::vector<double> const& steps) {
        header.mouseDown(SPoint(from, 12), 1, false);
        for (double x : steps) {
            header.mouseDragged(SPoint(x, 12));
            Frame();
        }
        header.mouseUp(SPoint(steps.back(), 12), 1, false);
    }

    ViewState state;
    FakeOutline outline;
    ColumnHeaderView header{&outline};
    std::vector<double> heights;
    std::vector<std::shared_ptr<ColumnEditor>> editors;
    std::vector<SRect> beneaths;
};

TEST_F(ColumnHeaderTest, TheBarOpensWithColumnsAndItsCloseBoxTurnsThemOff) {
    Show("_(200);Width(100;2)");
    state.setShowColumns(false);
    header.updateForViewState(&state);
    // Show reported the first height, 24, and hiding the columns reported 0. The close box at x 12
    // still answers with no columns left.
    EXPECT_EQ((std::vector<double>{24, 0}), heights);
    EXPECT_EQ(0, header.columnCount());
    Click(12);
    EXPECT_EQ((std::vector<std::string>{"toggleUseColumns"}), outline.log);
}

TEST_F(ColumnHeaderTest, ADividerDragResizesButNeverBelowFiftyAndAStillPressIsAClick) {
    Show("_(200);A(100;2);B(100;2)");
    // Columns start 12 points in, so column 2 ends at 12 + 200 + 100 + 100 = 412, and its divider
    // reaches 4 points to either side. Dragging from 410 to 380 takes the width from 100 to 70;
    // going on to 330 would leave 20, so it stops at 50.
    EXPECT_EQ(SRect(408, 0, 416, 24), header.columnDividerRect(2));
    Drag(410, {380, 330});
    EXPECT_EQ("_(200);A(100;2);B(50;2);", state.columnString());
    EXPECT_EQ(50, state.drawingPolicy()->Columns()->GetWidth(2));
    EXPECT_EQ(2, state.layoutPolicy()->ColumnCount());
    EXPECT_TRUE(editors.empty());

    // On column 1's divider, still inside its title; then on column 2's title.
    Click(310);
    Click(350);
    ASSERT_EQ(2u, editors.size());
    EXPECT_EQ(1, editors[0]->which);
    EXPECT_EQ(2, editors[1]->which);
}

TEST_F(ColumnHeaderTest, DraggingATitleSwapsWithEachColumnItReachesButNeverTheNameColumn) {
    struct Case {
        double from;
        std::vector<double> steps;
        char const* written;
    } const cases[] = {
        {450, {350, 250}, "_(200);C(100;2);A(100;2);B(100;2);"},
        {450, {250}, "_(200);C(100;2);B(100;2);A(100;2);"},
        {250, {100, 50}, "_(200);A(100;2);B(100;2);C(100;2);"},
        {100, {250, 450}, "_(200);A(100;2);B(100;2);C(100;2);"},
    };
    // A, B and C start at 212, 312 and 412. Dragging C through 350 swaps it with B, then at 250
    // with A, giving C, A, B. Jumping straight to 250 makes one swap with A, giving C, B, A. The
    // last two cases move nothing: one is released over the name column and opens no editor, the
    // other over C.
    for (auto const& c : cases) {
        Show("_(200);A(100;2);B(100;2);C(100;2)");
        Drag(c.from, c.steps);
        EXPECT_EQ(c.written, state.drawingPolicy()->Columns()->ColumnString()) << c.from;
    }
    // A drag that moved nothing is a click: the editor of the column under the pointer.
    ASSERT_EQ(1u, editors.size());
    EXPECT_EQ(3, editors[0]->which);
}

TEST_F(ColumnHeaderTest, TheAddBoxAppendsAnAttributeColumnUnlessTheReleaseIsOutside) {
    Show("_(200);A(100;2)");
    header.mouseDown(SPoint(30, 12), 1, false);
    header.mouseDragged(SPoint(100, 12));
    header.mouseUp(SPoint(100, 12), 1, false);
    // Still the text that Show set, without a closing semicolon, so nothing was written back.
    EXPECT_EQ("_(200);A(100;2)", state.columnString());
    Click(30);
    EXPECT_EQ("_(200);A(100;2);Attribute(100;);", state.columnString());
    EXPECT_TRUE(editors.empty());
}

TEST_F(ColumnHeaderTest, AClickOpensTheEditorBelowTheTitleAndADoubleClickNone) {
    Show("_(200);Width(100;2);Created(120;y)");
    Click(260, 2);
    Click(100);
    EXPECT_TRUE(editors.empty());
    Click(260);
    Click(350);
    ASSERT_EQ(2u, editors.size());
    // The title's left edge is the 12 point inset plus the name column's 200, and its right edge
    // is one column width of 100 further on.
    EXPECT_EQ(SRect(212, 5, 312, 24), beneaths[0]);
    EXPECT_EQ("Width", editors[0]->attribute);
    EXPECT_EQ(100, editors[0]->width);
    EXPECT_EQ("Decimals", editors[0]->FormatLabel());
    EXPECT_EQ("Created", editors[1]->attribute);
    EXPECT_EQ("y", editors[1]->format);
    EXPECT_EQ("Format", editors[1]->FormatLabel());
}

TEST_F(ColumnHeaderTest, TheEditorReportsWhenItClosesUnlessEscaped) {
    struct Case {
        bool escape;
        bool deleteButton;
        char const* attribute;
        char const* width;
        char const* written;
    } const cases[] = {
        {true, false, "Height", "120", "_(200);Width(100;2);"},
        {false, false, "Height", "120", "_(200);Height(120;0);"},
        {false, false, "Height", "abc", "_(200);Height(50;0);"},
        // Without attribute columns the name column spans the frame.
        {false, false, "", "120", "_(800);"},
        {false, true, "Height", "120", "_(800);"},
    };
    // The layout's own text is compared, because the name column's 800 comes from the frame. A
    // width of "abc" falls to the least width, 50, and not to the default 100. An empty attribute
    // removes the column, and after deleteColumn the closing fields must not bring it back.
    for (auto const& c : cases) {
        Show("_(200);Width(100;2)");
        editors.clear();
        Click(260);
        ASSERT_EQ(1u, editors.size());
        ColumnEditor& editor = *editors[0];
        if (c.escape) editor.cancel();
        if (c.deleteButton) editor.deleteColumn();
        editor.popoverWillClose(c.attribute, c.width, "0");
        EXPECT_EQ(c.written, state.drawingPolicy()->Columns()->ColumnString()) << c.attribute << c.width;
    }
}

TEST_F(ColumnHeaderTest, CompletionPreselectsOnlyASingleMatch) {
    ColumnEditor editor(nullptr, document.get(), 1, "Width", 100, "2");
    // Starts at a value that is neither expected result, so the -1 below must have been written by
    // completions.
    int preselected = 7;
    std::vector<std::string> const several = editor.completions("Name", preselected);
    EXPECT_GT(several.size(), 1u);
    EXPECT_EQ(-1, preselected);
    std::vector<std::string> const one = editor.completions("OutlineTextSiz", preselected);
    EXPECT_EQ((std::vector<std::string>{"OutlineTextSize"}), one);
    EXPECT_EQ(0, preselected);
}

}  // namespace
}  // namespace weft

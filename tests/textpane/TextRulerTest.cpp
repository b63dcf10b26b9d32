#include <cairo.h>
#include <gtest/gtest.h>

#include "foundation/graphics/DC.h"
#include "foundation/richtext/Rtfd.h"
#include "model/nodes/NodeFacade.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/TextRuler.h"

namespace weft {
namespace {

// A pane showing two paragraphs with tab stops at 1 and 2 inches, the caret in the first, and
// a ruler 400 points wide over it.
class TextRulerTest : public test::TextPaneTest {
protected:
    TextRulerTest() {
        ShowNewNote();
        ruler.setWidth(400);
    }
    void ShowNewNote() {
        note = Note("N", "first\nsecond");
        NodeFacade(note).Set("Tabs", "1;1");
        NodeFacade(note).Set("LeftMargin", "1");
        Select({note});
        view->setSelectedRange({0, 2});
    }
    platform::ParagraphStyle Paragraph(std::size_t position) const {
        return view->textStorage().AttributesAt(view->textStorage().ByteOffsetOfUtf16(position)).paragraph;
    }
    // The ruler drawn, and whether the pixel at the point is dark.
    bool DarkAt(double x, double y) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 24);
        {
            QuartzDC dc(surface);
            ruler.draw(dc);
        }
        cairo_surface_flush(surface);
        unsigned char const* row = cairo_image_surface_get_data(surface) +
                                   static_cast<int>(y) * cairo_image_surface_get_stride(surface);
        const int green = row[static_cast<int>(x) * 4 + 1];
        cairo_surface_destroy(surface);
        return green < 0x80;
    }

    Node* note = nullptr;
    TextRuler ruler{view};
};

TEST_F(TextRulerTest, DragsAndPressesChangeTheSelectedParagraphsAndReachTheNote) {
    struct Case {
        const char* name;
        double pressAt;  // points from the text's leading edge
        double pressY;
        double releaseAt;
        double releaseY;
        std::vector<double> stops;
        double head;
        double firstLine;
    };
    const Case cases[] = {
        {"a tab stop moves, snapped to an eighth of an inch", 72, 20, 100, 20, {99, 144}, 0, 0},
        {"a tab stop dragged off the ruler goes", 144, 20, 144, 24 + 11, {72}, 0, 0},
        {"a press beside the scale adds a tab stop", 40, 20, 40, 20, {36, 72, 144}, 0, 0},
        {"the head indent", 0, 22, 36, 22, {72, 144}, 36, 0},
        {"the first-line indent", 0, 15, 18, 15, {72, 144}, 0, 18},
        {"a press on the scale takes nothing", 72, 5, 100, 5, {72, 144}, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ShowNewNote();
        ruler.mouseDown(ruler.xOf(c.pressAt), c.pressY);
        ruler.mouseDragged(ruler.xOf(c.releaseAt), c.releaseY);
        ruler.mouseUp();
        EXPECT_EQ(Paragraph(0).tabStops, c.stops);
        EXPECT_EQ(Paragraph(0).headIndent, c.head);
        EXPECT_EQ(Paragraph(0).firstLineIndent, c.firstLine);
        EXPECT_EQ(view->typingAttributes().paragraph.tabStops, c.stops);
        // The second paragraph lies outside the selection.
        EXPECT_EQ(Paragraph(8).tabStops, (std::vector<double>{72, 144}));
        EXPECT_EQ(Paragraph(8).headIndent, 0);
        // A change is written back to the note.
        const bool changed = c.stops != std::vector<double>{72, 144} || c.head != 0 || c.firstLine != 0;
        if (changed) {
            EXPECT_TRUE(Eventually([&] {
                auto stored = platform::ReadRtfd(NodeText(note).GetRTFD());
                return stored && stored->AttributesAt(0).paragraph == Paragraph(0);
            }));
        }
    }
}

TEST_F(TextRulerTest, AReleaseWhereThePressWasChangesNothing) {
    const platform::AttributedString before = view->textStorage();
    ruler.mouseDown(ruler.xOf(72), 20);
    ruler.mouseUp();
    EXPECT_EQ(view->textStorage(), before);
    EXPECT_FALSE(pane->listener()->needsToInscribe());
}

TEST_F(TextRulerTest, TheRulerShowsTheParagraphAtTheSelectionAndTheDragUnderWay) {
    view->indentSelectedNotes();
    view->setSelectedRange({8, 0});
    EXPECT_EQ(ruler.shown().headIndent, 0);
    view->setSelectedRange({2, 0});
    EXPECT_EQ(ruler.shown().headIndent, 36);
    // A loaded note shows its first paragraph's settings with the caret at the start.
    NodeText(note).SetRTFD(platform::WriteRtfd(view->textStorage()));
    pane->willChangeSelection();
    Select({note});
    EXPECT_EQ(ruler.shown().headIndent, 36);

    view->setSelectedRange({8, 0});
    EXPECT_TRUE(DarkAt(ruler.xOf(72), 20));
    EXPECT_FALSE(DarkAt(ruler.xOf(50), 20));
    EXPECT_TRUE(DarkAt(ruler.xOf(0), 14));  // the first-line indent
    // The scale: a tick at each inch reaches higher than one at an eighth.
    EXPECT_TRUE(DarkAt(ruler.xOf(72), 8));
    EXPECT_FALSE(DarkAt(ruler.xOf(9), 8));
    EXPECT_TRUE(DarkAt(ruler.xOf(9), 12));
    ruler.mouseDown(ruler.xOf(72), 20);
    ruler.mouseDragged(ruler.xOf(108), 20);
    EXPECT_TRUE(DarkAt(ruler.xOf(108), 20));
    EXPECT_FALSE(DarkAt(ruler.xOf(72), 20));
    EXPECT_TRUE(ruler.dragging());
}

}  // namespace
}  // namespace weft

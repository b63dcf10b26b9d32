/*
 * Checks how whole notes, containers, agents and adornments are laid out and drawn on the map. A
 * test places a note at a body rectangle, which gives it a record in the layout, and then either
 * draws that record through the map's drawing policy and probes the canvas, or asks a scribe for
 * its rectangles and heights. Policy, layout and default canvas are shared by the steps of a test,
 * so a drawing goes to whichever canvas the policy was last given. The second fixture adds a
 * container whose children are drawn inside it, moved down by the height of its title bar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "foundation/graphics/SFont.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeMaker.h"
#include "tests/foundation/graphics/CanvasProbes.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/drawing/AdornmentScribe.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/MapScribe.h"
#include "views/map/drawing/NoteScribes.h"
#include "views/map/drawing/TextScribe.h"
#include "views/map/drawing/TitleScribe.h"

namespace weft {
namespace {

using test::OffscreenCanvas;

// Notes drawn by the map's drawing policy into a canvas, each at a body rectangle of its own.
class Scribes : public test::DrawingNotes {
protected:
    // Drawing goes to the shared canvas until a test calls SetDC with one of its own. Once such a
    // canvas is destroyed, SetDC must be called again before the next drawing. The canvas is
    // declared before the policy, so it is built first and destroyed after it.
    Scribes() : canvas(200, 200) { policy.SetDC(canvas.dc()); }

    // The note's record in the layout, its frame and drawing rectangle the body.
    LayoutInfo* Place(Node* note, SRect const& body) {
        LayoutInfo* record = layout.CreateFor(note);
        record->SetFrame(body);
        record->SetDrawingRect(body);
        return record;
    }
    void Draw(LayoutInfo* record, bool selected = false) {
        policy.Draw(record, record->DrawingRect(), layout, selected, true);
    }
    // The result is null for a note that has no scribe, such as a separator, so it can be used
    // unchecked just for the other kinds.
    std::unique_ptr<MapScribe> ScribeFor(LayoutInfo* record) {
        return MapScribe::Create(&policy, record, layout);
    }

    OffscreenCanvas canvas;
    MapDrawingPolicy policy;
    LayoutMap layout;
};

TEST_F(Scribes, EachKindOfNoteGetsItsOwnScribeAndASeparatorNone) {
    NodeMaker maker(document.get());
    Node* item = Make("Item");
    Node* container = Make("Container");
    Make("Child", container);
    Node* agent = maker.MakeAgent("Agent", document->Root(), nullptr);
    Node* adornment = maker.MakeAdornment("Adornment", document->Root(), nullptr);
    Node* separator = Make("Separator");
    separator->SetBoolean("Separator", true);
    SRect const body(10, 10, 110, 60);
    // The scribe is a temporary that lives to the end of the statement, long enough for the cast.
    // A null scribe stays null through the cast, so a missing scribe fails the check instead of
    // crashing.
    EXPECT_NE(dynamic_cast<ItemScribe*>(ScribeFor(Place(item, body)).get()), nullptr);
    EXPECT_NE(dynamic_cast<ContainerScribe*>(ScribeFor(Place(container, body)).get()), nullptr);
    EXPECT_NE(dynamic_cast<AgentScribe*>(ScribeFor(Place(agent, body)).get()), nullptr);
    EXPECT_NE(dynamic_cast<AdornmentScribe*>(ScribeFor(Place(adornment, body)).get()), nullptr);
    EXPECT_EQ(ScribeFor(Place(separator, body)), nullptr);
    // The policy has to cope with the missing scribe and leave the canvas untouched.
    Draw(layout.Get(separator));
    EXPECT_FALSE(test::AnyDiffer(canvas, 0, 0, 200, 200, test::kClear));
}

TEST_F(Scribes, ATransparentNoteIsItsBorderOnlyYetKeepsItsBadgeAndControls) {
    Node* note = Make("Note");
    note->Set("Color", "transparent");
    note->Set("BorderColor", "#ff0000");
    note->Set("BorderBevel", "plain");
    note->SetDouble("Border", 4);
    note->Set("Badge", "ab");
    LayoutInfo* record = Place(note, SRect(40, 40, 140, 100));
    Draw(record, true);
    EXPECT_EQ(canvas.At(90, 70), test::kClear);                            // no body
    EXPECT_EQ(canvas.At(40, 70), test::kRed);                              // the border
    EXPECT_TRUE(test::AnyDiffer(canvas, 100, 42, 138, 60, test::kClear));  // the badge's text
    EXPECT_TRUE(canvas.Painted(33, 33));                                   // a resize handle

    note->Set("BorderColor", "automatic");
    // A fresh canvas, because the red border and the handles of the first drawing would still be
    // on the old one.
    OffscreenCanvas again(200, 200);
    policy.SetDC(again.dc());
    Draw(record, false);
    EXPECT_EQ(again.At(40, 70), test::kClear);
    EXPECT_TRUE(test::AnyDiffer(again, 100, 42, 138, 60, test::kClear));
}

TEST_F(Scribes, AnAgentsTitleBarIsAtTheBottomWithItsBadgeAtTheRightEnd) {
    Node* agent = NodeMaker(document.get()).MakeAgent("Agent", document->Root(), nullptr);
    agent->SetDouble("Height", 4);
    LayoutInfo* record = Place(agent, SRect(0, 0, 160, 128));
    auto scribe = ScribeFor(record);
    SRect const bar = scribe->TitleBarRect();
    EXPECT_EQ(bar.Bottom(), 128);
    // 128 pixels for a Height of 4 is 32 to the unit. The bar must reach 16 here, since the badge
    // at its right end is 16 wide.
    EXPECT_GE(bar.Height(), 16);
    // Body and title bar meet without a gap or an overlap.
    EXPECT_EQ(scribe->BodyRect().Bottom(), bar.Top());
    SRect const badge = scribe->BadgeRect();
    EXPECT_EQ(badge.Right(), bar.Right());
    EXPECT_EQ(badge.Top(), bar.Top());
    EXPECT_EQ(badge.Width(), 16);

    // A note 0.3 high has a title bar of at most 0.3 × 32 pixels: no badge.
    agent->SetDouble("Height", 0.3);
    LayoutInfo* small = Place(agent, SRect(0, 0, 160, 24));
    small->SetFrame(SRect(0, 0, 160, 24));
    auto smallScribe = ScribeFor(small);
    EXPECT_LT(smallScribe->TitleBarRect().Height(), 16);
    EXPECT_TRUE(smallScribe->BadgeRect().IsEmpty());
}

TEST_F(Scribes, ATitleHeightOfZeroGivesTheTextSizePlusEightButAtLeastAQuarterOfTheBody) {
    Node* container = Make("Container");
    Make("Child", container);
    container->SetDouble("TitleHeight", 0);
    container->SetDouble("Height", 10);
    // Asked of the note and the policy rather than written as a number, so the expected height
    // follows the font in use.
    double const textSize = NodeLook(container).MapTextSize(policy.TextSize());
    struct Case {
        double height, expected;
    } const cases[] = {{40, textSize + 8}, {400, 100}};
    // The larger of the text size plus 8 and a quarter of the body wins. A body of 40 has a
    // quarter of 10, so the text decides; one of 400 has a quarter of 100, and that decides.
    for (Case const& c : cases) {
        LayoutInfo* record = Place(container, SRect(0, 0, 200, c.height));
        EXPECT_DOUBLE_EQ(ScribeFor(record)->TitleBarHeight(), c.expected) << c.height;
    }
}

TEST_F(Scribes, AOneCharacterBadgeOnADarkNoteIsDrawnForADarkBackground) {
    // Luma 0.3: the badge text is white for one character, black for two.
    struct Case {
        std::string badge;
        bool white;
    } const cases[] = {{"x", true}, {"xy", false}};
    for (Case const& c : cases) {
        Node* note = Make("Note " + c.badge);
        // 0x4d is 77 of 255, between the two limits tested below, 0x30 (48) and 0x80 (128). The
        // plain body therefore counts as neither dark nor bright, and it takes the badge's text to
        // cross either limit.
        note->Set("Color", "#4d4d4d");
        note->Set("BorderBevel", "none");
        note->Set("Badge", c.badge);
        OffscreenCanvas dark(200, 200);
        policy.SetDC(dark.dc());
        Draw(Place(note, SRect(20, 20, 180, 120)));
        int brightest = 0, darkest = 255;
        // The top right corner of the body, where the badge is drawn. Body, black and white are
        // all grey, so one channel is enough.
        for (int y = 21; y < 37; ++y)
            for (int x = 163; x < 180; ++x) {
                brightest = std::max(brightest, dark.At(x, y).green);
                darkest = std::min(darkest, dark.At(x, y).green);
            }
        EXPECT_EQ(brightest > 0x80, c.white) << c.badge;
        EXPECT_EQ(darkest < 0x30, !c.white) << c.badge;
    }
}

TEST_F(Scribes, ARaisedBevelFadesFromTheOuterEdgeInward) {
    Node* note = Make("Note");
    note->Set("Color", "#ffffff");
    note->Set("BorderColor", "#0000ff");
    note->Set("BorderBevel", "raised");
    note->SetDouble("Border", 3);
    // Drawing for the screen adds a shine to raised notes, which the rings drawn by hand below do
    // not have.
    canvas.dc()->SetDrawingToScreen(false);
    Draw(Place(note, SRect(20, 20, 120, 80)));
    // The same three rings drawn by hand: amounts 1.0, 0.75 and 0.5.
    OffscreenCanvas expected(200, 200);
    policy.SetDC(expected.dc());
    expected.dc()->SetDrawingToScreen(false);
    // The first canvas already holds the raised version, so the same note can now be drawn without
    // its bevel as the ground for the rings.
    note->Set("BorderBevel", "none");
    Draw(layout.Get(note));
    expected.dc()->PenSize(3);
    // A Border of 3 makes three rings one pixel apart: from 20 to 120 across, then 21 to 119, then
    // 22 to 118. The strongest is the outermost.
    SRect ring(20, 20, 120, 80);
    for (double amount : {1.0, 0.75, 0.5}) {
        ring.Bevel(expected.dc(), PColor("#0000ff"), amount);
        ring.Inset(1, 1);
    }
    EXPECT_TRUE(test::SameAs(canvas, expected));
}

TEST_F(Scribes, ShineBandsAreAThirdOfTheHeightAtMostEightAndOnlyOnTheScreen) {
    Node* note = Make("Note");
    note->Set("Color", "#808080");
    note->Set("BorderBevel", "raised");
    note->SetDouble("Border", 0);
    // The rows (at the middle column) where the shine changes the plain body.
    auto shineRows = [&](double height, bool screen) {
        // The two canvases differ in the screen flag alone and show the same record, so body and
        // title cancel out and a differing row is due to the shine. Rows are counted from the top
        // of the body.
        OffscreenCanvas plain(200, 200), shiny(200, 200);
        plain.dc()->SetDrawingToScreen(false);
        shiny.dc()->SetDrawingToScreen(screen);
        LayoutInfo* record = Place(note, SRect(20, 20, 180, 20 + height));
        policy.SetDC(plain.dc());
        Draw(record);
        policy.SetDC(shiny.dc());
        Draw(record);
        std::set<int> rows;
        for (int y = 20; y < 20 + height; ++y)
            if (plain.At(100, y) != shiny.At(100, y)) rows.insert(y - 20);
        return rows;
    };
    // A third of 12 is 4, so the bands cover rows 0 to 3 and 8 to 11.
    EXPECT_EQ(shineRows(12, true), (std::set<int>{0, 1, 2, 3, 8, 9, 10, 11}));
    std::set<int> const tall = shineRows(40, true);
    EXPECT_EQ(*tall.rbegin(), 39);
    // A third of 40 would be over 13, so the limit of 8 applies: the bands cover rows 0 to 7 and
    // 32 to 39, and rows 8 and 31 are the first ones free of them.
    EXPECT_FALSE(tall.count(8) || tall.count(31));
    EXPECT_TRUE(tall.count(5) && tall.count(34));
    EXPECT_TRUE(shineRows(12, false).empty());
}

// Adornments.

// Whether the area holds a pixel of the red grid colour over the white adornment.
bool Red(OffscreenCanvas const& canvas, int left, int top, int right, int bottom) {
    // White, grey and black have equal red and green, so they never count, whatever their
    // brightness. The margin of 40 also passes over a faint tinge at the edge of a line.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (canvas.At(x, y).red > canvas.At(x, y).green + 40) return true;
    return false;
}

class AdornmentGrid : public AdornmentScribe {
public:
    using AdornmentScribe::AdornmentScribe;
    void DrawGridLabel(int row, int column) override {
        // Counts the call for this cell, starting from the 0 that the map gives a new entry, and
        // then lets the base class draw, so the picture stays the same as without the counter.
        labels[{row, column}]++;
        AdornmentScribe::DrawGridLabel(row, column);
    }
    void Draw() override { AdornmentScribe::Draw(); }
    std::map<std::pair<int, int>, int> labels;
};

TEST_F(Scribes, AGridDrawsItsInnerLinesAndEachLabelOnce) {
    Node* adornment = NodeMaker(document.get()).MakeAdornment("Grid", document->Root(), nullptr);
    adornment->Set("Color", "#ffffff");
    adornment->Set("GridColor", "#ff0000");
    adornment->Set("GridOpacity", "100");
    adornment->SetLong("GridRows", 1);
    adornment->SetLong("GridColumns", 3);
    adornment->Set("GridLabels", "a;b;c");
    LayoutInfo* record = Place(adornment, SRect(0, 0, 150, 90));
    AdornmentGrid scribe(&policy, record, record->DrawingRect(), layout, false, false);
    scribe.Draw();
    // Comparing whole maps catches a missing cell, an extra cell and a label drawn twice.
    EXPECT_EQ(scribe.labels, (std::map<std::pair<int, int>, int>{{{0, 0}, 1}, {{0, 1}, 1}, {{0, 2}, 1}}));
    // Three columns in 150 pixels put the inner lines at 50 and 100, and each probe takes the
    // pixel on either side. A single row has no inner line across.
    EXPECT_TRUE(Red(canvas, 49, 40, 51, 41));
    EXPECT_TRUE(Red(canvas, 99, 40, 101, 41));
    EXPECT_FALSE(Red(canvas, 60, 30, 90, 50));
    EXPECT_EQ(scribe.GridLabel(2), "c");
    // An index past the last label gives an empty string rather than an error.
    EXPECT_EQ(scribe.GridLabel(3), "");
}

TEST_F(Scribes, TwoLabelsOnATwoByTwoGridLabelTheTopRowOnly) {
    Node* adornment = NodeMaker(document.get()).MakeAdornment("Grid", document->Root(), nullptr);
    adornment->Set("Color", "#ffffff");
    adornment->Set("GridColor", "#ff0000");
    adornment->Set("GridOpacity", "100");
    adornment->SetLong("GridRows", 2);
    adornment->SetLong("GridColumns", 2);
    adornment->Set("GridLabels", "aaaa;bbbb");
    adornment->SetDouble("GridLabelSize", 20);
    Draw(Place(adornment, SRect(0, 0, 200, 200)));
    // Labels are dealt out row by row, so two of them fill the top row and leave the lower one
    // bare. The areas keep clear of the inner lines at column 100 and row 100, which are red as
    // well, so what they find is text.
    EXPECT_TRUE(Red(canvas, 10, 60, 90, 98));    // top left
    EXPECT_TRUE(Red(canvas, 110, 60, 190, 98));  // top right
    EXPECT_FALSE(Red(canvas, 10, 160, 90, 198));
    EXPECT_FALSE(Red(canvas, 110, 160, 190, 198));
}

TEST_F(Scribes, AnAdornmentUnderFortyWideHasNoBadgeNorSwitches) {
    Node* adornment = NodeMaker(document.get()).MakeAdornment("Narrow", document->Root(), nullptr);
    SRect const body(0, 0, 39, 100);
    LayoutInfo* record = Place(adornment, body);
    // A rectangle of -1 on all sides stands for no badge.
    EXPECT_EQ(policy.BadgeRect(record, body), SRect(-1, -1, -1, -1));
    EXPECT_TRUE(policy.GetLockWidgetRect(record, body).IsEmpty());
    LayoutInfo* wide = Place(adornment, SRect(0, 0, 40, 100));
    // At exactly 40 the badge appears: a square of 32, 2 from the top and 2 from the right edge,
    // so from 40 - 2 - 32 = 6 to 38.
    EXPECT_EQ(policy.BadgeRect(wide, wide->DrawingRect()), SRect(6, 2, 38, 34));
}

// Titles and text.

TEST_F(Scribes, ATitleIsAtLeastItsTextSizeHighAndTallTitlesGainALeading) {
    Node* note = Make("");
    note->SetDouble("NameLeading", 5);
    LayoutInfo* record = Place(note, SRect(0, 0, 300, 200));
    TitleScribe empty(&policy, record, record->DrawingRect());
    // An empty name needs no height, so the text size is the least the title gets, and the leading
    // of 5 is not added.
    EXPECT_DOUBLE_EQ(empty.GetTitleRect().Height(), record->TextSize());

    // Words that wrap to two or three lines in a narrow note.
    note->SetName("several words that wrap");
    LayoutInfo* narrow = Place(note, SRect(0, 0, 90, 200));
    // The name and the width have both changed, so a title kept from before must not be used
    // again.
    narrow->ResetTitleCache();
    TitleScribe title(&policy, narrow, narrow->DrawingRect());
    double const size = narrow->TextSize();
    SRect const area = policy.TitleDrawingRect(narrow, narrow->DrawingRect());
    double const measured =
        SFont(NodeLook(note).NameFont(), float(size)).NeededHeight(note->DisplayName(), area);
    // These bounds make sure that the title really wraps; on a single line the check below would
    // say nothing about tall titles. The leading is added once, not for each line.
    ASSERT_GE(measured, 2 * size);
    ASSERT_LT(measured, 3 * size);
    EXPECT_DOUBLE_EQ(title.GetTitleRect().Height(), measured + 5);
}

TEST_F(Scribes, ANoteWithoutTextCentresItsTitleAndWithTextPutsItAtTheTop) {
    Node* note = Make("Title");
    LayoutInfo* record = Place(note, SRect(0, 0, 200, 160));
    ScribeFor(record)->TitleRect();
    double const centred = TitleScribe(&policy, record, record->DrawingRect()).GetTitleRect().Top();
    note->Set("Text", std::string(200, 'w'));
    double const top = TitleScribe(&policy, record, record->DrawingRect()).GetTitleRect().Top();
    // The body is 160 high, so a centred title of one line starts not far above 80. A difference
    // of 40 is too large to come from rounding.
    EXPECT_GT(centred, top + 40);
}

TEST_F(Scribes, ARectangularNoteShowsItsTextUnderItsTitleAndAnOvalNone) {
    for (std::string shape : {"", "oval"}) {
        Node* note = Make("Title " + shape);
        note->Set("Color", "#ffffff");
        note->Set("BorderBevel", "none");
        note->Set("Shape", shape);
        note->Set("Text", "A body text long enough to be shown on the map under the title.");
        OffscreenCanvas page(200, 200);
        policy.SetDC(page.dc());
        Draw(Place(note, SRect(0, 0, 200, 200)));
        bool dark = false;
        // Looks for a dark pixel of text in the middle of the white body, below the title, and
        // stops at the first. The oval gets the same text and rectangle, so the shape alone makes
        // the difference.
        for (int y = 20; y < 60 && !dark; ++y)
            for (int x = 60; x < 140 && !dark; ++x) dark = page.At(x, y).green < 128;
        EXPECT_EQ(dark, shape.empty()) << shape;
    }
}

TEST_F(Scribes, ShortTextNeedsANoteTwiceAsWideAsTheBodyFont) {
    Node* note = Make("Title");
    double const f = std::floor(LayoutInfo(note).MapBodyFontSize());
    struct Case {
        std::size_t bytes;
        std::string shape;
        bool shown;
    } const cases[] = {{26, "", false}, {27, "", true}, {27, "oval", false}};
    // At a width just under twice the body font, 26 bytes of text are too short to be shown and 27
    // are enough. An oval shows none even with 27.
    for (Case const& c : cases) {
        note->Set("Text", std::string(c.bytes, 'w'));
        note->Set("Shape", c.shape);
        // Narrower than twice the font, and tall.
        LayoutInfo* record = Place(note, SRect(0, 0, 2 * f - 1, 400));
        // The same note is placed again with another text and shape, so nothing kept for the
        // previous case may count.
        record->ResetTitleCache();
        ScribeFor(record)->TitleRect();
        // No method is called on this temporary, so it can matter just through what its
        // constructor does.
        TitleScribe(&policy, record, record->DrawingRect());
        EXPECT_EQ(TextScribe(&policy, record).DrawingText(), c.shown) << c.bytes << c.shape;
    }
}

}  // namespace
}  // namespace weft

namespace weft {
namespace {

// A container drawn with its children inside, one level deep.
class Interiors : public Scribes {
protected:
    // Runs after the base constructor, so the policy already has its canvas. Shadow and bevel are
    // off to keep them out of the probed pixels, and a scroll of 0 keeps the children at their own
    // rectangles, apart from the title bar's offset.
    Interiors() {
        container = Make("Container");
        container->Set("Shadow", "false");
        container->Set("BorderBevel", "none");
        container->SetDouble("MapScrollX", 0);
        container->SetDouble("MapScrollY", 0);
        record = Place(container, SRect(0, 0, 200, 180));
    }
    // A black child whose drawing rectangle lies at the rectangle, before the title bar's offset.
    LayoutInfo* Child(Node* note, SRect const& rect) {
        note->Set("Color", "#000000");
        note->Set("BorderBevel", "none");
        LayoutInfo* child = Place(note, rect);
        child->SetInside(true);
        return child;
    }
    // Makes a new scribe for each call, so the height fits the container as it is at that moment.
    double TitleBar() { return ScribeFor(record)->TitleBarHeight(); }

    Node* container;
    LayoutInfo* record;
};

TEST_F(Interiors, WithoutAShadowChildrenLieBetweenTwoWhiteWashes) {
    Child(Make("Child", container), SRect(20, 20, 120, 80));
    Draw(record);
    // Children are drawn lower than their rectangles by the height of the title bar. Row 70 plus
    // that height is inside the child, which ends at 80 plus the same, and column 110 is left of
    // its right edge at 120. White at 0.15 over black gives 0.15 × 255, about 38.
    int const y = static_cast<int>(70 + TitleBar());
    // Black under one wash of white at 0.15.
    EXPECT_NEAR(canvas.At(110, y).green, 38, 3);
}

TEST_F(Interiors, AContainerNeverDrawsAnAliasOfItselfInside) {
    Node* alias = NodeMaker(document.get()).MakeAlias(container, container, nullptr);
    Child(alias, SRect(20, 20, 120, 80));
    Draw(record);
    int const y = static_cast<int>(70 + TitleBar());
    // A black alias drawn here would come out near 38, as in the test above, so a value over 150
    // means that the container's own light interior is seen.
    EXPECT_GT(canvas.At(110, y).green, 150);
}

TEST_F(Interiors, AContainerInsideAContainerDrawsNoInteriorOfItsOwn) {
    Node* inner = Make("Inner", container);
    // Made before the record, so the inner note already has a child when it is placed.
    Make("Grandchild", inner);
    LayoutInfo* innerRecord = Child(inner, SRect(20, 20, 180, 160));
    // Child has just made the inner note black, so white has to be set after it. The black
    // grandchild would then stand out against it.
    inner->Set("Color", "#ffffff");
    Child(Make("Grandchild", inner), SRect(40, 60, 160, 140));
    Draw(record);
    EXPECT_TRUE(innerRecord->IsContainer());
    // The grandchild would be black here; only the inner container's white body is.
    int const y = static_cast<int>(130 + TitleBar());
    EXPECT_GT(canvas.At(150, y).green, 150);
}

TEST_F(Interiors, AHighlightedChildIsFramedInTheGuideColour) {
    LayoutInfo* child = Child(Make("Child", container), SRect(20, 20, 120, 80));
    child->SetHighlight(true);
    Draw(record);
    // Its own drawing rectangle, not where it is drawn: cyan at its left edge.
    OffscreenCanvas::Pixel const edge = canvas.At(20, 50);
    // Cyan is high in blue and green and low in red. The limits leave room for some blending with
    // what lies beneath the frame.
    EXPECT_GT(edge.blue, 200);
    EXPECT_GT(edge.green, 200);
    EXPECT_LT(edge.red, 60);
}

}  // namespace
}  // namespace weft

/*
 * Tests the find model, which turns a pattern and options into grouped rows, and the cell that
 * presents one row. The fixture copies the view and pattern into the model's options and searches;
 * tests then read the rows, the two result lists or the log. Cells are checked both by their
 * properties and by the pixels they paint on a cairo image.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/graphics/DC.h"
#include "model/nodes/NodeFacade.h"
#include "tests/support/TestSupport.h"
#include "tests/textpane/FindFixture.h"
#include "textpane/FindViewModel.h"
#include "textpane/KlxFindViewCell.h"

namespace weft {
namespace {

class FindViewModelTest : public test::FindTest {
protected:
    // The view is set again for each search, so a test that resets view sees the effect in its
    // next search. Other options keep the values the test gave them.
    FindViewModel& Search(std::string const& pattern) {
        model.findOptions().mapView = view;
        model.findOptions().findString = pattern;
        model.search();
        return model;
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (std::int64_t row = 0; row < model.numberOfRows(); ++row) rows.push_back(model.textForRow(row));
        return rows;
    }

    FindViewModel model;
};

TEST_F(FindViewModelTest, ResultsInTheViewComeFirstUnderTheirHeading) {
    // A new note goes first among its siblings, so each group is made last to first.
    Node* b = Make("cat b", shown);
    // Made after b and so placed before it, which gives the order a, b.
    Node* a = Make("cat a", shown);
    Node* e = Make("cat e", elsewhere);
    Make("cat d", elsewhere);
    Make("cat c", elsewhere);
    Search("cat");
    // Two headings, two results in the view and three others.
    ASSERT_EQ(model.numberOfRows(), 7);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"results in this view", "cat a", "cat b", "other results",
                                                "cat c", "cat d", "cat e"}));
    EXPECT_TRUE(model.isGroupRow(3));
    EXPECT_FALSE(model.isGroupRow(2));
    EXPECT_EQ(model.resultAtRow(1), a);
    EXPECT_EQ(model.resultAtRow(2), b);
    EXPECT_EQ(model.resultAtRow(6), e);
    // Before the first row, the two headings and one past the last row: none of them has a note.
    for (std::int64_t row : {-1, 0, 3, 7}) EXPECT_EQ(model.resultAtRow(row), nullptr) << row;
}

// Each case finds in a fresh document holding a note named "Cat" with the text "a dog".
TEST_F(FindViewModelTest, WhatIsSearchedAndHowDecidesTheMatches) {
    struct Case {
        char const* name;
        std::string pattern;
        bool findName, findText, caseSensitive;
        int results;
    };
    // The pattern "a" occurs in both "Cat" and "a dog", yet the note counts once. An invalid or an
    // empty pattern gives no results instead of an error.
    Case const cases[] = {
        {"name ignoring case", "cat", true, false, false, 1},
        {"name with case", "cat", true, false, true, 0},
        {"text only", "dog", false, true, false, 1},
        {"text not searched", "dog", true, false, false, 0},
        {"name and text match once", "a", true, true, false, 1},
        {"nothing searched", "cat", false, false, false, 0},
        {"invalid pattern", "(", true, true, false, 0},
        {"empty pattern", "", true, true, false, 0},
    };
    Make("Cat", shown, "a dog");
    for (Case const& c : cases) {
        model.findOptions().findName = c.findName;
        model.findOptions().findText = c.findText;
        model.findOptions().caseSensitive = c.caseSensitive;
        Search(c.pattern);
        EXPECT_EQ(model.resultsInView().size() + model.otherResults().size(), c.results) << c.name;
        // Both headings are counted even when their groups are empty.
        EXPECT_EQ(model.numberOfRows(), c.results + 2) << c.name;
    }
}

TEST_F(FindViewModelTest, TheRootIsNeverListedAndNoViewFindsNothing) {
    // The root's name contains the pattern and no other note's does, so a listed root would show
    // up as a result.
    document->Root()->SetName("Shown root");
    Search("root");
    EXPECT_FALSE(model.hasResults());

    Make("x", shown);
    // The note "x" would match, so only the lack of a view can explain the empty result.
    view.reset();
    Search("x");
    EXPECT_FALSE(model.hasResults());
    EXPECT_EQ(model.numberOfRows(), 2);
}

// A pattern that backtracks without end is cut off for that note; the others still match.
TEST_F(FindViewModelTest, AMatchThatRunsOutOfTimeCountsAsNoMatchAndIsLogged) {
    // Has to be alive before the search, as only lines logged during its lifetime are collected.
    test::LogCapture log;
    // The closing "!" rules out a match, but the nested repeats can split forty letters in an
    // exponential number of ways before that is settled. The note without it matches on the first
    // try.
    Make("slow", shown, std::string(40, 'a') + "!");
    Node* fast = Make("fast", shown, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    Search("^(a+)+$");
    EXPECT_EQ(model.resultsInView().size(), 1);
    EXPECT_EQ(model.resultAtRow(1), fast);
    EXPECT_TRUE(log.Contains("Find: the match in \"slow\" ran out of time and was skipped"));
}

TEST_F(FindViewModelTest, AResultCellIsSmallWithItsPathAsToolTipAndAHeadingIsLarge) {
    Node* note = Make("cat", shown);
    // A null node stands for a heading.
    KlxFindViewCell const heading = KlxFindViewCell::forNode(nullptr);
    EXPECT_TRUE(heading.isGroup);
    EXPECT_EQ(heading.fontSize, 16);
    KlxFindViewCell const result = KlxFindViewCell::forNode(note);
    EXPECT_FALSE(result.isGroup);
    EXPECT_EQ(result.fontSize, 11);
    EXPECT_FALSE(result.italic);
    EXPECT_EQ(result.toolTip, NodeFacade(note).GetString("Path"));
}

// The red channel of a pixel of an opaque image.
int RedAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    // The stride is in bytes, so the row is found before the pointer is cast to 32-bit pixels.
    auto const* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // Red lies in bits 16 to 23 of a pixel: 0x00EEBBAA shifted right by 16 gives 0xEE.
    return static_cast<int>((reinterpret_cast<std::uint32_t const*>(row)[x] >> 16) & 0xff);
}

TEST_F(FindViewModelTest, AHeadingIsShadedFromLightGreyAtItsTopToDarkerAtItsBottomAndAResultNot) {
    Node* note = Make("cat", shown);
    for (bool heading : {true, false}) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 40);
        cairo_t* red = cairo_create(surface);
        // A pure red ground tells the cases apart: a heading's grey lowers the red channel, while
        // a result must leave it at 0xFF.
        cairo_set_source_rgb(red, 1, 0, 0);
        cairo_paint(red);
        cairo_destroy(red);
        {
            // The inner block ends the drawing context before any pixel is read.
            QuartzDC dc(surface);
            KlxFindViewCell::forNode(heading ? nullptr : note).draw(&dc, SRect(0, 0, 100, 40));
        }
        if (heading) {
            // Rows 0 and 39 are the first and last of the 40; the tolerance of 2 allows for the
            // gradient's steps there.
            EXPECT_NEAR(RedAt(surface, 50, 0), 0xEE, 2);
            EXPECT_NEAR(RedAt(surface, 50, 39), 0xBB, 2);
            EXPECT_LT(RedAt(surface, 50, 30), RedAt(surface, 50, 10));
        } else {
            EXPECT_EQ(RedAt(surface, 50, 20), 0xFF);
        }
        cairo_surface_destroy(surface);
    }
}

}  // namespace
}  // namespace weft

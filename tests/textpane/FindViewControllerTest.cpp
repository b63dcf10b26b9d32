/*
 * Tests the find controller, which runs a search, fills a pop-over with the results and acts on
 * the chosen row. Each test starts with one match in the view and one outside it, then drives the
 * controller through optionsFor and reads the effects from the fake widgets and the recording
 * view. A second set of widgets and a recording window serve the torn-off copy, which shares the
 * first controller's model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/textpane/FindFixture.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/FindViewController.h"

namespace weft {
namespace {

class FakeFindWidgets : public FindViewWidgets {
public:
    bool popoverIsShown() const override { return shown; }
    void showPopover() override {
        shown = true;
        ++shows;
    }
    void closePopover() override { shown = false; }
    void reloadTable() override { ++reloads; }
    void focusTable() override { ++focuses; }
    void setSearchText(std::string const& text) override { searchText = text; }
    std::vector<std::string> recentSearches() const override { return recents; }
    void setRecentSearches(std::vector<std::string> const& searches) override { recents = searches; }
    void setCaseSensitive(bool on) override { caseOn = on; }
    std::int64_t clickedRow() const override { return clicked; }
    std::int64_t selectedRow() const override { return selected; }

    bool shown = false;
    int shows = 0, reloads = 0, focuses = 0;
    std::string searchText;
    std::vector<std::string> recents;
    bool caseOn = false;
    std::int64_t clicked = -1, selected = -1;
};

class FindViewControllerTest : public test::FindTest {
protected:
    // A search for "cat" gives four rows: 0 is the heading of the view's results, 1 is inView, 2
    // is the heading of the other results and 3 is outside. The row numbers in the tests rest on
    // this.
    FindViewControllerTest() {
        inView = Make("cat in view", shown);
        outside = Make("cat outside", elsewhere);
        options.mapView = view;
        options.findString = "cat";
    }

    FindViewController::DetachedMaker Maker() {
        return [this](FindViewController& detached) {
            // The copy needs widgets of its own, or it would write to those of the pop-over.
            detached.setWidgets(&detachedWidgets);
            auto window = std::make_unique<test::RecordingWindow>();
            // The caller takes ownership of the window; this plain pointer is for looking at it
            // and is good only while the window lives.
            detachedWindow = window.get();
            return window;
        };
    }

    Node* inView = nullptr;
    Node* outside = nullptr;
    KlxFindOptions options;
    FakeFindWidgets widgets;
    FakeFindWidgets detachedWidgets;
    test::RecordingWindow* detachedWindow = nullptr;
    FindViewController controller{&widgets, Maker()};
};

TEST_F(FindViewControllerTest, ThePopoverOpensOnlyWhenSomethingWasFound) {
    view->searches = {"dog", "cat"};
    options.findString = "nothing";
    controller.optionsFor(options);
    EXPECT_EQ(widgets.shows, 0);
    // The recent searches are handed over even when the pop-over stays closed.
    EXPECT_EQ(widgets.recents, (std::vector<std::string>{"dog", "cat"}));

    options.findString = "cat";
    controller.optionsFor(options);
    EXPECT_EQ(widgets.shows, 1);
    EXPECT_EQ(widgets.searchText, "cat");

    // An open pop-over stays and shows the new results, even none.
    options.findString = "nothing";
    controller.optionsFor(options);
    EXPECT_EQ(widgets.shows, 1);
    // The two rows left are the headings, which stay when no note matches.
    EXPECT_EQ(controller.model()->numberOfRows(), 2);
}

TEST_F(FindViewControllerTest, ChoosingARowRevealsItsNoteWithTheFindString) {
    controller.optionsFor(options);
    controller.chooseRow(0);
    // Row 0 is a heading and -1 means no row, so neither may reach the view.
    controller.chooseRow(-1);
    EXPECT_TRUE(view->located.empty());
    controller.chooseRow(1);
    EXPECT_EQ(view->located, std::vector<Node*>{inView});
    EXPECT_EQ(view->findString, "cat");
    // The count covers the search and all three choices, so only the note's row moved the focus to
    // the table.
    EXPECT_EQ(widgets.focuses, 1);
}

// Row 3 is the other note: a double click shows its container first.
TEST_F(FindViewControllerTest, ADoubleClickOutsideTheContainerShowsItsParent) {
    controller.optionsFor(options);
    widgets.clicked = 1;
    controller.locate();
    // Row 1 already lies in the shown container, so the view is not moved.
    EXPECT_TRUE(view->focused.empty());
    widgets.clicked = 3;
    controller.locate();
    EXPECT_EQ(view->focused, std::vector<Node*>{outside});
    EXPECT_EQ(view->located, (std::vector<Node*>{inView, outside}));
    // The fake view changes its container when asked to focus, which is what makes the outside
    // note locatable.
    EXPECT_EQ(view->container, elsewhere);
}

TEST_F(FindViewControllerTest, OnlyANotesRowHasATextWindowItem) {
    controller.optionsFor(options);
    // Row 2 is a heading, so there is no item, and calling the command anyway does nothing.
    widgets.clicked = 2;
    EXPECT_TRUE(controller.menuItems().empty());
    controller.textWindow();
    EXPECT_TRUE(view->textWindows.empty());

    // Without a clicked row the selected one is used, here row 3.
    widgets.clicked = -1;
    widgets.selected = 3;
    EXPECT_EQ(controller.menuItems(), std::vector<std::string>{"Text Window"});
    controller.textWindow();
    EXPECT_EQ(view->textWindows, std::vector<Node*>{outside});
}

TEST_F(FindViewControllerTest, ReturnAndEscapeCloseThePopover) {
    controller.optionsFor(options);
    EXPECT_FALSE(controller.keyDown(U'a'));
    EXPECT_TRUE(widgets.shown);
    for (char32_t key : {U'\r', U'\x1b'}) {
        // The previous key closed the pop-over, so it is opened again by hand for the next one.
        widgets.shown = true;
        EXPECT_TRUE(controller.keyDown(key));
        EXPECT_FALSE(widgets.shown);
    }
}

TEST_F(FindViewControllerTest, ATornOffCopySharesTheResultsAndFollowsChanges) {
    document->Root()->SetName("Doc");
    controller.optionsFor(options);
    ChangeableWindow* window = controller.tearOffController().detachableWindowForPopover();
    ASSERT_EQ(window, detachedWindow);
    EXPECT_EQ(detachedWindow->frame, SRect(0, 0, 300, 300));
    EXPECT_EQ(detachedWindow->title, "Doc: Find");
    EXPECT_EQ(detachedWidgets.searchText, "cat");
    ASSERT_NE(controller.detachedController(), nullptr);
    EXPECT_EQ(controller.detachedController()->model(), controller.model());
    ASSERT_NE(window->changeable(), nullptr);

    Make("another cat", shown);
    // The refresh searches again: the one result in view becomes two, and the shared model shows
    // it to both controllers.
    window->changeable()->RefreshLayout();
    EXPECT_EQ(controller.model()->resultsInView().size(), 2);

    // Deleting a container the view does not show leaves the window open; deleting the shown one
    // closes it.
    window->changeable()->WillDelete(elsewhere);
    EXPECT_FALSE(detachedWindow->closed);
    window->changeable()->WillDelete(shown);
    EXPECT_TRUE(detachedWindow->closed);

    // Closing the window saves the recent searches of the copy's own field in the view and clears
    // the find string there.
    detachedWidgets.recents = {"cat", "dog"};
    controller.tearOffController().windowWillClose(window);
    EXPECT_EQ(view->searches, (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(view->findString, "");
}

TEST_F(FindViewControllerTest, ModelChangesThatMatterAskForANewSearch) {
    // One of the bits 0x1, 0x4 or 0x40 is enough; 0x45 is all three together. 0x2 on its own is
    // not among them.
    for (std::uint64_t bits : {0x1u, 0x4u, 0x40u, 0x45u})
        EXPECT_TRUE(controller.isLayoutNeededFor(inView, bits));
    EXPECT_FALSE(controller.isLayoutNeededFor(inView, 0x2));
}

}  // namespace
}  // namespace weft

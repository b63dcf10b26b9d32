/*
 * Tests the find bar against fake widgets that keep their state in plain fields, and the search
 * field's list of recent searches as a pure function. The bar talks to its widgets, to the located
 * view from the fixture, and to a find controller it gets from a factory on demand. Tests set the
 * fields a user would change, call the bar, then read back the widgets, the view or the finder's
 * model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/menus/SMenu.h"
#include "tests/textpane/FindFixture.h"
#include "textpane/FindBarController.h"
#include "textpane/FindBarView.h"
#include "textpane/FindViewController.h"
#include "textpane/KlxSearchMenuTemplate.h"

namespace weft {
namespace {

using Texts = std::vector<std::string>;

// Focus is modelled as a string, so a test can follow it from "map" to the search field and back.
class FakeBarWidgets : public FindBarWidgets {
public:
    bool isShown() const override { return shown; }
    void setShown(bool on) override { shown = on; }
    bool findName() const override { return name; }
    bool findText() const override { return text; }
    std::string searchText() const override { return search; }
    Texts recentSearches() const override { return recents; }
    void setRecentSearches(Texts const& searches) override { recents = searches; }
    SMenu& userAttributeMenu() override { return menu; }
    void rememberFocus() override { remembered = focus; }
    void restoreFocus() override { focus = remembered; }
    void focusSearchField() override { focus = "search field"; }

    bool shown = false, name = true, text = true;
    std::string search;
    Texts recents;
    SMenu menu;
    std::string focus = "map", remembered;
};

// A pop-over that is never shown: the bar's finds only need its model.
class HiddenPopover : public FindViewWidgets {
public:
    // Since this answers false even after a show, each find with results would count as another
    // show.
    bool popoverIsShown() const override { return false; }
    void showPopover() override { ++shows; }
    void closePopover() override {}
    void reloadTable() override {}
    void focusTable() override {}
    void setSearchText(std::string const&) override {}
    Texts recentSearches() const override { return {}; }
    void setRecentSearches(Texts const&) override {}
    void setCaseSensitive(bool) override {}
    std::int64_t clickedRow() const override { return -1; }
    std::int64_t selectedRow() const override { return -1; }
    int shows = 0;
};

class FindBarTest : public test::FindTest {
protected:
    FindBarView bar{&widgets, view, [this] {
                        // Keeps the finder the bar asks for, so that tests can look into its
                        // model; finder stays null until then.
                        finder = std::make_shared<FindViewController>(&popover);
                        return finder;
                    }};
    FakeBarWidgets widgets;
    HiddenPopover popover;
    std::shared_ptr<FindViewController> finder;
};

TEST_F(FindBarTest, TogglingTwiceGivesTheFocusBack) {
    // The view owns the stored searches; showing the bar copies them into the field.
    view->searches = {"cat"};
    EXPECT_TRUE(bar.toggleVisibility());
    EXPECT_TRUE(widgets.shown);
    EXPECT_EQ(widgets.focus, "search field");
    EXPECT_EQ(widgets.recents, Texts{"cat"});
    EXPECT_FALSE(bar.toggleVisibility());
    EXPECT_FALSE(widgets.shown);
    // Holds only if the bar remembers the focus before it moves it to the search field; the other
    // way round "search field" would come back.
    EXPECT_EQ(widgets.focus, "map");
}

TEST_F(FindBarTest, EscapeAndTabHideTheBarAndOtherCommandsAreLeftToTheField) {
    for (char const* selector : {"cancelOperation:", "insertTab:"}) {
        bar.toggleVisibility();
        EXPECT_TRUE(bar.controller()->doCommandBySelector(selector)) << selector;
        EXPECT_FALSE(widgets.shown) << selector;
    }
    // Both selectors left the bar hidden, so this toggle shows it again for the command it must
    // not claim.
    bar.toggleVisibility();
    EXPECT_FALSE(bar.controller()->doCommandBySelector("insertNewline:"));
    EXPECT_TRUE(widgets.shown);
}

TEST_F(FindBarTest, TheUserAttributePopupStartsWithItsTitle) {
    bar.updateUserAttributeButton();
    // The second update runs on a menu that is already filled, and the title must still come
    // first.
    bar.updateUserAttributeButton();
    ASSERT_GE(widgets.menu.GetCount(), 1);
    EXPECT_EQ(widgets.menu.GetString(0), "User Attributes");
    EXPECT_EQ(widgets.menu.IndexOf("User Attributes"), 0);
}

TEST_F(FindBarTest, AFindIsNeverCaseSensitiveAndStoresTheFieldsRecents) {
    // The capital letter matters: "cat" finds this note only when case is ignored.
    Make("Cat", shown);
    widgets.search = "cat";
    widgets.recents = {"cat", "dog"};
    bar.find();
    ASSERT_NE(finder, nullptr);
    EXPECT_FALSE(finder->model()->findOptions().caseSensitive);
    EXPECT_EQ(finder->model()->resultsInView().size(), 1);
    EXPECT_EQ(popover.shows, 1);
    EXPECT_EQ(view->searches, (Texts{"cat", "dog"}));

    // With neither names nor text searched, the same pattern that just matched finds nothing.
    widgets.name = widgets.text = false;
    bar.find();
    EXPECT_FALSE(finder->model()->hasResults());
}

TEST(KlxSearchMenuTemplateTest, ASearchFieldKeepsTheTenLatestSearchesNewestFirstWithoutRepeats) {
    struct Case {
        Texts recents;
        std::string search;
        Texts expected;
    };
    Texts ten;
    for (int i = 0; i < 10; ++i) ten.push_back(std::to_string(i));
    Texts elevenFirst{"new"};
    // The ten are "0" to "9", so "new" goes in front and "9", the oldest, drops out, leaving
    // "new", "0" to "8". Among the other cases, a repeated "cat" moves to the front and an empty
    // search leaves the list as it was.
    elevenFirst.insert(elevenFirst.end(), ten.begin(), ten.end() - 1);
    Case const cases[] = {
        {{}, "cat", {"cat"}},
        {{"dog", "cat"}, "cat", {"cat", "dog"}},
        {{"dog"}, "", {"dog"}},
        {ten, "new", elevenFirst},
    };
    for (Case const& c : cases) EXPECT_EQ(KlxSearchMenuTemplate::remember(c.recents, c.search), c.expected);
    auto const menu = KlxSearchMenuTemplate::menu();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[3].title, "Clear Recent Searches");
    EXPECT_EQ(menu[3].tag, 1002);
}

}  // namespace
}  // namespace weft

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/views/tabs/TabsFixture.h"
#include "views/framework/Clipboard.h"
#include "views/framework/URLMaker.h"
#include "views/tabs/TabElement.h"

namespace weft {
namespace {

class TabStrips : public test::TabsTest {
protected:
    std::vector<CorvelTab*> Order() const {
        std::vector<CorvelTab*> order;
        for (auto const& tab : strip->tabs()) order.push_back(tab.get());
        return order;
    }
    std::vector<int> Marks() const {
        std::vector<int> marks;
        for (auto const& tab : strip->tabs()) marks.push_back(tab->selected());
        return marks;
    }
};

TEST_F(TabStrips, TabsAreLaidOutInOverlappingSlotsAndReorderedInTheirOwnGeometry) {
    double const w = 80;
    Fill(3, w);
    EXPECT_EQ(strip->tabWidth(), w);
    EXPECT_EQ(strip->tab(1)->Frame(), SRect(37 + w - 15, 0, 37 + w - 15 + w + 30, 28));
    EXPECT_EQ(strip->frameForTabAtIndex(1), SRect(37 + (w - 10), 0, 37 + (w - 10) + w, 28));
    EXPECT_EQ(strip->tabFrame(-1, 3), SRect());
    EXPECT_EQ(strip->frameForTab(nullptr), SRect());

    strip->tab(1)->SetFrame(SRect(0, 0, 1, 1));
    EXPECT_FALSE(strip->SetSize(strip->Width(), 40));
    EXPECT_EQ(strip->tab(1)->Frame(), SRect(0, 0, 1, 1));
    EXPECT_TRUE(strip->SetSize(strip->Width() + 30, 28));
    EXPECT_EQ(strip->tab(1)->Frame(), strip->tabFrame(1, 3));
}

TEST_F(TabStrips, WithoutAMarkTheLastTabIsSelectedAndCyclingWraps) {
    Fill(3, 60);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(strip->selectedTab(), strip->tab(2));
    strip->tab(2)->viewState()->setScrollPos(SPoint(4, 9));
    EXPECT_EQ(strip->currentScrollPosition(), SPoint(4, 9));

    strip->nextTab();
    EXPECT_EQ(Marks(), (std::vector<int>{1, 0, 0}));
    ASSERT_EQ(host->shown.size(), 1u);
    strip->previousTab();
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 1}));
    strip->previousTab();
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(host->shown.size(), 3u);
}

TEST_F(TabStrips, ClosingSelectsANeighbourOnlyForTheSelectedTab) {
    struct Case {
        char const* name;
        int selected;
        int closed;
        int selectedAfter;  // index among the remaining tabs
    };
    for (Case const c : {Case{"rightmost selected", 2, 2, 1}, Case{"middle selected", 1, 1, 1},
                         Case{"first selected", 0, 0, 0}, Case{"unselected", 0, 2, 0}}) {
        SCOPED_TRACE(c.name);
        strip->removeAllTabs();
        Fill(3, 60);
        CorvelTab* kept[3] = {strip->tab(0), strip->tab(1), strip->tab(2)};
        strip->selectTab(kept[c.selected]);
        strip->close(kept[c.closed]);
        EXPECT_EQ(strip->tabCount(), 2);
        EXPECT_FALSE(strip->hasTab(kept[c.closed]));
        EXPECT_TRUE(strip->tab(c.selectedAfter)->selected());
        EXPECT_EQ(strip->tab(1)->Frame(), strip->tabFrame(1, 2));
    }
}

TEST_F(TabStrips, TheOnlyTabCannotBeClosed) {
    Fill(1, 60);
    CorvelTab* only = strip->tab(0);
    strip->close(only);
    EXPECT_EQ(strip->tabCount(), 1);
    EXPECT_FALSE(host->undo->CanUndo());
}

TEST_F(TabStrips, UndoOfCloseTabAppendsTheTabUnselectedAndRedoClosesItAgain) {
    Fill(3, 60);
    CorvelTab* a = strip->tab(0);
    CorvelTab* b = strip->tab(1);
    CorvelTab* c = strip->tab(2);
    strip->selectTab(b);
    strip->close(b);
    EXPECT_EQ(host->undo->UndoActionName(), "Close Tab");
    host->undo->Undo();
    EXPECT_EQ(Order(), (std::vector<CorvelTab*>{a, c, b}));
    EXPECT_FALSE(b->selected());
    EXPECT_TRUE(c->selected());
    host->undo->Redo();
    EXPECT_EQ(Order(), (std::vector<CorvelTab*>{a, c}));
}

TEST_F(TabStrips, TheFirstStateBuildsAMapAndAnOutlineTabAndUndoingThemEmptiesTheStrip) {
    strip->SetSize(400, 28);
    auto const state = MapOf(container);
    strip->updateViewState(ViewState());  // invalid: no container
    EXPECT_EQ(strip->tabCount(), 0);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        strip->updateViewState(*state);
        ASSERT_EQ(strip->tabCount(), 2);
        EXPECT_TRUE(strip->tab(0)->viewState()->isMap());
        EXPECT_TRUE(strip->tab(1)->viewState()->isOutline());
        EXPECT_EQ(Marks(), (std::vector<int>{1, 0}));
        EXPECT_EQ(strip->tab(1)->Frame(), strip->tabFrame(1, 2));
        EXPECT_EQ(host->undo->UndoActionName(), "New Tab");
        while (host->undo->CanUndo()) host->undo->Undo();
        EXPECT_EQ(strip->tabCount(), 0);
    }
}

TEST_F(TabStrips, ANewTabCopiesTheSelectedStateAndIsSelected) {
    Fill(2, 60, {first, second});
    strip->selectTab(strip->tab(0));
    strip->newTab();
    ASSERT_EQ(strip->tabCount(), 3);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(strip->tab(2)->viewState()->parent(), first);
    EXPECT_NE(strip->tab(2)->viewState(), strip->tab(0)->viewState());
    EXPECT_EQ(strip->tab(0)->Frame(), strip->tabFrame(0, 3));
    EXPECT_TRUE(host->shown.empty());
}

TEST_F(TabStrips, OpenTabSelectsATabShowingTheContainerInTheViewType) {
    Fill(2, 60, {first, second});
    EXPECT_FALSE(strip->openTab("outline", second));
    EXPECT_TRUE(strip->openTab("map", second));
    EXPECT_TRUE(strip->tab(1)->selected());
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(host->shown.back()->parent(), second);
}

TEST_F(TabStrips, HidingCollapsesTheStripAndThePointerExpandsItForAWhile) {
    Fill(2, 60);
    strip->hide();
    EXPECT_TRUE(strip->isHidden());
    EXPECT_TRUE(host->hiddenTabBar);
    strip->PointerEntered();
    EXPECT_FALSE(strip->isHidden());
    EXPECT_FALSE(host->hiddenTabBar);
    strip->PointerLeft();
    EXPECT_TRUE(strip->isHidden());
    strip->show();
    strip->PointerEntered();
    strip->PointerLeft();
    EXPECT_FALSE(strip->isHidden());
}

TEST_F(TabStrips, EveryChangeOfTheTabsTheirPlacesOrTheHeightAsksForADrawing) {
    Fill(3, 60);
    int asked = 0;
    strip->SetNeedsDisplayHandler([&asked] { ++asked; });
    struct Case {
        char const* name;
        std::function<void()> change;
    };
    for (Case const& c :
         std::vector<Case>{{"select", [this] { strip->selectTab(strip->tab(1)); }},
                           {"wider", [this] { strip->SetSize(strip->Width() + 30, strip->Height()); }},
                           {"reorder",
                            [this] {
                                strip->tab(0)->SetFrame(strip->frameForTabAtIndex(2));
                                strip->dragging(strip->tab(0));
                            }},
                           {"close", [this] { strip->close(strip->tab(2)); }},
                           {"new", [this] { strip->newTab(); }},
                           {"hide", [this] { strip->hide(); }},
                           {"show", [this] { strip->show(); }},
                           {"mark", [this] { strip->tab(0)->PointerEntered(); }},
                           {"remove", [this] { strip->removeAllTabs(); }}}) {
        asked = 0;
        c.change();
        EXPECT_GT(asked, 0) << c.name;
    }
    asked = 0;
    strip->SetSize(strip->Width(), 40);  // the height alone moves no tab
    EXPECT_EQ(asked, 0);
}

// The view hands the strip its state at every scroll: the tab keeps where the view stands, and
// the strip is drawn again only when what the tab shows of the state changes.
TEST_F(TabStrips, TheSelectedTabIsDrawnAgainForANewLookButNotForAScroll) {
    struct Case {
        char const* name;
        std::function<std::unique_ptr<ViewState>()> state;
        bool drawn;
    };
    for (Case const& c : std::vector<Case>{
             {"scrolled", [this] { return MapOf(container); }, false},
             {"another container", [this] { return MapOf(first); }, true},
             {"another view type",
              [this] {
                  auto outline = MapOf(container);
                  outline->beOutline();
                  return outline;
              },
              true}}) {
        Fill(2, 60);
        strip->selectTab(strip->tab(0));
        int asked = 0;
        strip->SetNeedsDisplayHandler([&asked] { ++asked; });
        std::unique_ptr<ViewState> const state = c.state();
        state->setScrollPos(SPoint(40, 300));
        strip->updateViewState(*state);
        EXPECT_EQ(asked > 0, c.drawn) << c.name;
        EXPECT_EQ(strip->tab(0)->viewState()->scrollPos().y, 300) << c.name;
        strip->SetNeedsDisplayHandler({});
        strip->removeAllTabs();
    }
}

TEST_F(TabStrips, DeletingANoteMovesTabsInsideItToItsParent) {
    Node* inner = Node::Create("inner", first);
    Fill(3, 60, {inner, first, second});
    strip->willDelete(first);
    EXPECT_EQ(strip->tab(0)->viewState()->parent(), container);
    EXPECT_EQ(strip->tab(1)->viewState()->parent(), container);
    EXPECT_EQ(strip->tab(2)->viewState()->parent(), second);
    EXPECT_TRUE(host->shown.empty());
}

TEST_F(TabStrips, StoredTabsComeBackInOrderWithTheLastMarkedOneSelected) {
    auto const element = [&](Node* shown, bool selected) {
        return TabElement::Write(*MapOf(shown), selected);
    };
    strip->SetSize(400, 28);
    strip->tabFromXML({element(first, true), element(second, false), element(container, true)});
    ASSERT_EQ(strip->tabCount(), 3);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(host->shown.back()->parent(), container);
    EXPECT_EQ(strip->tab(1)->Frame(), strip->tabFrame(1, 3));
    EXPECT_FALSE(host->undo->CanUndo());

    strip->selectTab(strip->tab(1));
    std::vector<TabRequest> const stored = strip->toXML();
    strip->tabFromXML(stored);
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(strip->tab(0)->viewState()->parent(), first);
    EXPECT_EQ(strip->tab(2)->viewState()->parent(), container);

    strip->tabFromXML({element(first, false), element(second, false)});
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0}));
    EXPECT_EQ(strip->selectedTab(), strip->tab(1));
    EXPECT_EQ(host->shown.back()->parent(), second);
}

// Gestures fed as pointer locations in the strip.
class TabGestures : public TabStrips {
protected:
    TabGestures() { Fill(3, 60); }
    void Press(CorvelTab* tab, SPoint const& at, std::vector<SPoint> const& moves) {
        tab->MouseDown(at);
        SPoint last = at;
        for (SPoint const& move : moves) tab->MouseDragged(last = move);
        tab->MouseUp(last);
    }
};

TEST_F(TabGestures, DraggingAwayVerticallyOpensOneWindowAndLeavesTheTab) {
    CorvelTab* tab = strip->tab(1);
    SRect const frame = tab->Frame();
    SPoint const start = At(1, 45, 14);
    Press(tab, start,
          {start + SPoint(2, -10), start + SPoint(5, -20), start + SPoint(5, -30), start + SPoint(40, -30)});
    EXPECT_EQ(host->windows, 1);
    EXPECT_EQ(tab->Frame(), frame);
    EXPECT_FALSE(tab->active());
    EXPECT_FALSE(tab->isMakingWindow());
    EXPECT_EQ(strip->tab(1), tab);
}

TEST_F(TabGestures, ASidewaysDragReordersByTheSlotUnderTheCentre) {
    CorvelTab* dragged = strip->tab(0);
    CorvelTab* other = strip->tab(1);
    SPoint const start = At(0, 45, 14);  // the centre, at x 67
    dragged->MouseDown(start);
    dragged->MouseDragged(start + SPoint(60, 0));
    EXPECT_EQ(dragged->Frame().Center().x, 127);
    EXPECT_EQ(strip->tab(1), dragged);
    EXPECT_EQ(strip->tab(0), other);
    EXPECT_EQ(other->Frame(), strip->frameForTabAtIndex(0));

    dragged->MouseDragged(dragged->Frame().Center() + SPoint(0, 25));  // vertical now: no tear-off
    dragged->MouseUp(dragged->Frame().Center());
    EXPECT_EQ(host->windows, 0);
    EXPECT_EQ(dragged->Frame(), strip->frameForTab(dragged));
    EXPECT_FALSE(dragged->isBeingDragged());
}

TEST_F(TabGestures, DraggingStopsAtTheStripsEnds) {
    CorvelTab* tab = strip->tab(2);
    SPoint const start = At(2, 45, 14);
    tab->MouseDown(start);
    tab->MouseDragged(start + SPoint(500, 0));
    EXPECT_EQ(tab->Frame().Right(), strip->Width());
}

TEST_F(TabGestures, AClickActsOnTheRegionItLandsIn) {
    strip->selectTab(strip->tab(1));
    CorvelTab* selected = strip->tab(1);
    SPoint const settings = At(1, 5 + 30 + 5, 7);
    Press(selected, settings, {});
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].first, selected);
    EXPECT_EQ(edits[0].second, host->view.get());

    CorvelTab* other = strip->tab(2);
    EXPECT_EQ(other->settingsRect(), SRect());
    Press(other, At(2, 5 + 30 + 5, 7), {});  // no settings widget on an unselected tab
    EXPECT_TRUE(other->selected());
    EXPECT_EQ(host->shown.back()->parent(), container);

    CorvelTab* closing = strip->tab(0);
    Press(closing, At(0, 5 + 14 + 5, 7), {});
    EXPECT_FALSE(strip->hasTab(closing));
    EXPECT_EQ(strip->tabCount(), 2);

    strip->setEnabled(false);
    Press(strip->tab(0), At(0, 5 + 14 + 5, 7), {});
    EXPECT_EQ(strip->tabCount(), 2);
}

TEST_F(TabGestures, PointsInTheOverlapGoToTheTabWhoseOutlineCoversThem) {
    strip->orderTabs();  // the left tab in front
    ASSERT_EQ(strip->stacking().front(), strip->tab(0));
    // Tab 0's right side leans away from the top corner; tab 1's inner part begins there.
    EXPECT_EQ(strip->TabAt(SPoint(103, 3)), strip->tab(1));
    EXPECT_EQ(strip->TabAt(SPoint(92, 3)), strip->tab(0));
    EXPECT_EQ(strip->TabAt(SPoint(100, 25)), strip->tab(0));
    strip->selectTab(strip->tab(1));
    EXPECT_EQ(strip->TabAt(SPoint(100, 25)), strip->tab(1));
    EXPECT_EQ(strip->TabAt(SPoint(23, 3)), nullptr);
}

TEST_F(TabGestures, TheMenuDisablesOnlyTheTabsOwnViewType) {
    using Item = CorvelTab::MenuItem;
    CorvelTab* tab = strip->tab(0);
    tab->beTreemap();
    for (Item item : {Item::kNewWindow, Item::kCopyURL, Item::kMap, Item::kOutline, Item::kChart,
                      Item::kAttributeBrowser, Item::kTimeline, Item::kTreemap})
        EXPECT_EQ(tab->ValidateMenuItem(item), item != Item::kTreemap) << static_cast<int>(item);
}

TEST_F(TabGestures, EachMenuItemRunsItsAction) {
    using Item = CorvelTab::MenuItem;
    struct NoClipboard : Clipboard {
        void SetText(std::string const&) override { ADD_FAILURE() << "nothing is copied"; }
        void ReadText(std::function<void(std::optional<std::string> const&)>) override {
            ADD_FAILURE() << "nothing is read";
        }
    } clipboard;
    CorvelTab* tab = strip->tab(0);
    for (auto [item, type] : std::vector<std::pair<Item, ViewState::ViewType>>{
             {Item::kOutline, ViewState::kOutline},
             {Item::kChart, ViewState::kChart},
             {Item::kAttributeBrowser, ViewState::kAttributeBrowser},
             {Item::kTimeline, ViewState::kTimeline},
             {Item::kTreemap, ViewState::kTreemap},
             {Item::kMap, ViewState::kMap}}) {
        tab->Perform(item, clipboard);
        EXPECT_EQ(tab->viewState()->viewType(), type) << CorvelTab::MenuTitle(item);
    }
    tab->Perform(Item::kNewWindow, clipboard);
    EXPECT_EQ(host->windows, 1);
}

// A clipboard that keeps every text it was given.
struct FakeClipboard : Clipboard {
    void SetText(std::string const& text) override { texts.push_back(text); }
    void ReadText(std::function<void(std::optional<std::string> const&)> done) override {
        done(std::nullopt);
    }
    std::vector<std::string> texts;
};

// Links that tell the view types and selections apart.
struct FakeURLMaker : URLMaker {
    std::string forViewState(ViewState const& state) const override {
        return "link to " + state.viewTypeString() + " " + state.selectionString();
    }
};

TEST_F(TabGestures, CopyURLPutsTheMakersLinkToTheTabsStateOnTheClipboard) {
    FakeClipboard clipboard;
    CorvelTab* tab = strip->tab(1);
    tab->Perform(CorvelTab::MenuItem::kCopyURL, clipboard);  // before the application installs its maker

    URLMaker::Install(std::make_shared<FakeURLMaker>());
    tab->beChart();
    tab->viewState()->setSelection(NodeVector(second));
    tab->Perform(CorvelTab::MenuItem::kCopyURL, clipboard);
    std::string const link = "link to chart " + tab->viewState()->selectionString();
    tab->willClose();
    tab->copyURL(clipboard);  // no state, no link
    URLMaker::Install(nullptr);

    EXPECT_EQ(clipboard.texts, (std::vector<std::string>{"", link}));
}

TEST_F(TabGestures, ChangingTheViewTypeShowsItOnlyForTheSelectedTab) {
    strip->selectTab(strip->tab(0));
    strip->tab(1)->beChart();
    EXPECT_TRUE(strip->tab(1)->viewState()->isChart());
    EXPECT_TRUE(host->shown.empty());
    strip->tab(0)->beOutline();
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_TRUE(host->shown.back()->isOutline());
}

TEST_F(TabGestures, NarrowTabsCarryTheShortTitle) {
    CorvelTab* tab = strip->tab(0);
    EXPECT_EQ(tab->title(), "Notes");
    tab->SetFrame(SRect(0, 0, 210, 28));
    EXPECT_EQ(tab->title(), "Map: Notes");
    tab->willClose();
    EXPECT_EQ(tab->title(), "");
}

}  // namespace
}  // namespace weft

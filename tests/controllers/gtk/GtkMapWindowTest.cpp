#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/printoperation.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "controllers/KlxMapCoordinator.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/gtk/GtkMapWindow.h"
#include "model/changes/Change.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StIgnoreChanges.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/views/ViewsFixture.h"
#include "views/chart/ChartPolicies.h"
#include "views/framework/ChangeableView.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapPolicies.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemView.h"
#include "views/map/items/gtk/GtkMapItem.h"
#include "views/outline/OutlinePolicies.h"
#include "views/timeline/TimelinePolicies.h"
#include "views/treemap/TreemapPolicies.h"

namespace weft {
namespace {

int ItemCount(Gtk::Widget& layer) {
    int count = 0;
    for (Gtk::Widget* child = layer.get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (child->get_visible()) ++count;
    return count;
}

// The titles of a menu's items, sections flattened, each with its action.
std::vector<std::pair<std::string, std::string>> Items(GMenuModel* model) {
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 0; i < g_menu_model_get_n_items(model); ++i) {
        if (GMenuModel* section = g_menu_model_get_item_link(model, i, G_MENU_LINK_SECTION)) {
            auto inner = Items(section);
            items.insert(items.end(), inner.begin(), inner.end());
            g_object_unref(section);
            continue;
        }
        gchar* label = nullptr;
        gchar* action = nullptr;
        g_menu_model_get_item_attribute(model, i, G_MENU_ATTRIBUTE_LABEL, "s", &label);
        g_menu_model_get_item_attribute(model, i, G_MENU_ATTRIBUTE_ACTION, "s", &action);
        items.emplace_back(label != nullptr ? label : "", action != nullptr ? action : "");
        g_free(label);
        g_free(action);
    }
    return items;
}

std::vector<std::pair<std::string, std::string>> Items(Gtk::PopoverMenu& menu) {
    return Items(menu.get_menu_model()->gobj());
}

// A document window's content over a document of three notes.
class MapWindow : public test::DisplayTest<test::ViewsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        InstallMapPolicies();
        // Side by side, each of a note's usual size, so a point finds one note.
        double x = 1;
        for (char const* name : {"A", "B", "C"}) {
            Note(name, x, 1);
            x += 4;
        }
        window = std::make_unique<Gtk::Window>();
        content = GtkMapWindow::Make(*window, MapServices::Platform());
        content->coordinator().restoreTabsFor(nullptr, 0);
        content->setFrame(SRect(0, 0, 900, 600));
        content->map().setDocument(document.get());
        content->map().setParent(document->Root());
        window->present();
        ASSERT_TRUE(
            test::PumpMainLoopUntil([this] { return content->paned().get_width() > 0; }, test::kPatience));
    }
    void TearDown() override {
        content.reset();
        if (window != nullptr) window->destroy();
        ViewState::InstallPolicyMaker(ViewState::kMap, {});
    }

    // A note of the usual size at the place, in map units.
    Node* Note(char const* name, double x, double y) {
        Node* note = Node::Create(name, document->Root());
        note->SetDouble("Xpos", x);
        note->SetDouble("Ypos", y);
        note->SetDouble("Width", 3);
        note->SetDouble("Height", 2);
        return note;
    }
    Node* Named(char const* name) const {
        for (Node* note = NodeFacade(document->Root()).Son(); note != nullptr; note = NodeFacade(note).Next())
            if (NodeFacade(note).Name() == name) return note;
        return nullptr;
    }
    // Whether the item's widget stands where its view's frame says, as a pointer finds it.
    static bool LaidOut(GtkMapItem& item) {
        SRect const frame = item.view()->Frame();
        double x = -1;
        double y = -1;
        return item.get_width() == static_cast<int>(frame.Width()) && item.get_width() > 0 &&
               item.translate_coordinates(*item.get_parent(), 0, 0, x, y) && x == frame.Left() &&
               y == frame.Top();
    }
    // The note's item widget, once the view has made it and laid it out.
    GtkMapItem* ItemOf(Node* note) {
        GtkMapItem* item = nullptr;
        test::PumpMainLoopUntil(
            [&] {
                LayoutInfo* record = content->map().InfoFor(note);
                auto* view = record != nullptr ? dynamic_cast<MapItemView*>(record->View()) : nullptr;
                item = view != nullptr ? dynamic_cast<GtkMapItem*>(view->surface()) : nullptr;
                return item != nullptr && item->get_parent() != nullptr && LaidOut(*item);
            },
            test::kPatience);
        return item;
    }

    std::unique_ptr<Gtk::Window> window;
    std::shared_ptr<GtkMapWindow> content;
};

TEST_F(MapWindow, TheContentShowsTheThreeNotes) {
    EXPECT_TRUE(test::PumpMainLoopUntil([this] { return ItemCount(content->shell().itemLayer()) == 3; },
                                        test::kPatience))
        << ItemCount(content->shell().itemLayer()) << " items shown";
}

// A note far from the view is given no record by the layout, yet the content reaches it, a
// scroll to it shows its item and Select All selects it.
TEST_F(MapWindow, AFarNoteIsBoundedSelectedAndScrolledToWithoutARecordMadeAhead) {
    ASSERT_TRUE(test::PumpMainLoopUntil([this] { return ItemCount(content->shell().itemLayer()) == 3; },
                                        test::kPatience));
    Node* far = Note("Far", 400, 300);
    KlxMap& map = content->map();
    map.doLayout();
    EXPECT_EQ(LayoutInfo::NullObject, map.GetLayout().Find(far));
    EXPECT_GT(map.BoundingBox().Right(), 400 * map.MapScale());
    EXPECT_GT(map.BoundingBox().Bottom(), 300 * map.MapScale());

    map.selectAll();
    EXPECT_EQ(4u, map.selectedNotes().size());

    map.scrollTo(far);
    GtkMapItem* item = ItemOf(far);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(item->view()->Frame(), map.InfoFor(far)->Frame());
}

TEST_F(MapWindow, MovingTheDividerStoresTheSplitRatioInTheViewState) {
    double const width = content->paned().get_width();
    content->paned().set_position(static_cast<int>(width * 0.7));
    double const expected = 1 - content->paned().get_position() / width;
    EXPECT_NEAR(content->map().viewState()->splitRatio(), expected, 0.01);
    EXPECT_NEAR(content->coordinator().splitViewRatio(), expected, 1e-9);
}

TEST_F(MapWindow, TheParkingSpaceHelpAndTheLinkPopoverOpenOverTheWindow) {
    KlxParkingSpaceView& space = content->parkingSpace();
    space.mouseDown(SPoint(5, 5), SPoint(0, 0));
    space.mouseUp(SPoint(5, 5), SPoint(0, 0));
    ASSERT_NE(content->parkingHelp(), nullptr) << "a click on the empty space shows the help";
    EXPECT_TRUE(content->parkingHelp()->popover().get_visible());
    EXPECT_EQ(content->linkPopover(), nullptr);
    // While the help is up, clicks on the map are kept off it; once it closes they reach it.
    EXPECT_TRUE(content->controller().ignoreClicks());
    content->parkingHelp()->popover().popdown();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return !content->controller().ignoreClicks(); },
                                        std::chrono::seconds(5)));
    space.mouseDown(SPoint(5, 5), SPoint(0, 0));
    space.mouseUp(SPoint(5, 5), SPoint(0, 0));
    EXPECT_TRUE(content->controller().ignoreClicks());

    Node* from = Node::Create("From", document->Root());
    Node::Create("To", document->Root());
    space.hold(std::make_unique<LinkRecord>(from));
    content->showHelp(space);
    content->parkingHelp()->destination().set_text("/To");
    g_signal_emit_by_name(content->parkingHelp()->linkButton().gobj(), "clicked");
    ASSERT_NE(content->linkPopover(), nullptr);
    EXPECT_TRUE(content->linkPopover()->popover().get_visible());
    EXPECT_TRUE(content->linkPopover()->controller().isOpen());
}

// Print prints the note text that has the keys, over as many pages as it fills; with the keys
// elsewhere it prints the map on one page.
TEST_F(MapWindow, PrintPrintsTheTextThatHasTheKeysElseTheMap) {
    auto print = [this] {
        auto operation = content->printOperation();
        operation->set_export_filename((test::TemporaryFolder() / "printed.pdf").string());
        EXPECT_EQ(operation->run(Gtk::PrintOperation::Action::EXPORT, *window),
                  Gtk::PrintOperation::Result::APPLY);
        return operation->get_n_pages_to_print();
    };
    EXPECT_EQ(content->viewForPrinting(), nullptr);
    EXPECT_EQ(print(), 1);

    auto* text = Gtk::make_managed<Gtk::TextView>();
    std::string lines;
    for (int i = 0; i < 400; ++i) lines += "Line " + std::to_string(i) + " of a long note\n";
    text->get_buffer()->set_text(lines);
    Gtk::Widget* pane = content->paned().get_end_child();
    ASSERT_NE(dynamic_cast<Gtk::Box*>(pane), nullptr);
    dynamic_cast<Gtk::Box*>(pane)->append(*text);
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return text->grab_focus() && text->has_focus(); }, test::kPatience));
    EXPECT_EQ(content->viewForPrinting(), text);
    EXPECT_GT(print(), 3);
}

// A right click on the background offers the view's menu, its first item the clicked point;
// Create Note from it puts the new note at that point.
TEST_F(MapWindow, CreateNoteFromTheMapsMenuPutsTheNoteWhereTheMenuWasOpened) {
    GtkMapShell& shell = content->shell();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return ItemCount(shell.itemLayer()) == 3; }, test::kPatience));
    SPoint const clicked(20, 380);
    shell.rightClicked(clicked.x, clicked.y);
    EXPECT_TRUE(shell.contextMenu().get_visible());
    SPoint const at = content->map().geometry()->mapPointFor(clicked);
    char point[80];
    std::snprintf(point, sizeof point, "{ %.2f, %.2f }", at.x, at.y);
    auto const items = Items(shell.contextMenu());
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], std::make_pair(std::string(point), std::string()));
    EXPECT_EQ(items[1], std::make_pair(std::string("Create Note"), std::string("map.createNote")));
    ASSERT_TRUE(shell.command("createNote:")->get_enabled());

    shell.command("createNote:")->activate();
    Node* made = Named("untitled");
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->GetDouble("Xpos"), at.x, 0.01);
    EXPECT_NEAR(made->GetDouble("Ypos"), at.y, 0.01);
}

// Another view scrolls as it must; the map comes back where the person left it, showing its
// notes with the items they had, whether it was left at its top-left corner, where the other
// views start, or scrolled away.
TEST_F(MapWindow, AMapLeftForAnotherViewComesBackWhereItWasWithItsItems) {
    InstallOutlinePolicies();
    InstallChartPolicies();
    InstallTimelinePolicies();
    InstallTreemapPolicies();
    Node* far = Note("Far", 60, 50);
    KlxMap& map = content->map();
    map.doLayout();
    auto const place = [&map] {
        return SPoint(map.scrollPos().x - map.offset().x, map.scrollPos().y - map.offset().y);
    };
    KlxMapCoordinator& coordinator = content->coordinator();
    for (Node* shown : {Named("A"), far}) {
        if (shown == far)
            map.scrollTo(far);
        else
            map.scrollToPoint(SPoint(0, 0));
        GtkMapItem* item = ItemOf(shown);
        ASSERT_NE(nullptr, item);
        SPoint const left = place();
        for (auto become : {&KlxMapCoordinator::becomeOutline, &KlxMapCoordinator::becomeChart,
                            &KlxMapCoordinator::becomeTimeline, &KlxMapCoordinator::becomeTreemap,
                            &KlxMapCoordinator::becomeAttributeBrowser}) {
            (coordinator.*become)();
            test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
            coordinator.becomeMap();
            test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
            EXPECT_EQ(item, ItemOf(shown));
            EXPECT_NEAR(place().x, left.x, 0.5);
            EXPECT_NEAR(place().y, left.y, 0.5);
        }
    }
    for (auto type : {ViewState::kOutline, ViewState::kChart, ViewState::kTimeline, ViewState::kTreemap})
        ViewState::InstallPolicyMaker(type, {});
}

// The map kept while another view shows comes back as it was left, its layout and items as
// they stood, whatever size its port has then; a note changed meanwhile, heard or not, lays it
// out again, and the moved note shows where it now lies.
TEST_F(MapWindow, AMapBackFromAnotherViewIsLaidOutAgainOnlyIfSomethingChanged) {
    InstallOutlinePolicies();
    KlxMap& map = content->map();
    Node* a = Named("A");
    struct Case {
        char const* what;
        std::function<void()> meanwhile;
        bool kept;
    };
    Case const cases[] = {
        {"nothing", [] {}, true},
        {"a note moved",
         [a, &map] {
             a->SetDouble("Ypos", a->GetDouble("Ypos") + 5);
             // As the document tells its views.
             Change moved;
             moved.Add(a, ChangedNode | Moved);
             moved.ExecuteFor(*map.changeable());
         },
         false},
        {"a note moved unheard",
         [a] {
             StIgnoreChanges const quiet(a);
             a->SetDouble("Xpos", a->GetDouble("Xpos") + 2);
         },
         false},
        {"the port narrowed",
         [this, &map] {
             double const width = map.portRect().Width();
             content->paned().set_position(content->paned().get_position() - 40);
             EXPECT_TRUE(
                 test::PumpMainLoopUntil([&] { return map.portRect().Width() != width; }, test::kPatience));
         },
         true},
    };
    struct View {
        char const* name;
        void (KlxMapCoordinator::*become)();
    };
    View const views[] = {{"attributes", &KlxMapCoordinator::becomeAttributeBrowser},
                          {"outline", &KlxMapCoordinator::becomeOutline},
                          {"chart", &KlxMapCoordinator::becomeChart}};
    KlxMapCoordinator& coordinator = content->coordinator();
    for (View const& view : views) {
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(view.name) + ", " + c.what);
            map.doLayout();
            GtkMapItem* item = ItemOf(a);
            ASSERT_NE(nullptr, item);
            LayoutPolicy const* const policy = map.layoutPolicy();
            (coordinator.*view.become)();
            test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
            c.meanwhile();
            test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
            coordinator.becomeMap();
            EXPECT_EQ(c.kept, map.layoutPolicy() == policy);
            GtkMapItem* back = ItemOf(a);
            ASSERT_NE(nullptr, back);
            if (c.kept) {
                EXPECT_EQ(item, back);
            }
            // Where the note lies now, at the offset the map has.
            SRect at = map.layoutPolicy()->CalculateSize(map.InfoFor(a));
            at.Offset(map.offset());
            EXPECT_EQ(at, back->view()->Frame());
        }
    }
    ViewState::InstallPolicyMaker(ViewState::kOutline, {});
}

TEST_F(MapWindow, AnOutlinesMenuHasNoPointItem) {
    content->coordinator().becomeOutline();
    content->shell().rightClicked(20, 20);
    auto const items = Items(content->shell().contextMenu());
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].first, "Create Note");
}

// A right click on a note selects it and offers what acts on it.
TEST_F(MapWindow, ARightClickOnANoteSelectsItAndOffersTheNotesMenu) {
    Node* b = Named("B");
    GtkMapItem* item = ItemOf(b);
    ASSERT_NE(item, nullptr);
    SRect const body = item->view()->bodyRect();
    item->rightPressed(body.Center().x, body.Center().y, {});
    EXPECT_EQ(content->map().selectedNote(), b);
    Gtk::PopoverMenu& menu = content->shell().contextMenu();
    EXPECT_TRUE(menu.get_visible());
    auto const items = Items(menu);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0], std::make_pair(std::string("Rename"), std::string("map.editName")));
    EXPECT_TRUE(content->shell().command("delete:")->get_enabled());
    content->shell().command("delete:")->activate();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return Named("B") == nullptr; }, test::kPatience));
}

// The band is drawn from the note's link widget to the pointer, in the overlay over the map;
// the release over another note asks for the link, which OK makes.
TEST_F(MapWindow, DraggingFromANotesLinkWidgetToAnotherNoteMakesALink) {
    Node* a = Named("A");
    Node* b = Named("B");
    content->map().select(a);
    GtkMapItem* from = ItemOf(a);
    GtkMapItem* to = ItemOf(b);
    ASSERT_TRUE(from != nullptr && to != nullptr);

    SRect const widget = from->view()->geometry()->linkWidgetRect();
    from->pressed(1, widget.Center().x, widget.Center().y, {});
    // The pointer over B's body, in A's widget.
    SRect const target = to->view()->bodyRect();
    double x = 0;
    double y = 0;
    ASSERT_TRUE(to->translate_coordinates(*from, target.Center().x, target.Center().y, x, y));
    from->dragged(x, y, {});
    RubberBandLine const* band = content->coordinator().rubberBand();
    ASSERT_TRUE(band != nullptr && band->tracking());
    double overX = 0;
    double overY = 0;
    ASSERT_TRUE(from->translate_coordinates(content->overlay(), x, y, overX, overY));
    SPoint const scroll = content->map().scrollPos();
    EXPECT_NEAR(band->line()[1].x - scroll.x, overX, 1);
    EXPECT_NEAR(band->line()[1].y - scroll.y, overY, 1);

    from->released(x, y, {});
    ASSERT_NE(content->linkPopover(), nullptr);
    EXPECT_TRUE(content->linkPopover()->popover().get_visible());
    content->linkPopover()->controller().done();
    LinkBundle const links = NodeLinks(a).OutboundLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.at(0)->DestNode(), b);
}

}  // namespace
}  // namespace weft

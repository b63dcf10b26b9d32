/*
 * Drives the GTK shell of a map in a real window, with a real map whose helpers are recording
 * fakes. Input, scrolling, drops and focus go in through the shell or its widget, and the tests
 * read the outcome from the shared call log, the map's view state or the scroll adjustments. Much
 * of the work happens in the main loop, so tests pump it until a condition holds, or for a fixed
 * time when nothing should happen. Many clear the log first, so that it holds just what their own
 * steps cause.
 */
#include <gdkmm/frameclock.h>
#include <giomm/memoryinputstream.h>
#include <gtest/gtest.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "foundation/menus/Menu.h"
#include "model/nodes/Node.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/MapFakes.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapItemShadow.h"
#include "views/map/gtk/GtkItemShadow.h"
#include "views/map/gtk/GtkMapShell.h"

namespace weft {
namespace {

// Map and shell point at each other: the map gets the shell when it is made, and attach then gives
// the shell the map.
class MapShell : public test::DisplayTest<test::ViewsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        // Installed before the map exists, so that its view state gets the recording policies. The
        // maker captures the fixture, so TearDown has to replace it before the fixture goes.
        ViewState::InstallPolicyMaker(ViewState::kMap, [this] {
            return ViewState::Policies{std::make_shared<test::RecordingDrawingPolicy>(&log, true),
                                       std::make_shared<test::RecordingLayoutPolicy>(&log, 40)};
        });
        MapParts parts;
        parts.layoutDriver = std::make_unique<test::RecordingLayoutDriver>(&log);
        parts.itemManager = std::make_unique<test::RecordingItemManager>(&log);
        parts.valet = std::make_unique<test::RecordingValet>(&log);
        parts.selector = std::make_unique<test::RecordingSelector>(&log);
        parts.guides = std::make_unique<test::RecordingGuides>(&log);
        parts.textTabs = std::make_unique<test::RecordingTextTabs>(&log);
        auto animator = std::make_unique<test::RecordingLinkAnimator>(&log);
        // The map takes ownership of the animator below; this bare pointer lets a test set its
        // link areas and is good while the map lives.
        links = animator.get();
        parts.linkAnimator = std::move(animator);
        parts.highlighter = std::make_unique<test::RecordingHighlighter>(&log);
        parts.scale = std::make_unique<test::FakeScale>();
        parts.agents = std::make_unique<test::RecordingAgents>(&log);
        parts.changes = std::make_shared<test::RecordingChanges>();
        shell = std::make_unique<GtkMapShell>();
        map = std::make_shared<KlxMap>(std::move(parts), MapServices::Platform(), shell.get());
        shell->attach(map);
        map->setViewController(&controller);
        map->awake();
        map->setDocument(document.get());
        map->setParent(document->Root());
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(400, 300);
        window->set_child(shell->widget());
        // Far larger than the 400 by 300 window, so there is room to scroll both ways.
        map->SetFrameWithOffset(SRect(0, 0, 2000, 1500), SPoint());
        window->present();
        // The page size is zero until the scrolled window is laid out, and scroll limits mean
        // nothing before that.
        ASSERT_TRUE(test::PumpMainLoopUntil(
            [this] { return shell->widget().get_vadjustment()->get_page_size() > 0; }, test::kPatience));
    }
    void TearDown() override {
        // The map is null when SetUp was skipped, and also after a test that has closed it itself.
        if (map != nullptr) map->willClose();
        if (window != nullptr) window->destroy();
        ViewState::InstallPolicyMaker(ViewState::kMap, {});
    }

    // Comes first among the members because the controller and the map's parts hold its address;
    // members are destroyed in reverse order, so it outlasts them.
    test::CallLog log;
    test::RecordingController controller{&log};
    test::RecordingLinkAnimator* links = nullptr;
    std::unique_ptr<GtkMapShell> shell;
    std::shared_ptr<KlxMap> map;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(MapShell, ScrollingTheWindowMovesTheSavedScrollPosition) {
    shell->widget().get_vadjustment()->set_value(120);
    shell->widget().get_hadjustment()->set_value(45);
    EXPECT_EQ(map->viewState()->scrollPos().y, 120);
    EXPECT_EQ(map->viewState()->scrollPos().x, 45);
    // The visible part starts at the scroll position, so its top moves with the vertical
    // adjustment.
    EXPECT_EQ(map->portRect().Top(), 120);
    EXPECT_GT(map->portRect().Height(), 0);
}

// A new note beyond the others' left or top edge moves them right or down in the view: the
// view scrolls by as much, once it has grown, so they stay where they were on the screen.
TEST_F(MapShell, ALayoutThatMovesTheNotesInTheViewScrollsThemBackInPlace) {
    auto h = shell->widget().get_hadjustment();
    auto v = shell->widget().get_vadjustment();
    h->set_value(100);
    v->set_value(50);
    // The offset grows by 600 and 400, so the scroll should go from 100 to 700 and from 50 to 450.
    // It is awaited, as the adjustments can take the new values once the view has grown.
    map->SetFrameWithOffset(SRect(0, 0, 2600, 1900), SPoint(600, 400));
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return h->get_value() == 700 && v->get_value() == 450; },
                                        test::kPatience))
        << h->get_value() << "," << v->get_value();
    // A change of offset under a pixel is left alone.
    map->SetFrameWithOffset(SRect(0, 0, 2600, 1900), SPoint(600.5, 400.5));
    // The condition is never true, so this just runs the loop for its full time and gives an
    // unwanted scroll the chance to show.
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(h->get_value(), 700);
    // Once the person has scrolled, the view stays where they put it.
    h->set_value(20);
    // The frame grows again but the offset is the same as before, so nothing may pull the view
    // away from 20.
    map->SetFrameWithOffset(SRect(0, 0, 2700, 1900), SPoint(600.5, 400.5));
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(h->get_value(), 20);
}

// The frame that first shows the grown view shows it where the notes stay, not where the view
// is about to leave.
TEST_F(MapShell, TheFrameShowingTheGrownViewShowsTheNotesInPlace) {
    auto h = shell->widget().get_hadjustment();
    auto v = shell->widget().get_vadjustment();
    // Near the far corner: the place the notes move to lies beyond what the view could show.
    h->set_value(1500);
    // With a view 2000 wide and a window of about 400, the horizontal value can reach about 1600.
    // The target of 2100 is out of range until the upper limit has grown.
    v->set_value(1100);
    std::optional<SPoint> painted;
    sigc::connection paints = shell->widget().get_frame_clock()->signal_paint().connect([&] {
        // Keeps the position of the first painted frame in which the wider view is in force; later
        // frames don't overwrite it, so a correction one frame late would fail the test.
        if (!painted && h->get_upper() >= 2600) painted = SPoint(h->get_value(), v->get_value());
    });
    map->SetFrameWithOffset(SRect(0, 0, 2600, 1900), SPoint(600, 400));
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return painted.has_value(); }, test::kPatience));
    // The handler captures locals by reference and must be gone before they are.
    paints.disconnect();
    // The old position plus the offset: 1500 + 600 and 1100 + 400.
    EXPECT_EQ(painted, SPoint(2100, 1500));
}

// Told of each value as it was set, the view gave items to the notes of the corner between.
TEST_F(MapShell, AScrollToAPointMovingBothWaysTellsTheViewOnce) {
    log.clear();
    shell->scrollToPoint(SPoint(300, 200));
    // Both adjustments change, yet the pass over the items must run once, with the final corner.
    EXPECT_EQ(std::count(log.begin(), log.end(), "items.manageViews"), 1);
    EXPECT_EQ(map->portRect().TopLeft(), SPoint(300, 200));
}

// A wheel's steps come faster than a crowded map's pass over the notes each brings in: told of
// each at once, the view held every frame off until the last. The place is saved at once.
TEST_F(MapShell, ThePersonsScrollsBetweenTwoFramesMakeOnePassAsTheFrameIsMade) {
    auto v = shell->widget().get_vadjustment();
    // Lets passes still due from SetUp run out, so they aren't counted below.
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    log.clear();
    // The loop doesn't run between these values, so no frame can come between them.
    for (double const y : {40.0, 80.0, 120.0}) v->set_value(y);
    // The saved position is already the last value while the pass over the items is still waiting
    // for the frame.
    EXPECT_EQ(map->viewState()->scrollPos().y, 120);
    EXPECT_EQ(std::count(log.begin(), log.end(), "items.manageViews"), 0);
    std::optional<long> passes;
    sigc::connection paints = shell->widget().get_frame_clock()->signal_paint().connect([&] {
        // Counts at the first paint, by which time the waiting pass must have run; three steps
        // have to give one pass.
        if (!passes) passes = std::count(log.begin(), log.end(), "items.manageViews");
    });
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return passes.has_value(); }, test::kPatience));
    paints.disconnect();
    EXPECT_EQ(passes, 1);
}

// The drawing spans the whole map: shown whole, as the toolkit would show a focused widget, it
// would scroll to its far corner.
TEST_F(MapShell, APressOnTheBackgroundTakesTheKeysWithoutScrolling) {
    auto h = shell->widget().get_hadjustment();
    auto v = shell->widget().get_vadjustment();
    h->set_value(30);
    v->set_value(20);
    // Without focus beforehand, the press really has to move it into the view, which is when a
    // toolkit scroll would happen.
    window->unset_focus();
    shell->pressed(1, SPoint(35, 25), Gdk::ModifierType{});
    // Such a scroll may come later from the main loop, so the loop gets time to make it before the
    // values are checked.
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(h->get_value(), 30);
    EXPECT_EQ(v->get_value(), 20);
}

TEST_F(MapShell, AutoscrollStopsAtTheEdgesOfTheMap) {
    auto h = shell->widget().get_hadjustment();
    auto v = shell->widget().get_vadjustment();
    // The axes are limited separately: x stops at the upper limit less one page, while y, already
    // in range, stays 60.
    SPoint const far = shell->constrainScrollPoint(SPoint(5000, 60));
    EXPECT_EQ(far.x, h->get_upper() - h->get_page_size());
    EXPECT_EQ(far.y, 60);
    SPoint const before = shell->constrainScrollPoint(SPoint(-20, -20));
    EXPECT_EQ(before.x, 0);
    EXPECT_EQ(before.y, 0);

    // Asks for a point below the map. The saved position must hold the limited y, not the 5000
    // asked for.
    map->doAutoscroll(SPoint(300, 5000));
    EXPECT_EQ(map->viewState()->scrollPos().x, 300);
    EXPECT_EQ(map->viewState()->scrollPos().y, v->get_upper() - v->get_page_size());
}

TEST_F(MapShell, TheViewDrawsThroughItsPolicy) {
    log.clear();
    map->redraw();
    // Drawing waits for a frame, so the policy's last call is looked for while the loop runs.
    EXPECT_TRUE(test::PumpMainLoopUntil(
        [this] { return std::find(log.begin(), log.end(), "policy.finish") != log.end(); }, test::kPatience));
}

TEST_F(MapShell, PlainTextFromADropReachesTheControllerWhole) {
    std::string const text = "A note\nwith two lines \xE2\x80\x94 and a dash";
    auto input = Gio::MemoryInputStream::create();
    input->add_bytes(Glib::Bytes::create(text.data(), text.size()));
    // Empty until the drop is answered, which tells a drop still being read from one that was
    // refused.
    std::optional<bool> taken;
    GtkMapShell::deliverDrop(
        map, input, "text/plain;charset=utf-8", [&taken](bool done) { taken = done; }, SPoint(120, 80));
    // The stream is read through the main loop, so the answer can't be expected as soon as
    // deliverDrop returns.
    ASSERT_TRUE(test::PumpMainLoopUntil([&taken] { return taken.has_value(); }, test::kPatience));
    EXPECT_TRUE(*taken);
    ASSERT_EQ(controller.drops.size(), 1u);
    EXPECT_EQ(controller.drops[0].mimeType, "text/plain;charset=utf-8");
    // The text has a line break and a dash of three bytes; comparing it whole shows that neither
    // cuts or alters it.
    EXPECT_EQ(controller.drops[0].data, text);
    EXPECT_EQ(controller.drops[0].location, SPoint(120, 80));
    EXPECT_EQ(log.back(), "controller.concludeDragOperation");
}

TEST_F(MapShell, SmartZoomIsAnActionOfTheWidget) {
    // The action toggles: from 32 it goes to 48, and a second time back to 32.
    ASSERT_EQ(map->mapScale(), 32);
    EXPECT_TRUE(shell->widget().activate_action("map.smart-zoom"));
    EXPECT_EQ(map->mapScale(), 48);
    EXPECT_TRUE(shell->widget().activate_action("map.smart-zoom"));
    EXPECT_EQ(map->mapScale(), 32);
}

// Stands at the end of the chain and answers "copy:" alone.
class CopyingResponder : public Responder {
public:
    bool tryToPerform(std::string_view selector, CommandSender const*) override {
        if (selector != "copy:") return false;
        ++copies;
        return true;
    }
    // No value means that this responder has no say about the item, which differs from false, the
    // answer that it is known but disabled.
    std::optional<bool> validateMenuItem(MenuItem& item) override {
        return item.action == "copy:" ? std::optional<bool>(enabled) : std::nullopt;
    }

    int copies = 0;
    bool enabled = true;
};

TEST_F(MapShell, CommandsAreActionsOfTheWidgetOfferedAlongTheChain) {
    CopyingResponder copying;
    // The responder is a local, so it is taken off the chain again at the end, before TearDown
    // closes the map.
    map->setNextResponder(&copying);
    shell->addCommands({"copy:", "cut:"});
    shell->validateCommands();
    EXPECT_TRUE(shell->command("copy:")->get_enabled());
    // Nobody answers "cut:".
    EXPECT_FALSE(shell->command("cut:")->get_enabled());
    // The action's name is the selector without its colon, under the widget's "map" prefix.
    EXPECT_TRUE(shell->widget().activate_action("map.copy"));
    EXPECT_EQ(copying.copies, 1);

    // The responder changes without telling anyone; validateCommands has to ask the chain again
    // for the action to follow.
    copying.enabled = false;
    shell->validateCommands();
    EXPECT_FALSE(shell->command("copy:")->get_enabled());
    map->setNextResponder(nullptr);
}

// Stands at the end of the chain and logs the events that reach it.
class EventLog : public Responder {
public:
    bool keyDown(KeyEvent const& event) override { return Record("key", event.held, 1); }
    bool mouseDown(MouseEvent const& event) override { return Record("down", event.held, event.clickCount); }
    bool mouseDragged(MouseEvent const& event) override { return Record("drag", event.held, 1); }
    bool mouseUp(MouseEvent const& event) override { return Record("up", event.held, 1); }
    bool scrollWheel(ScrollEvent const&) override { return Record("wheel", {}, 1); }
    // Accepts any selector, so a command sent because a key went unhandled ends up in the same
    // list as the events.
    bool tryToPerform(std::string_view selector, CommandSender const*) override {
        events.emplace_back(selector);
        return true;
    }

    std::vector<std::string> events;

private:
    // Builds the name from what came with the event: a double click with Shift held is
    // "down+shiftx2". The result is false for a plain "key", so such a key counts as not handled
    // and the shell goes on to its fallback.
    bool Record(std::string name, Modifiers const& held, int count) {
        if (held.shift) name += "+shift";
        if (count > 1) name += "x" + std::to_string(count);
        events.push_back(name);
        return name != "key";
    }
};

TEST_F(MapShell, InputTravelsAlongTheViewsChain) {
    EventLog chain;
    map->setNextResponder(&chain);
    shell->pressed(2, SPoint(5, 6), Gdk::ModifierType::SHIFT_MASK);
    shell->dragged(SPoint(9, 6), Gdk::ModifierType{});
    shell->released(SPoint(9, 6), Gdk::ModifierType{});
    shell->wheeled(0, 3);
    // A key nobody takes: Escape then cancels.
    EXPECT_TRUE(shell->keyPressed(GDK_KEY_Escape, Gdk::ModifierType{}));
    // One list holds everything in order, which shows that the key is offered as a key first and
    // turned into a cancel after that.
    EXPECT_EQ(chain.events,
              (std::vector<std::string>{"down+shiftx2", "drag", "up", "wheel", "key", "cancelOperation:"}));
    map->setNextResponder(nullptr);
}

TEST(MapShellKeys, KeysBecomeTheCharactersOfTheViewsKeyTable) {
    using Mask = Gdk::ModifierType;
    // With Super, which the view reads as Control, a Shift+Tab stays an ordinary tab character and
    // not a back tab. Ctrl leaves the letter as it is, and a modifier key pressed alone gives no
    // characters.
    struct Case {
        guint keyval;
        Mask state;
        std::u32string characters;
    } const cases[] = {
        {GDK_KEY_Tab, Mask{}, U"\t"},
        {GDK_KEY_ISO_Left_Tab, Mask::SHIFT_MASK, std::u32string(1, keys::kBackTab)},
        {GDK_KEY_ISO_Left_Tab, Mask::SHIFT_MASK | Mask::SUPER_MASK, U"\t"},
        {GDK_KEY_Return, Mask{}, U"\r"},
        {GDK_KEY_KP_Enter, Mask{}, std::u32string(1, keys::kEnter)},
        {GDK_KEY_BackSpace, Mask{}, std::u32string(1, keys::kDelete)},
        {GDK_KEY_Delete, Mask{}, std::u32string(1, keys::kForwardDelete)},
        {GDK_KEY_Page_Down, Mask::SHIFT_MASK, std::u32string(1, keys::kPageDown)},
        {GDK_KEY_Up, Mask{}, std::u32string(1, keys::kUpArrow)},
        {GDK_KEY_a, Mask::CONTROL_MASK, U"a"},
        {GDK_KEY_eacute, Mask{}, U"\u00e9"},
        {GDK_KEY_Shift_L, Mask{}, U""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(GtkMapShell::keyEventFor(c.keyval, c.state).characters, c.characters) << c.keyval;

    // Modifiers are read as everywhere in the view: Ctrl is Command, Super is Control.
    Modifiers const held =
        GtkMapShell::keyEventFor(GDK_KEY_Tab, Mask::CONTROL_MASK | Mask::SUPER_MASK | Mask::SHIFT_MASK).held;
    // Option must be off as well: no Alt was in the mask, so the three others must not spill into
    // it.
    EXPECT_TRUE(held.command && held.control && held.shift && !held.option);
}

// An item view that is its own widget, counting the frames that draw it.
class LayerItem : public Gtk::Widget, public test::FakeItemView, public ShadowCaster {
public:
    explicit LayerItem(SRect const& rect) {
        frame = rect;
        // The size request matches the frame, so that the widget gets the same room in the layer
        // as the map thinks it has.
        set_size_request(static_cast<int>(rect.Width()), static_cast<int>(rect.Height()));
    }
    ItemShadow const& shadow() const override { return cast; }

    int drawn = 0;
    ItemShadow cast;

protected:
    // GTK calls this when it needs a widget's drawing anew and may reuse the last one otherwise.
    // Tests should therefore ask whether the count is above zero, not for an exact number of
    // frames.
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const&) override { ++drawn; }
};

// Lists the children from first to last, which is also the order GTK draws them in, so the last
// one is in front.
std::vector<Gtk::Widget*> LayerChildren(Gtk::Widget& layer) {
    std::vector<Gtk::Widget*> children;
    for (Gtk::Widget* child = layer.get_first_child(); child != nullptr; child = child->get_next_sibling())
        children.push_back(child);
    return children;
}

TEST_F(MapShell, AnItemViewPlacedAmongOthersTakesItsPlaceInTheLayer) {
    LayerItem back(SRect(0, 0, 50, 40)), middle(SRect(10, 10, 60, 50)), front(SRect(20, 20, 70, 60));
    map->addMapItem(&back);
    map->addMapItem(&front);
    // The last argument names the view to go just above, here back, so middle lands between the
    // two already there.
    map->addItemView(&middle, nullptr, &back);
    EXPECT_EQ(LayerChildren(shell->itemLayer()), (std::vector<Gtk::Widget*>{&back, &middle, &front}));
    // Placed again, a view already on the layer moves rather than joining twice.
    map->addItemView(&front, &back, nullptr);
    // The second argument names the view to go below. Front moves to the start, and the layer
    // still has three children.
    EXPECT_EQ(LayerChildren(shell->itemLayer()), (std::vector<Gtk::Widget*>{&front, &back, &middle}));
    for (LayerItem* item : {&back, &middle, &front}) {
        map->RemoveItemView(item);
        // The items are locals of the test, and a GTK widget must have left its parent before it
        // is destroyed.
        item->unparent();
    }
}

// The items far from the shown part of the map are left out of the frame; one whose shadow
// reaches into it is drawn.
TEST_F(MapShell, OnlyTheItemsReachingIntoTheShownPartAreDrawn) {
    // One item lies in view, one far outside it, and one starts at 450, past the right edge of a
    // window 400 wide.
    LayerItem near(SRect(20, 20, 80, 60)), far(SRect(1500, 1000, 1560, 1040)), shading(SRect(450, 20, 500, 60));
    shading.cast.opacity = 0.5;
    shading.cast.rect = SRect(0, 0, 50, 40);
    // Moves the shadow's left edge from 450 to 420, and the blur spreads it further left, towards
    // the shown part.
    shading.cast.offset = SPoint(-30, 0);
    shading.cast.radius = 20;
    for (LayerItem* item : {&near, &far, &shading}) map->addMapItem(item);
    shell->widget().get_hadjustment()->set_value(0);
    shell->widget().get_vadjustment()->set_value(0);
    SRect const shown = map->portRect();
    // If the window came out wider, the item would be drawn for its own sake and the test would
    // say nothing about shadows.
    ASSERT_LT(shown.Right(), 450) << "the window shows the shading item itself";
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return near.drawn > 0 && shading.drawn > 0; }, test::kPatience));
    // Checked after the other two have been drawn, so a frame has certainly been made without the
    // far item.
    EXPECT_EQ(far.drawn, 0);

    // Brings the far item to about 100 across and 50 down in the window, so it must now be drawn.
    shell->widget().get_hadjustment()->set_value(1400);
    shell->widget().get_vadjustment()->set_value(950);
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return far.drawn > 0; }, test::kPatience));
    for (LayerItem* item : {&near, &far, &shading}) {
        map->RemoveItemView(item);
        item->unparent();
    }
}

// Over a link widget the pointer shows the hand and the link is highlighted; elsewhere it
// shows the controller's cursor.
TEST_F(MapShell, ThePointerFollowsTheViewsCursorsAndTrackedAreas) {
    Gtk::Widget& canvas = *shell->overlay().get_child();
    auto cursorName = [&canvas]() -> std::string {
        auto cursor = canvas.get_cursor();
        return cursor ? std::string(cursor->get_name()) : std::string();
    };
    controller.cursor = "crosshair";
    // One area of 8 by 8; the points 12 and 14 below lie inside it and 100 lies outside.
    links->widgetAreas = {SRect(10, 10, 18, 18)};
    shell->layoutNow();
    // The view learns its visible part once the scrolled window's layout is over.
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    log.clear();

    shell->pointerMoved(SPoint(12, 12));
    EXPECT_EQ(cursorName(), "pointer");
    // Still in the same area, so the log checked below must show no second highlight.
    shell->pointerMoved(SPoint(14, 14));
    shell->pointerMoved(SPoint(100, 100));
    EXPECT_EQ(cursorName(), "crosshair");
    EXPECT_EQ(log, (test::CallLog{"links.highlightLinkAt", "links.removeHighlights"}));

    shell->pointerMoved(SPoint(12, 12));
    // Leaves straight from inside the area: both the cursor and the highlight must be dropped
    // without a move outside first.
    shell->pointerLeft();
    EXPECT_EQ(cursorName(), "");
    EXPECT_EQ(log.back(), "links.removeHighlights");
}

TEST_F(MapShell, FocusComingAndGoingReachesTheBackdrop) {
    // Focus depends on the display. Where the window doesn't become active in three seconds, the
    // test is skipped rather than failed.
    if (!test::PumpMainLoopUntil([this] { return window->is_active(); }, std::chrono::seconds(3)))
        GTEST_SKIP() << "the virtual display gives no window the focus";
    Gtk::Widget& canvas = *shell->overlay().get_child();
    // The window may have given the view the focus when it was shown.
    window->unset_focus();
    // Lets a late focus change arrive before the log is cleared, so it can't be taken for the one
    // made next.
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    log.clear();
    ASSERT_TRUE(canvas.grab_focus());
    EXPECT_TRUE(test::PumpMainLoopUntil(
        [this] { return std::find(log.begin(), log.end(), "controller.updateBackdrop:yes") != log.end(); },
        test::kPatience));
    window->unset_focus();
    // Must be the last entry, since the earlier gain of focus left calls in the log too.
    EXPECT_TRUE(test::PumpMainLoopUntil(
        [this] { return !log.empty() && log.back() == "controller.updateBackdrop:no"; }, test::kPatience));
}

TEST_F(MapShell, TheWindowLosingFocusStopsTheLinkTimer) {
    shell->watchWindow(*window);
    if (!test::PumpMainLoopUntil([this] { return window->is_active(); }, std::chrono::seconds(3)))
        GTEST_SKIP() << "the virtual display gives no window the focus";
    log.clear();
    // Presenting a second window takes the activity from the first, which is the change the shell
    // watches for.
    Gtk::Window other;
    other.present();
    ASSERT_TRUE(test::PumpMainLoopUntil([this] { return !window->is_active(); }, test::kPatience));
    EXPECT_EQ(log.back(), "links.stop");
    other.destroy();
}

// Closing a tab or switching the view type drops the shell while its window stays open.
TEST_F(MapShell, TheWindowChangingAfterTheShellHasGoneCallsNothing) {
    shell->watchWindow(*window);
    // The window lets go of the shell's widget first. The map is then closed and released before
    // the shell, because it holds a bare pointer to it; TearDown finds the map null and skips it.
    window->unset_child();
    map->willClose();
    map.reset();
    shell.reset();
    // Sends the notice by hand, without a real change of focus. A handler still connected would
    // run here against the destroyed shell, so the test passes by getting through this line.
    g_object_notify(G_OBJECT(window->gobj()), "is-active");
}

}  // namespace
}  // namespace weft

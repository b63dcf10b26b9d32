#include <cairo.h>
#include <gtest/gtest.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/graphics/DC.h"
#include "model/attributes/Props.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "platform/UndoManager.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetSnapshot.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/map/gtk/GtkItemShadow.h"
#include "views/map/gtk/GtkMapShell.h"
#include "views/map/items/gtk/GtkItemField.h"
#include "views/map/items/gtk/GtkMapItem.h"

namespace weft {
namespace {

uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    unsigned char const* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<uint32_t const*>(row)[x];
}

unsigned AlphaAt(cairo_surface_t* surface, int x, int y) {
    return PixelAt(surface, x, y) >> 24;
}

// A press on an item part writes its code into the log.
class LoggingPart : public MapItemPart {
public:
    LoggingPart(KlxPartCode code, MapItemView& view, test::CallLog* log)
        : MapItemPart(code, view), log_(log) {}
    bool MouseDown(ItemMouseEvent const& event) override {
        std::string const clicks = event.clickCount > 1 ? " clicks:" + std::to_string(event.clickCount) : "";
        log_->push_back("part.mouseDown:" + std::to_string(Code()) + clicks);
        return true;
    }
    bool MouseDragged(ItemMouseEvent const& event) override {
        log_->push_back("part.mouseDragged:" + std::to_string(static_cast<int>(event.location.x)) + "," +
                        std::to_string(static_cast<int>(event.location.y)));
        return true;
    }

private:
    test::CallLog* log_;
};

class ItemWidget : public test::DisplayTest<test::ItemsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        shell = std::make_unique<GtkMapShell>();
        mapSurface = shell.get();
        MapParts parts;
        parts.partFactory = [this](int code, MapItemView& view) {
            return std::make_unique<LoggingPart>(code, view, &log);
        };
        MakeMap(std::move(parts));
        shell->attach(map);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(800, 600);
        window->set_child(shell->widget());
        map->SetFrameWithOffset(SRect(0, 0, 2000, 1500), SPoint());
        window->present();
        ASSERT_TRUE(test::PumpMainLoopUntil(
            [this] { return shell->widget().get_vadjustment()->get_page_size() > 0; }, test::kPatience));
    }
    void TearDown() override {
        if (map != nullptr) {
            map->willClose();
            map->GetLayout().Clear();
        }
        items.clear();
        if (window != nullptr) window->destroy();
    }

    // An item whose body, with the map's margin of 128, runs from (164, 164) to (336, 236).
    MapItemController& Note(char const* name) {
        return Item(Node::Create(name, document->Root()), SRect(100, 100, 400, 300),
                    GtkMapItem::MakeController(std::make_unique<test::RecordingDrag>()));
    }
    // A note at the frame, over the notes made before it.
    Node* NoteAt(char const* name, SRect const& frame) {
        return Item(Node::Create(name, document->Root()), frame,
                    GtkMapItem::MakeController(std::make_unique<test::RecordingDrag>()))
            .info()
            ->GetNode();
    }
    static GtkMapItem& Widget(MapItemController& item) {
        return *dynamic_cast<GtkMapItem*>(item.itemView()->surface());
    }
    void Settle() {
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    // A note that casts a black shadow 12 points right and down, its border bevelled by a blur.
    MapItemController& ShadowedNote(char const* name) {
        Props* props = document->AttributeStorage();
        props->CreateBasicAttribute("Shadow", "General", true, AttributeType::kBoolean);
        props->CreateBasicAttribute("ShadowColor", "General", true, AttributeType::kColor);
        for (char const* number : {"ShadowDistance", "ShadowBlur", "Border"})
            props->CreateBasicAttribute(number, "General", true, AttributeType::kNumber);
        for (char const* text : {"Shape", "BorderBevel"})
            props->CreateBasicAttribute(text, "General", true, AttributeType::kString);
        Policy().shadows = true;
        MapItemController& item = Note(name);
        Node* note = item.itemView()->Info()->GetNode();
        note->Set("Shadow", "true");
        note->Set("ShadowColor", "#000000");
        note->SetDouble("ShadowDistance", 12);
        note->Set("BorderBevel", "blur");
        note->SetDouble("Border", 2);
        item.itemView()->adjust();
        Settle();
        return item;
    }

    std::unique_ptr<GtkMapShell> shell;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(ItemWidget, AnItemTakesThePointerOnlyWhereItsHitTestSays) {
    MapItemController& item = Note("A");
    Settle();
    Gtk::Widget* picked = shell->overlay().pick(200, 200);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(picked == &Widget(item) || picked->is_ancestor(Widget(item)));
    EXPECT_EQ(shell->overlay().pick(110, 110), shell->overlay().get_child());
    EXPECT_EQ(shell->overlay().pick(700, 500), shell->overlay().get_child());
}

TEST_F(ItemWidget, AClickOnAnItemReachesItsPart) {
    MapItemController& item = Note("A");
    Policy().parts["titleBar"] = SRect(64, 64, 236, 90);
    // Points of the widget mean something once it is laid out where its item is.
    Settle();
    Widget(item).pressed(1, 100, 70, Gdk::ModifierType{});
    Widget(item).pressed(1, 100, 120, Gdk::ModifierType{});
    EXPECT_NE(std::find(log.begin(), log.end(), "part.mouseDown:12"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "part.mouseDown:0"), log.end());
}

TEST_F(ItemWidget, ADragReachesThePartAtThePointersPlaceInTheItemEvenBeforeTheWidgetHasFollowed) {
    MapItemController& item = Note("A");
    Policy().parts["titleBar"] = SRect(64, 64, 236, 90);
    Settle();
    Widget(item).pressed(1, 100, 70, Gdk::ModifierType{});
    // The drag moved the item 50 to the right; its widget is laid out there only later.
    item.itemView()->SetFrame(SRect(150, 100, 450, 300));
    Widget(item).dragged(120, 70, Gdk::ModifierType{});
    EXPECT_EQ(log.back(), "part.mouseDragged:70,70");
}

// In the layer, A's body runs from (164, 164) to (336, 236) and B's, over it, from (264, 214)
// to (436, 286); outside its body an item takes no point.
TEST_F(ItemWidget, ThePointerOnTheLayerReachesTheTopmostItemWhoseHitTestTakesIt) {
    Node* a = NoteAt("A", SRect(100, 100, 400, 300));
    Node* b = NoteAt("B", SRect(200, 150, 500, 350));
    Settle();
    GtkItemLayer& layer = shell->itemLayer();
    struct Case {
        double x;
        double y;
        Node* pressed;
    };
    for (Case const& c : {Case{170, 170, a}, Case{300, 220, b}, Case{430, 280, b}, Case{330, 170, a},
                          Case{110, 110, nullptr}, Case{300, 160, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        commands->dragged = nullptr;
        layer.pressed(1, c.x, c.y, Gdk::ModifierType{});
        EXPECT_EQ(commands->dragged, c.pressed);
        layer.released(c.x, c.y, Gdk::ModifierType{});
    }
}

// The layer's gesture counts clicks on over items; each item counts its own.
TEST_F(ItemWidget, ClicksAreCountedForEachItemOnItsOwn) {
    NoteAt("A", SRect(100, 100, 400, 300));
    NoteAt("B", SRect(200, 150, 500, 350));
    Settle();
    GtkItemLayer& layer = shell->itemLayer();
    for (auto [clicks, x, y] : {std::tuple{1, 170, 170}, std::tuple{2, 300, 220}, std::tuple{3, 300, 220},
                                std::tuple{4, 170, 170}, std::tuple{1, 170, 170}, std::tuple{2, 170, 170}}) {
        layer.pressed(clicks, x, y, Gdk::ModifierType{});
        layer.released(x, y, Gdk::ModifierType{});
    }
    std::vector<std::string> presses;
    std::copy_if(log.begin(), log.end(), std::back_inserter(presses),
                 [](std::string const& line) { return line.starts_with("part.mouseDown"); });
    EXPECT_EQ(presses, (std::vector<std::string>{"part.mouseDown:0", "part.mouseDown:0", "part.mouseDown:0 clicks:2",
                                                 "part.mouseDown:0", "part.mouseDown:0", "part.mouseDown:0 clicks:2"}));
}

// A press's drag and its release reach the item pressed, wherever the pointer goes meanwhile,
// and the pointer enters no other item till the release.
TEST_F(ItemWidget, ADragReachesTheItemPressedToItsReleaseWhereverThePointerGoes) {
    NoteAt("A", SRect(100, 100, 400, 300));
    NoteAt("B", SRect(200, 150, 500, 350));
    Settle();
    GtkItemLayer& layer = shell->itemLayer();
    layer.pointerMoved(170, 170);
    layer.pressed(1, 170, 170, Gdk::ModifierType{});
    layer.pointerMoved(300, 220);
    layer.dragged(300, 220, Gdk::ModifierType{});
    EXPECT_EQ(log.back(), "part.mouseDragged:200,120");
    layer.dragged(600, 500, Gdk::ModifierType{});
    EXPECT_EQ(log.back(), "part.mouseDragged:500,400");
    layer.released(600, 500, Gdk::ModifierType{});
    std::size_t const logged = log.size();
    layer.dragged(300, 220, Gdk::ModifierType{});
    layer.released(300, 220, Gdk::ModifierType{});
    EXPECT_EQ(log.size(), logged);
    EXPECT_EQ(std::count(log.begin(), log.end(), "commands.displayHover"), 1);
}

// Moving over the layer enters an item once, as it comes under the pointer.
TEST_F(ItemWidget, MovingOverTheLayerEntersEachItemAsItComesUnderThePointer) {
    NoteAt("A", SRect(100, 100, 400, 300));
    NoteAt("B", SRect(200, 150, 500, 350));
    Settle();
    GtkItemLayer& layer = shell->itemLayer();
    struct Case {
        double x;
        double y;
        long entered;
    };
    for (Case const& c : {Case{170, 170, 1}, Case{200, 200, 1}, Case{300, 220, 2}, Case{430, 280, 2},
                          Case{330, 170, 3}, Case{110, 110, 3}, Case{170, 170, 4}}) {
        layer.pointerMoved(c.x, c.y);
        EXPECT_EQ(std::count(log.begin(), log.end(), "commands.displayHover"), c.entered) << c.x << "," << c.y;
    }
    layer.pointerLeft();
    layer.pointerMoved(170, 170);
    EXPECT_EQ(std::count(log.begin(), log.end(), "commands.displayHover"), 5);
}

TEST_F(ItemWidget, TextDraggedOverTheLayerDropsOnTheItemUnderThePointer) {
    Node* a = NoteAt("A", SRect(100, 100, 400, 300));
    Node* b = NoteAt("B", SRect(200, 150, 500, 350));
    Settle();
    GtkItemLayer& layer = shell->itemLayer();
    EXPECT_TRUE(layer.dragMoved(170, 170));
    EXPECT_TRUE(layer.dragMoved(300, 220));
    EXPECT_FALSE(layer.dragMoved(110, 110));
    EXPECT_TRUE(layer.dropped("dropped words", 300, 220));
    EXPECT_FALSE(layer.dropped("missed", 110, 110));
    EXPECT_TRUE(layer.dropped("more words", 170, 170));
    layer.dragLeft();
    ASSERT_EQ(commands->imports.size(), 2u);
    EXPECT_EQ(commands->imports[0].first, b);
    EXPECT_EQ(commands->drops[0].data, "dropped words");
    EXPECT_EQ(commands->imports[1].first, a);
}

TEST_F(ItemWidget, ATextDropOnTheLowerHalfOfAnOutlineEntryGoesAfterIt) {
    map->beOutline();
    MapItemController& item = Note("Entry");
    EXPECT_TRUE(Widget(item).dropped("dropped words", 150, 120));
    ASSERT_EQ(commands->imports.size(), 1u);
    EXPECT_EQ(commands->imports[0].first, document->Root());
    EXPECT_EQ(commands->imports[0].second, item.info()->GetNode());
    EXPECT_EQ(commands->drops[0].data, "dropped words");
}

TEST_F(ItemWidget, TypingANameAndReturnCommitsOneRename) {
    MapItemController& item = Note("Old");
    Settle();
    item.BeginEditingName();
    auto& field = *dynamic_cast<GtkItemField*>(item.name());
    field.widget().get_buffer()->set_text("Typed");
    EXPECT_TRUE(field.keyPressed(GDK_KEY_Return, Gdk::ModifierType{}));
    EXPECT_EQ(item.info()->Name(), "Typed");
    EXPECT_EQ(map->undoManager()->UndoActionName(), "Rename");
    map->undoManager()->Undo();
    EXPECT_EQ(item.info()->Name(), "Old");
    EXPECT_FALSE(map->undoManager()->CanUndo());
}

// The note's title is drawn over its body: the field shows the title's ink and lets the body
// show through everywhere else.
TEST_F(ItemWidget, TheTitleFieldShowsItsTextWithoutABackgroundOfItsOwn) {
    MapItemController& item = Note("Harbour");
    Settle();
    Gtk::TextView& title = dynamic_cast<GtkItemField*>(item.name())->widget();
    Settle();
    int const width = title.get_width();
    int const height = title.get_height();
    ASSERT_TRUE(width > 40 && height > 4) << width << "x" << height;
    CairoSurfaceOwner const drawn = test::Snapshot(title, width, height);
    int inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) inked += AlphaAt(drawn.get(), x, y) > 0 ? 1 : 0;
    EXPECT_GT(inked, 0) << "the title's text is not drawn";
    EXPECT_LT(inked, width * height / 2) << "the field paints a background over the note";
}

// A map shows thousands of items, so no field has a text view until it is edited: the item
// draws its text meanwhile, and must draw it as the view then does, whatever the text's style.
TEST_F(ItemWidget, AFieldIsDrawnAsItsTextViewWouldDrawItUntilItIsEdited) {
    struct Case {
        char const* text;
        TextAlignment alignment;
        double lineSpacing;
        bool struckAndUnderlined;
    };
    for (Case const& c :
         {Case{"Harbour", TextAlignment::kLeft, 0, false},
          Case{"A harbour whose long name wraps over lines", TextAlignment::kCenter, 3, false},
          Case{"Two\nparagraphs, the second one wrapping over lines", TextAlignment::kRight, 2, true}}) {
        SCOPED_TRACE(c.text);
        MapItemController& item = Note("Title");
        Settle();
        EXPECT_FALSE(dynamic_cast<GtkItemField*>(item.name())->hasWidget());
        auto& field = *dynamic_cast<GtkItemField*>(item.subtitle());
        EXPECT_FALSE(field.hasWidget());
        field.SetShown(true);
        FieldStyle style = item.name()->Style();
        style.alignment = c.alignment;
        style.lineSpacing = c.lineSpacing;
        style.strikethrough = c.struckAndUnderlined;
        style.underline = c.struckAndUnderlined;
        field.SetStyle(style);
        // Tall enough for the wrapped lines, whose spacing shows.
        field.SetFrame(SRect(64, 84, 236, 150));
        field.SetText("");
        Settle();
        GtkMapItem& widget = Widget(item);
        CairoSurfaceOwner const blank = test::Snapshot(widget, 300, 200);
        field.SetText(c.text);
        Settle();
        CairoSurfaceOwner const drawn = test::Snapshot(widget, 300, 200);
        field.widget();
        Settle();
        CairoSurfaceOwner const viewed = test::Snapshot(widget, 300, 200);
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                inked += PixelAt(blank.get(), x, y) != PixelAt(drawn.get(), x, y) ? 1 : 0;
                differing += PixelAt(drawn.get(), x, y) != PixelAt(viewed.get(), x, y) ? 1 : 0;
            }
        EXPECT_GT(inked, 0) << "the title's text is not drawn";
        EXPECT_EQ(differing, 0);
    }
}

// The item's own node, as the layer's snapshot of its children finds it.
RenderNodeRef OwnNode(Gtk::Widget& item) {
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gtk_widget_snapshot_child(gtk_widget_get_parent(item.gobj()), item.gobj(), snapshot);
    RenderNodeRef const placed(gtk_snapshot_free_to_node(snapshot));
    if (placed == nullptr) return nullptr;
    GskRenderNode* own = gsk_render_node_get_node_type(placed.get()) == GSK_TRANSFORM_NODE
                             ? gsk_transform_node_get_child(placed.get())
                             : placed.get();
    return RenderNodeRef(gsk_render_node_ref(own));
}

// The toolkit draws every item again when the window's style changes, as it gains or loses the
// focus: the item gives the drawing it kept, and the layer's tiles keep their pictures. A change
// the item shows, or a field being edited, draws it afresh.
TEST_F(ItemWidget, AnItemDrawsAfreshOnlyForAChangeOfItsOwn) {
    MapItemController& item = Note("Kept");
    Settle();
    GtkMapItem& widget = Widget(item);
    RenderNodeRef const first = OwnNode(widget);
    ASSERT_NE(first, nullptr);
    widget.queue_draw();
    Settle();
    EXPECT_EQ(OwnNode(widget), first) << "drawn again for the toolkit's own asking";
    item.itemView()->SetNeedsDisplay();
    Settle();
    RenderNodeRef const changed = OwnNode(widget);
    EXPECT_NE(changed, first) << "kept through a change of its own";
    dynamic_cast<GtkItemField*>(item.name())->widget();
    Settle();
    RenderNodeRef const edited = OwnNode(widget);
    widget.queue_draw();
    Settle();
    EXPECT_NE(OwnNode(widget), edited) << "a field being edited kept";
}

TEST_F(ItemWidget, ZoomingInShowsTheNoteOnlyOnceTheItemHasGrownAndFaded) {
    MapItemController& item = Note("Top");
    Node* container = item.info()->GetNode();
    Node::Create("Inside", container);
    item.zoomIn();
    EXPECT_EQ(map->parent(), document->Root());
    EXPECT_GT(item.itemView()->Alpha(), 0);
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return map->parent() == container; }, test::kPatience));
}

// A note with a shadow casts it on the map: beyond its body by the shadow's distance, at half
// opacity; a note without one casts none, and a recycled item keeps none for its next note.
TEST_F(ItemWidget, ANoteWithAShadowCastsItBesideItsBodyAndARecycledItemKeepsNone) {
    MapItemController& item = ShadowedNote("Cast");
    Node* note = item.itemView()->Info()->GetNode();
    GtkMapItem& widget = Widget(item);
    EXPECT_EQ(widget.shadow().opacity, 0.5);
    EXPECT_EQ(widget.titleBlur(), 2 * 6 * 32 / 64.0);
    // The body runs from (64, 64) to (236, 136) in the item; its shadow 12 further right and down.
    CairoSurfaceOwner const cast = test::Snapshot(widget, 300, 200);
    EXPECT_GT(AlphaAt(cast.get(), 242, 142), 64u);
    EXPECT_EQ(AlphaAt(cast.get(), 242, 70), 0u);
    EXPECT_EQ(AlphaAt(cast.get(), 70, 142), 0u);

    // Beside the middle of its right side, whatever the outline.
    for (char const* shape : {"oval", "rectangle"}) {
        note->Set("Shape", shape);
        item.itemView()->adjust();
        Settle();
        CairoSurfaceOwner const shaped = test::Snapshot(widget, 300, 200);
        EXPECT_GT(AlphaAt(shaped.get(), 242, 112), 64u) << shape;
        EXPECT_EQ(AlphaAt(shaped.get(), 242, 70), 0u) << shape;
    }

    note->Set("Shadow", "false");
    item.itemView()->adjust();
    EXPECT_EQ(AlphaAt(test::Snapshot(widget, 300, 200).get(), 242, 142), 0u);

    note->Set("Shadow", "true");
    item.itemView()->adjust();
    item.itemView()->willBeRecycled();
    EXPECT_EQ(widget.shadow().opacity, 0);
    EXPECT_EQ(widget.titleBlur(), 0);
}

// A map laid out again moves its items by whole pixels, by sums whose fractions differ in their
// last bits: a shadowed item keeps its drawing then, and draws afresh for a move by a fraction.
TEST_F(ItemWidget, AShadowedItemMovedByWholePixelsKeepsItsDrawing) {
    MapItemController& item = ShadowedNote("Moved");
    GtkMapItem& widget = Widget(item);
    ASSERT_GT(widget.shadow().opacity, 0);
    SRect frame = item.itemView()->Frame();
    auto movedBy = [&](double x, double y) {
        frame.Offset(x, y);
        item.itemView()->SetFrame(frame);
        Settle();
        return OwnNode(widget);
    };
    movedBy(-frame.Left(), -frame.Top());
    RenderNodeRef const first = movedBy(15.7312, 10.4992);
    ASSERT_NE(first, nullptr);
    // 299.7312 lies 0.7312000000000012 past its pixel, 15.7312 0.7311999999999994 past its own.
    EXPECT_EQ(movedBy(284, 228), first) << "drawn again for a move by whole pixels";
    EXPECT_NE(movedBy(0.5, 0), first) << "kept through a move by half a pixel";
}

// Drawn by Cairo, a rectangle's shadow is a picture kept for every item that casts the same; it
// must look as the shadow worked out in place, wherever the item lies.
TEST_F(ItemWidget, APictureOfARectanglesShadowLooksAsTheShadowWorkedOutInPlace) {
    struct Case {
        SRect body;
        SPoint offset;
        double radius;
        SPoint itemAt;
    };
    Case const cases[] = {
        {SRect(64, 64, 236, 136), SPoint(12, 12), 6, SPoint(0, 0)},
        {SRect(10.5, 20.25, 106.5, 80.25), SPoint(3, 3), 2.5, SPoint(37, 11)},
        {SRect(40, 40, 120, 90), SPoint(2, 0), 0, SPoint(5, 7)},
        {SRect(30, 30, 130, 90), SPoint(6, 6), 4, SPoint(12.375, 40.5)},
    };
    for (Case const& c : cases) {
        auto render = [&c](bool asPicture) {
            ItemShadow shadow;
            shadow.opacity = 0.5;
            shadow.rect = c.body;
            shadow.offset = c.offset;
            shadow.radius = c.radius;
            Glib::RefPtr<Gtk::Snapshot> snapshot = Gtk::Snapshot::create();
            graphene_point_t const at = GRAPHENE_POINT_INIT(float(c.itemAt.x), float(c.itemAt.y));
            gtk_snapshot_translate(snapshot->gobj(), &at);
            // The item's place past whole pixels, as the widget reads it from its layer.
            ShadowPicture const picture{1, SPoint(c.itemAt.x - std::floor(c.itemAt.x), c.itemAt.y - std::floor(c.itemAt.y))};
            AppendItemShadow(*snapshot, shadow, asPicture ? &picture : nullptr);
            GskRenderNode* node = gtk_snapshot_free_to_node(GTK_SNAPSHOT(g_object_ref(snapshot->gobj())));
            CairoSurfaceOwner surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200), cairo_surface_destroy);
            CairoContextOwner const cg(cairo_create(surface.get()), cairo_destroy);
            cairo_set_source_rgb(cg.get(), 1, 1, 1);
            cairo_paint(cg.get());
            if (node != nullptr) gsk_render_node_draw(node, cg.get());
            if (node != nullptr) gsk_render_node_unref(node);
            cairo_surface_flush(surface.get());
            return surface;
        };
        CairoSurfaceOwner const inPlace = render(false);
        CairoSurfaceOwner const picture = render(true);
        int worst = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                uint32_t const a = PixelAt(inPlace.get(), x, y), b = PixelAt(picture.get(), x, y);
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
            }
        EXPECT_LE(worst, 1) << "body at " << c.body.Left() << "," << c.body.Top();
        EXPECT_LT(PixelAt(inPlace.get(), int(c.itemAt.x + c.body.Right() + c.offset.x) - 1,
                          int(c.itemAt.y + c.body.Bottom() + c.offset.y) - 1) & 0xff, 0xffu) << "no shadow drawn beside the body at " << c.body.Left();
    }
}

}  // namespace
}  // namespace weft

/*
 * Exercises selecting notes in a map view, by direct calls, by range and by a dragged marquee, and
 * the choice of the mouse cursor. The fixture puts a real KlxMapSelector into the map, so a
 * selection made through it can be read back from the map, the view state and the document. Notes
 * get layout records by hand, because the marquee picks by their frames and an outline range
 * depends on which containers are expanded. Notifications and redraws are counted in a shared call
 * log, which tests clear before the step they measure.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controllers/KlxMapCursor.h"
#include "controllers/KlxMapSelector.h"
#include "controllers/SelectionMarquee.h"
#include "foundation/graphics/DC.h"
#include "model/attributes/CachedAttribute.h"
#include "model/attributes/Props.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "platform/UndoManager.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/map/items/MapItemView.h"

namespace weft {
namespace {

// A map view with the real selector over the document's selection.
class Selection : public test::ItemsTest {
protected:
    // The map takes ownership of the selector, so its raw pointer is kept before the move.
    // initForMap comes last because it needs the map that MakeMap has just made.
    Selection() {
        Props* props = document->AttributeStorage();
        props->AddAttribute(
            new OutlineOrderAttribute("OutlineOrder", props->Root(), false, AttributeType::kNumber));
        MapParts parts;
        auto helper = std::make_unique<KlxMapSelector>();
        selector = helper.get();
        parts.selector = std::move(helper);
        MakeMap(std::move(parts));
        selector->initForMap(map);
    }

    // A note with a shown record at the frame, in the view's coordinates.
    Node* Note(char const* name, SRect const& frame = SRect(0, 0, 10, 10), Node* parent = nullptr) {
        Node* container = parent != nullptr ? parent : document->Root();
        // Added after the container's last child, so notes stand in the order a test creates them.
        // Selected() lists names in that outline order, not in the order of selecting.
        Node* note = Node::Create(name, container, container->YoungestSon());
        LayoutInfo* record = map->InfoFor(note, true);
        record->SetFrame(frame);
        record->SetVisible(true);
        record->SetInUse(true);
        // Refreshed after every insertion, so that the stored outline order includes the new note.
        document->UpdateOutlineOrder();
        return note;
    }
    long Calls(char const* call) const { return std::count(log.begin(), log.end(), call); }
    // The cast is unchecked, so this may be used only for items whose surface is a
    // RecordingItemSurface.
    static int Displays(MapItemController& item) {
        return static_cast<test::RecordingItemSurface*>(item.itemView()->surface())->displays;
    }

    KlxMapSelector* selector = nullptr;
};

// The selector.

TEST_F(Selection, TheAfterStepRunsOnlyWhenTheSelectionCanHaveChanged) {
    Node* a = Note("A");
    struct Case {
        char const* what;
        std::function<void()> change;
        // The cases run in order on one selection and each depends on the one before. The first
        // selects A, the second repeats that, and the third takes A out by extending with it,
        // which leaves nothing selected for the last two. The before step is expected each time,
        // the after step only in three of the five.
        long wills, dids;
    } const cases[] = {
        {"click an unselected note", [&] { selector->select(a, false); }, 1, 1},
        {"click the only selected note again", [&] { selector->select(a, false); }, 1, 0},
        {"extend by the selected note", [&] { selector->select(a, true); }, 1, 1},
        {"select none with nothing selected", [&] { selector->select(nullptr, false); }, 1, 0},
        {"clear an empty selection", [&] { selector->clearSelection(); }, 1, 1},
    };
    for (auto const& c : cases) {
        log.clear();
        c.change();
        EXPECT_EQ(Calls("controller.willChangeSelection"), c.wills) << c.what;
        EXPECT_EQ(Calls("controller.didChangeSelection"), c.dids) << c.what;
        // Editing is cancelled along with the before step, even where the selection turns out to
        // stay the same.
        EXPECT_EQ(Calls("commands.cancelEditing"), c.wills) << c.what;
    }
}

TEST_F(Selection, AChangeRedrawsTheOldAndNewItemsAndStoresTheSelection) {
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root(), a);
    Node* c = Node::Create("C", document->Root(), b);
    MapItemController& itemA = Item(a, SRect(0, 0, 100, 100));
    MapItemController& itemB = Item(b, SRect(200, 0, 300, 100));
    MapItemController& itemC = Item(c, SRect(400, 0, 500, 100));
    selector->select(a);
    // Gives the selector a direction to lose: selecting B must put it back to 0, in the selector
    // and in the document's selection.
    selector->setSelectionDirection(2);
    int const before[] = {Displays(itemA), Displays(itemB), Displays(itemC)};
    log.clear();

    selector->select(b);
    EXPECT_GT(Displays(itemA), before[0]);
    EXPECT_GT(Displays(itemB), before[1]);
    // C was selected neither before nor after, so it must not be redrawn.
    EXPECT_EQ(Displays(itemC), before[2]);
    EXPECT_EQ(map->viewState()->selection(), NodeVector(b));
    EXPECT_EQ(selector->selectionDirection(), 0);
    EXPECT_FALSE(selector->selection().IsSelectingDown());
    // The clicked item takes the keys.
    EXPECT_EQ(Calls("item.makeFirstResponder"), 1);
}

TEST_F(Selection, TheDirectionIsRecordedInTheDocumentsSelection) {
    // 1 stands for up, 2 for down and 0 for neither. Ending on 0 checks that an earlier direction
    // is cleared.
    for (int direction : {1, 2, 0}) {
        selector->setSelectionDirection(direction);
        EXPECT_EQ(selector->selection().IsSelectingUp(), direction == 1);
        EXPECT_EQ(selector->selection().IsSelectingDown(), direction == 2);
    }
}

TEST_F(Selection, SelectingSeveralNotesWithoutExtendingKeepsThemAll) {
    Node* a = Note("A");
    Node* b = Note("B");
    Node* c = Note("C");
    selector->selectNodes(NodeVector({a, b}), false);
    EXPECT_EQ(Selected(), "A B");
    selector->selectNodes(NodeVector({c}), true);
    EXPECT_EQ(Selected(), "A B C");
    // A relayout restores a selection of several notes.
    map->doLayout();
    EXPECT_EQ(Selected(), "A B C");
}

TEST_F(Selection, ValidatingDropsNotesThatLeftTheDocument) {
    Node* a = Note("A");
    Node* b = Note("B");
    b->Hide();
    // B is still in the list passed in, so it is the validation that has to filter it out and
    // select what remains.
    selector->validateAndSelect(NodeVector({a, b}));
    EXPECT_EQ(map->selectedNotes(), NodeVector(a));
}

TEST_F(Selection, ARangeCoversTheShownOutlineBetweenTwoNotes) {
    map->beOutline();
    Node* a = Note("A");
    Node* b = Note("B");
    Node* open = Note("Open");
    // The empty frame is only there to reach the parent argument; the range follows the outline.
    Note("Shown", SRect(), open);
    Node* closed = Note("Closed");
    Note("Folded", SRect(), closed);
    Node* d = Note("D");
    map->InfoFor(open)->SetExpanded(true);
    map->InfoFor(closed)->SetExpanded(false);

    selector->select(b);
    selector->rangeSelect(d);
    // Shown is included because its container is expanded, while Folded is left out because Closed
    // is collapsed. Closed itself still counts as a shown row.
    EXPECT_EQ(Selected(), "B Open Shown Closed D");

    selector->select(b);
    // The range also runs upwards, and selecting B first drops the earlier range, so only A and B
    // remain.
    selector->rangeSelect(a);
    EXPECT_EQ(Selected(), "A B");

    // Nothing selected: the note alone.
    selector->clearSelection();
    selector->rangeSelect(d);
    EXPECT_EQ(Selected(), "D");
}

TEST_F(Selection, ARangeInAMapAddsOnlyTheClickedNote) {
    Node* b = Note("B");
    Note("C");
    Node* d = Note("D");
    selector->select(b);
    selector->rangeSelect(d);
    // C lies between the two in outline order but is not picked up, since the map is not showing
    // an outline here.
    EXPECT_EQ(Selected(), "B D");
}

// The marquee.

class MarqueeUser : public SelectionMarqueeUser {
public:
    explicit MarqueeUser(KlxMap* view) : view_(view) {}

protected:
    KlxMap* marqueeView() const override { return view_; }

private:
    KlxMap* view_;
};

// Lays out one note of each sort that the marquee treats differently, with Other far enough away
// that only a deliberate selection reaches it.
class Marquee : public Selection {
protected:
    Marquee() {
        map->setUndoManager(undo);
        Note("Plain", SRect(0, 0, 100, 100));
        Node* adornment = Adornment::Create(document->Root(), document->Root()->YoungestSon(), 0, 0, false);
        adornment->SetName("Adornment");
        LayoutInfo* record = map->InfoFor(adornment, true);
        record->SetFrame(SRect(200, 0, 400, 200));
        record->SetVisible(true);
        Note("Locked", SRect(0, 200, 100, 300))->SetBoolean("Lock", true);
        // This frame lies over Plain's corner, so a marquee over that corner touches both. The
        // name is absent from every expected result, which shows that notes marked inside are
        // passed over.
        map->InfoFor(Note("Inside", SRect(0, 0, 50, 50)))->SetInside(true);
        other = Note("Other", SRect(600, 600, 700, 700));
    }

    std::string Drag(SPoint const& from, SPoint const& to, Modifiers const& held = {}) {
        marquee.startAt(from);
        // Stops halfway, so the end point reaches the marquee only through mouseUp. For (150, -10)
        // to (450, 250) the halfway point is (300, 120), which does not yet enclose the adornment;
        // it is selected only if mouseUp applies the last point.
        marquee.mouseDragged(SPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        marquee.mouseUp(to, held, user);
        return Selected();
    }

    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    // Both members need the map, which exists by now because the Selection base constructor has
    // already run.
    SelectionMarquee marquee{map};
    MarqueeUser user{map.get()};
    Node* other = nullptr;
};

TEST_F(Marquee, TouchingTakesNotesButAdornmentsOnlyWhenEnclosedAndLockedNever) {
    struct Case {
        SPoint from, to;
        char const* selected;
    } const cases[] = {
        {{50, 50}, {250, 150}, "Plain"},
        {{250, 150}, {50, 50}, "Plain"},
        {{150, -10}, {450, 250}, "Adornment"},
        {{450, 250}, {150, -10}, "Adornment"},
        {{-10, -10}, {450, 350}, "Plain Adornment"},
        {{500, 500}, {550, 550}, ""},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(Drag(c.from, c.to), c.selected) << c.from.x << "," << c.from.y;
        EXPECT_FALSE(marquee.active());
    }
}

TEST_F(Marquee, ShiftAddsAndEachMarqueeIsOneSelect) {
    selector->select(other);
    EXPECT_EQ(Drag({-10, -10}, {50, 50}, {.shift = true}), "Plain Other");
    EXPECT_EQ(undo->UndoActionName(), "Select");
    // One undo brings back the selection from before the drag and leaves nothing more to undo, so
    // neither the halfway step nor the earlier direct select added a step of its own.
    undo->Undo();
    EXPECT_EQ(Selected(), "Other");
    EXPECT_FALSE(undo->CanUndo());

    EXPECT_EQ(Drag({-10, -10}, {50, 50}), "Plain");
}

TEST_F(Marquee, OnlyAnActiveMarqueeFollowsTheMouseAndDraws) {
    Note("Far", SRect(900, 900, 950, 950));
    // Without startAt, both calls must do nothing: no selection and no redraw.
    marquee.mouseDragged(SPoint(5, 5));
    marquee.mouseUp(SPoint(5, 5), {}, user);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(Calls("surface.setNeedsDisplay"), 0);

    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40), cairo_surface_destroy);
    QuartzDC dc(image.get());
    auto inked = [&image](int x0, int y0, int x1, int y1) {
        // Cairo may hold back drawing, so the surface is flushed before its pixels are read.
        cairo_surface_flush(image.get());
        unsigned char const* data = cairo_image_surface_get_data(image.get());
        int const stride = cairo_image_surface_get_stride(image.get());
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (data[y * stride + x * 4 + 3] != 0) return true;
        return false;
    };
    marquee.draw(dc);
    EXPECT_FALSE(inked(0, 0, 39, 39));

    // Dragged up and to the left: the dashed frame spans both corners, its inside stays clear.
    marquee.startAt(SPoint(30, 30));
    marquee.mouseDragged(SPoint(10, 10));
    EXPECT_GE(Calls("surface.setNeedsDisplay"), 1);
    marquee.draw(dc);
    // A line along y = 10 can cover pixel rows 9 and 10, so both are searched; the left edge is
    // treated likewise. The check for a clear inside starts two pixels in to stay off the line.
    EXPECT_TRUE(inked(10, 9, 30, 10));
    EXPECT_TRUE(inked(9, 10, 10, 30));
    EXPECT_FALSE(inked(12, 12, 28, 28));
}

// The cursor.

class CursorController : public test::RecordingController {
public:
    CursorController(test::CallLog* log, KlxMapCursor* cursor) : RecordingController(log), cursor_(cursor) {}
    // Answers the view through the cursor object under test, passing on the current drag state, so
    // the view's cursor rects show what KlxMapCursor chose.
    std::string chosenCursor() const override { return cursor_->chosenCursor(dragScrolling()); }

private:
    KlxMapCursor* cursor_;
};

TEST_F(Selection, TheCursorFollowsOptionAndDragScrolling) {
    struct Case {
        bool option, scrolling;
        // Option wins whether or not a drag is scrolling; without it, scrolling decides between
        // grabbing and grab.
        char const* cursor;
    } const cases[] = {{true, false, "crosshair"},
                       {true, true, "crosshair"},
                       {false, true, "grabbing"},
                       {false, false, "grab"}};
    KlxMapCursor cursor;
    CursorController owner(&log, &cursor);
    map->setViewController(&owner);
    for (auto const& c : cases) {
        // Set before flagsChanged, because the view asks for its cursor during that call.
        owner.scrollingByDrag = c.scrolling;
        // The modifier change has the view collect its cursors again at once.
        cursor.flagsChanged({.option = c.option}, *map);
        ASSERT_FALSE(map->cursorRects().empty());
        EXPECT_EQ(map->cursorRects().front().cursor, c.cursor);
        EXPECT_EQ(cursor.chooseCursor(c.scrolling), c.cursor);
        EXPECT_EQ(cursor.cursor(), c.cursor);
    }
    // The owner is local to this test, so the map gets the fixture's controller back before the
    // owner is destroyed.
    map->setViewController(&controller);
}

}  // namespace
}  // namespace weft

/*
 * Checks how an item of the map answers the mouse: which part takes a press, what a click does to
 * the selection and the undo record, and when a hold or double click on the title starts editing.
 * A test makes notes through the fixture, then sends press, drag and release straight to one
 * item's view, so no hit test of the map chooses the item. The title bar's rectangle and the title
 * field's frame, both set by the tests, decide where in the item a press lands. Timed cases move a
 * shared clock by hand, so nothing here waits in real time.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "tests/views/map/items/PartsFixture.h"
#include "views/map/items/MapItemEditing.h"

namespace weft {
namespace {

using test::FakeField;

// Notes of 300 by 200 whose bodies run from (64, 64) to (236, 136) in their items; the title
// bar covers the whole body, as a plain note's does.
class Parts : public test::PartsTest {
protected:
    Parts() { Policy().parts["titleBar"] = SRect(64, 64, 236, 136); }

    // All these notes share one frame and so lie over one another, which does no harm as events
    // name their item. At the scale of 32 the note gets Xpos and Ypos 64 / 32 = 2, Width (300 -
    // 128) / 32 = 5.375 and Height (200 - 128) / 32 = 2.25.
    MapItemController& Plain(char const* name = "A") { return Note(name, SRect(0, 0, 300, 200)); }
};

TEST_F(Parts, TheFactoryMakesABodyForBodyAndTitleBarAndAPlainPartThatIgnoresPressesOtherwise) {
    MapItemController& item = Plain();
    for (KlxPartCode code : {11, 12}) {
        auto part = MapItemPart::For(code, *item.itemView());
        EXPECT_NE(dynamic_cast<MapItemPartBody*>(part.get()), nullptr) << code;
        EXPECT_EQ(part->Code(), code);
    }
    for (KlxPartCode code : {0, 15, 16, 17, 99}) {
        auto part = MapItemPart::For(code, *item.itemView());
        // typeid compares the exact class, so a body part returned for one of these codes would
        // fail here, though it passes as a MapItemPart everywhere else.
        EXPECT_EQ(typeid(*part), typeid(MapItemPart)) << code;
        EXPECT_EQ(part->Code(), code);
        EXPECT_FALSE(part->MouseDown({SPoint(100, 100), {}, 1})) << code;
        EXPECT_FALSE(part->MouseDragged({SPoint(120, 100), {}, 1})) << code;
        EXPECT_FALSE(part->MouseUp({SPoint(120, 100), {}, 1})) << code;
    }
}

TEST_F(Parts, APartWhoseViewHasGoneReachesNothingAndTakesNoDrag) {
    auto controller = MakeController(&log);
    auto part = MapItemPart::For(11, *controller->itemView());
    // The part has to be made while the view exists and then outlive it; each call below runs
    // after the controller is destroyed.
    controller.reset();
    EXPECT_EQ(part->View(), nullptr);
    EXPECT_EQ(part->Info(), nullptr);
    EXPECT_EQ(part->Margin(), 0);
    EXPECT_EQ(part->TimelineStartAttribute(), "");
    EXPECT_FALSE(part->MouseDragged({SPoint(120, 100), {}, 1}));
}

TEST_F(Parts, APlainNotesTitleBarIsTheWholeNoteAndAContainerBelowItsBarPicksUpTheInteriorNote) {
    MapItemController& plain = Plain();
    EXPECT_TRUE(Press(plain, SPoint(200, 130)));
    EXPECT_EQ(Body(plain)->Code(), 12);
    Release(plain, SPoint(200, 130));

    // The policy is shared by the items, so the bar is narrowed only after the plain note's press
    // is done.
    Policy().parts["titleBar"] = SRect(64, 64, 236, 84);
    MapItemController& container = Note("C", SRect(400, 0, 700, 200));
    Field(container.name()).frame = SRect();
    Node* inner = Node::Create("Inner", container.info()->GetNode());
    LayoutInfo* interior = map->InfoFor(inner, true);
    // Interior notes lie in their container's item, shifted up by its title bar.
    interior->SetFrame(SRect(100, 60, 200, 100));
    // In the item this is (550 - 400, 100 - 0) = (150, 100): inside the body, but below the bar's
    // bottom edge at 84, hence code 11 instead of 12.
    EXPECT_TRUE(Press(container, SPoint(550, 100)));
    EXPECT_EQ(Body(container)->Code(), 11);
    EXPECT_EQ(Body(container)->ActiveChild(), interior);
}

// The selection a click leaves, and whether it registered "Select". Another note is selected
// too, so that every toggle changes the selection.
TEST_F(Parts, ACommandClickTogglesOnceWithOneSelectAndAPlainClickOnASelectedNoteRecordsNothing) {
    struct Case {
        char const* what;
        bool locked;
        bool selectedBefore;
        bool command;
        bool selectedAfter;
        bool undoable;
    } const cases[] = {
        {"plain click on a selected note", false, true, false, true, false},
        {"command click on a selected note", false, true, true, false, true},
        {"command click on a locked note", true, false, true, true, true},
        {"plain click on a locked note", true, false, false, true, true},
    };
    MapItemController& other = Plain("Other");
    for (Case const& c : cases) {
        MapItemController& item = Plain(c.what);
        item.info()->SetBoolean("Lock", c.locked);
        NodeSelection(other.info()->GetNode()).Select(false);
        if (c.selectedBefore) NodeSelection(item.info()->GetNode()).Select(true);
        // A new manager comes after the selecting above, so CanUndo tells of this click alone.
        map->setUndoManager(platform::UndoManager::Make());
        // Press and release must toggle once between them: a second toggle would take the selected
        // note from selected to deselected and back, failing its case.
        Press(item, SPoint(100, 80), {.command = c.command});
        Release(item, SPoint(100, 80));
        EXPECT_EQ(item.info()->IsSelected(), c.selectedAfter) << c.what;
        EXPECT_EQ(Undo().CanUndo(), c.undoable) << c.what;
        if (c.undoable) {
            EXPECT_EQ(Undo().UndoActionName(), "Select") << c.what;
        }
        NodeSelection(item.info()->GetNode()).Deselect();
    }
}

// A release takes the container mark off the notes that show one, and makes no record for a
// note that has none, however many the map shows.
TEST_F(Parts, AReleaseEndsTheContainerMarksAndMakesNoRecordForANoteWithout) {
    MapItemController& item = Plain("Clicked");
    MapItemController& marked = Plain("Marked");
    marked.info()->BeContainer(true);
    Node* far = Node::Create("Far", document->Root());
    LayoutMap& layout = map->GetLayout();
    // The maker creates a record for whatever note it is handed, so a release that asked it about
    // every note would leave one for "Far", which the last check would find.
    layout.SetMaker([&layout](Node const* note) { layout.CreateFor(note); }, [] { return SRect(); });
    Press(item, SPoint(100, 80));
    Release(item, SPoint(100, 80));
    EXPECT_FALSE(marked.info()->BeContainer());
    EXPECT_FALSE(layout.Has(far));
}

TEST_F(Parts, AContextMenuOnAnUnselectedNoteSelectsItFirst) {
    MapItemController& item = Plain();
    // The part is used directly, with no press before it, so the selection can only come from the
    // menu call.
    auto part = MapItemPart::For(12, *item.itemView());
    EXPECT_EQ(part->MenuForEvent({SPoint(100, 80), {}, 1}), MapItemPart::Menu::kItem);
    EXPECT_TRUE(item.info()->IsSelected());
    EXPECT_EQ(Undo().UndoActionName(), "Select");
}

// The title field lies over the top of the body.
class TitleTimer : public Parts {
protected:
    TitleTimer() : item(Plain()) {
        Field(item.name()).frame = SRect(64, 64, 236, 84);
        // Both tests begin with the note already selected.
        NodeSelection(item.info()->GetNode()).Select(false);
    }
    // The view and the field each keep an editing flag and both must be set; a test that starts
    // over has to clear both.
    bool Editing() { return item.itemView()->editingName() && Field(item.name()).editing; }

    MapItemController& item;
};

TEST_F(TitleTimer, HoldingStillOnTheTitleForASecondEditsItAndAnythingSoonerOnlySelects) {
    struct Case {
        char const* what;
        Modifiers held;
        double releaseAt;
        bool dragFirst;
        bool editing;
    } const cases[] = {
        {"held still", {}, 2.0, false, true},
        {"released sooner", {}, 0.5, false, false},
        {"dragged sooner", {}, 2.0, true, false},
        {"with shift", {.shift = true}, 2.0, false, false},
    };
    for (Case const& c : cases) {
        Field(item.name()).editing = false;
        item.itemView()->editing()->setEditingName(false);
        // The clock runs on from case to case, so times are counted from each case's own press.
        double const start = services.clock;
        Press(item, SPoint(100, 70), c.held);
        if (c.dragFirst) {
            services.AdvanceTo(start + 0.5);
            // A move of a single point, half a second after the press, is enough to call off the
            // edit.
            Drag(item, SPoint(101, 70));
        }
        services.AdvanceTo(start + c.releaseAt);
        Release(item, SPoint(101, 70));
        // Goes well past the one-second hold before looking: after a release at 0.5, an edit still
        // pending would start at 1 and be seen at 3.
        services.AdvanceTo(start + 3);
        EXPECT_EQ(Editing(), c.editing) << c.what;
        EXPECT_TRUE(item.info()->IsSelected()) << c.what;
    }
}

TEST_F(TitleTimer, ADoubleClickEditsAtOnceAndACommandDoubleClickZoomsIn) {
    Press(item, SPoint(100, 70), {}, 2);
    // The clock has not moved since the press, so the edit did not come from the hold.
    EXPECT_TRUE(Editing());
    Release(item, SPoint(100, 70));

    Field(item.name()).editing = false;
    item.itemView()->editing()->setEditingName(false);
    Press(item, SPoint(100, 70), {.command = true}, 2);
    Release(item, SPoint(100, 70));
    // Three seconds also outlast the hold, so the check below rules out a late edit as well as an
    // immediate one.
    services.AdvanceTo(services.clock + 3);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(map->parent(), item.info()->GetNode());
}

}  // namespace
}  // namespace weft

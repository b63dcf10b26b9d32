/*
 * Drives map items through a fixture of fakes: the tests place items in a map, make the calls that
 * a click, key press, edit or drag would cause, and then read back attributes, field state, frames
 * and undo names. The fakes write their calls as strings to a shared log, so a test clears the log
 * just before the step it is about and then counts entries or looks at the last one. The fixture's
 * drawing policy supplies the part rectangles and switches that the geometry and formatter answer
 * from. Where single undo steps matter, the open group is closed between two actions so that one
 * Undo does not cover both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "model/agents/Agent.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NodeText.h"
#include "platform/UndoManager.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/framework/AnimationContext.h"
#include "views/map/items/MapItemAdjuster.h"
#include "views/map/items/MapItemCaptionFormatter.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemEditing.h"
#include "views/map/items/MapItemFormatter.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemTextController.h"
#include "views/map/items/MapItemView.h"

namespace weft {
namespace {

using test::FakeField;

class Items : public test::ItemsTest {
protected:
    // The map must exist before a test body runs, since Note, UndoName and EndTurn all work on it.
    Items() { MakeMap(); }

    // Matches whole log entries, so a call logged with an argument, such as
    // "highlighter.highlight:15", is counted only under its full text.
    int Count(std::string const& call) const {
        return static_cast<int>(std::count(log.begin(), log.end(), call));
    }
    std::string UndoName() const { return map->undoManager()->UndoActionName(); }
    // Closes the open undo group, as the end of a main-loop turn does.
    void EndTurn() const {
        // The empty pair leaves no step of its own: after a select and two of these calls, one
        // Undo uses up all there is to undo.
        map->undoManager()->BeginGroup();
        map->undoManager()->EndGroup();
    }

    // An item of 300 by 200 whose body, with the map's margin of 128, lies at (64, 64).
    MapItemController& Note(char const* name, SRect frame = SRect(0, 0, 300, 200)) {
        // Makes a new node directly under the root on each call, so loops that pass the same name
        // still start every case with a fresh note.
        return Item(Node::Create(name, document->Root()), frame);
    }
};

// The controller and its view.

TEST_F(Items, AControllerBuiltInCodeHasNameAndSubtitleFieldsOneAboveTheOther) {
    // The caption widget is left out on purpose; the controller must then answer null for it
    // instead of making one.
    ItemWidgets widgets;
    widgets.name = std::make_unique<FakeField>();
    widgets.subtitle = std::make_unique<FakeField>();
    auto controller = MapItemController::Make(std::move(widgets), nullptr);
    // The default frame is 100 high, and the two fields split it at y = 50.
    EXPECT_EQ(controller->itemView()->Frame(), SRect(0, 0, 300, 100));
    EXPECT_EQ(controller->name()->Frame(), SRect(0, 0, 300, 50));
    EXPECT_EQ(controller->subtitle()->Frame(), SRect(0, 50, 300, 100));
    EXPECT_EQ(controller->caption(), nullptr);
    // The view is the field's delegate, which is how key commands in the title come to its
    // doCommand.
    EXPECT_EQ(controller->name()->Delegate(), controller->itemView());
}

TEST_F(Items, EscapeDeletesOnlyAnUntitledNoteAndAlwaysCancels) {
    struct Case {
        char const* name;
        int deletes;
    } const cases[] = {{"", 1}, {"Titled", 0}};
    for (Case const& c : cases) {
        MapItemController& item = Note(c.name);
        NodeSelection(item.info()->GetNode()).Select(false);
        // Editing has to be under way, or the closing check that the item is no longer editing
        // would prove nothing.
        item.itemView()->beginEditingName();
        log.clear();
        item.cancelOperation();
        EXPECT_EQ(Count("commands.deleteForward"), c.deletes) << c.name;
        // The cancel is the last entry in both cases, so for the untitled note the deletion has to
        // come before it.
        EXPECT_EQ(log.back(), "commands.cancelOperation") << c.name;
        EXPECT_FALSE(item.isEditing());
    }
}

TEST_F(Items, NoneInThePrototypeMenuRemovesEverySelectedNotesPrototypeAsOneStep) {
    Node* prototype = Node::Create("P", document->Root());
    prototype->SetBoolean("IsPrototype", true);
    MapItemController& a = Note("A");
    MapItemController& b = Note("B");
    for (MapItemController* item : {&a, &b}) {
        item->info()->SetString("Prototype", "P");
        // Both notes have to be in the selection when the menu opens, because the choice is made
        // through a alone and is expected to reach b as well.
        NodeSelection(item->info()->GetNode()).Select(true);
    }
    a.choosePrototype();
    auto* surface = static_cast<test::RecordingItemSurface*>(a.itemView()->surface());
    // The menu lists "none", a separator and then the one node marked as a prototype.
    EXPECT_EQ(surface->titles, (std::vector<std::string>{"none", "-", "P"}));
    ASSERT_TRUE(surface->choose);
    // Plays the user's pick by calling the callback that the recording surface kept when the menu
    // was opened.
    surface->choose("none");
    EXPECT_EQ(a.info()->GetString("Prototype"), "");
    EXPECT_EQ(b.info()->GetString("Prototype"), "");
    EXPECT_EQ(UndoName(), "Change prototype");
    // One Undo brings back both prototypes, which holds only if the two changes share a group.
    map->undoManager()->Undo();
    EXPECT_EQ(a.info()->GetString("Prototype"), "P");
    EXPECT_EQ(b.info()->GetString("Prototype"), "P");
}

// Drops: the body of a 300 by 200 item lies from (64, 64) to (236, 136), centre (150, 100).
TEST_F(Items, ADragOverAnItemHighlightsTheDropPartByHalf) {
    Node* receiver = Node::Create("Receiver", document->Root());
    Node::Create("Child", receiver);
    // Height decides between 15 and 16: y = 80 is above the centre at 100 and gives 15, while 120
    // and exactly 100 give 16. A receiving item gives 17 in the outline at x = 200 but not at x =
    // 150, the centre itself; in the map it gives 17 even near the corner, at (70, 70). The point
    // (10, 10) lies outside the body and highlights nothing.
    struct Case {
        bool outline;
        bool receives;
        SPoint at;
        char const* highlight;
    } const cases[] = {
        {true, false, SPoint(100, 80), "highlighter.highlight:15"},
        {true, false, SPoint(100, 120), "highlighter.highlight:16"},
        {true, false, SPoint(100, 100), "highlighter.highlight:16"},
        {true, true, SPoint(200, 80), "highlighter.highlight:17"},
        {true, true, SPoint(150, 80), "highlighter.highlight:15"},
        {false, true, SPoint(70, 70), "highlighter.highlight:17"},
        {false, false, SPoint(10, 10), ""},
    };
    for (Case const& c : cases) {
        if (c.outline)
            map->beOutline();
        else
            map->beMap();
        Node* alias = NodeMaker(document.get()).MakeAlias(receiver, document->Root(), nullptr);
        // The alias stands for the item that does not receive: entering it answers 0, where the
        // receiver answers 1.
        MapItemController& item = Item(c.receives ? receiver : alias, SRect(0, 0, 300, 200));
        log.clear();
        EXPECT_EQ(item.draggingEntered({{}, c.at}), c.receives ? 1 : 0);
        // The answer is the same whether or not the item receives, and even outside the body; the
        // cases differ in the highlight alone.
        EXPECT_EQ(item.draggingUpdated({{}, c.at}), MapItemController::kDragGeneric);
        // Calling back() on an empty vector is undefined, and the case outside the body may log
        // nothing, so an empty log reads as an empty string.
        std::string const last = log.empty() ? "" : log.back();
        EXPECT_EQ(last, c.highlight) << c.at.x << "," << c.at.y << (c.outline ? " outline" : " map");
    }
}

// Each import records a parent and the sibling to follow. At y = 80, above the centre, the drop
// goes ahead of First and so has no elder; at y = 120 it follows First. The parent is the root
// both times, not the entry under the pointer.
TEST_F(Items, ADropOnAnOutlineEntryPassesItsParentAndElder) {
    map->beOutline();
    MapItemController& item = Note("First");
    Node* note = item.info()->GetNode();
    EXPECT_TRUE(item.performDragOperation({{"text/plain", "x"}, SPoint(100, 80)}));
    EXPECT_TRUE(item.performDragOperation({{"text/plain", "x"}, SPoint(100, 120)}));
    ASSERT_EQ(commands->imports.size(), 2u);
    EXPECT_EQ(commands->imports[0], std::make_pair(document->Root(), static_cast<Node*>(nullptr)));
    EXPECT_EQ(commands->imports[1], std::make_pair(document->Root(), note));
    EXPECT_EQ(Count("highlighter.remove"), 2);
}

// The item view.

TEST_F(Items, ABodyClickOnALockedNoteFallsThroughWhileItsWidgetsStillHit) {
    MapItemController& item = Note("Locked");
    // The badge sits inside the body, so (75, 75) tests a widget and (150, 120) bare body on the
    // same locked note.
    Policy().parts["badge"] = SRect(70, 70, 80, 80);
    item.info()->SetBoolean("Lock", true);
    MapItemView* view = item.itemView();
    EXPECT_EQ(view->hitTest(SPoint(150, 120)), MapItemView::Hit::kNone);
    EXPECT_EQ(view->hitTest(SPoint(75, 75)), MapItemView::Hit::kItem);
    EXPECT_EQ(view->hitTest(SPoint(10, 10)), MapItemView::Hit::kNone);
    item.info()->SetBoolean("Lock", false);
    EXPECT_EQ(view->hitTest(SPoint(150, 120)), MapItemView::Hit::kItem);
}

TEST_F(Items, AClickOnASelectedNoteWithoutCommandRegistersNoSelect) {
    MapItemController& a = Note("A");
    MapItemController& b = Note("B");
    a.itemView()->select({});
    EXPECT_EQ(UndoName(), "Select");
    EXPECT_TRUE(a.info()->IsSelected());
    EndTurn();
    // The second click gets a turn of its own, so a step registered by mistake would still be
    // there after the single Undo below.
    a.itemView()->select({});
    EndTurn();
    map->undoManager()->Undo();
    EXPECT_FALSE(map->undoManager()->CanUndo());
    EXPECT_FALSE(a.info()->IsSelected());
    map->undoManager()->Redo();
    // The redo has selected A again; with the command key the click adds B to the selection
    // instead of replacing A.
    b.itemView()->select({.command = true});
    EXPECT_TRUE(b.info()->IsSelected());
    EXPECT_TRUE(a.info()->IsSelected());
}

// The key is taken over only if both the title field and the note's text are empty. In the other
// two cases doCommand answers false and nothing is deleted.
TEST_F(Items, BackspaceInAnEmptyTitleDeletesOnlyANoteWithoutText) {
    struct Case {
        char const* field;
        char const* text;
        bool handled;
    } const cases[] = {{"", "", true}, {"", "Some text", false}, {"x", "", false}};
    for (Case const& c : cases) {
        MapItemController& item = Note("");
        NodeText(item.info()->GetNode()).SetText(c.text);
        // Sets the fake field directly, as typing would; the node's own name stays empty in all
        // three cases.
        Field(item.name()).text = c.field;
        log.clear();
        EXPECT_EQ(item.itemView()->doCommand(*item.name(), FieldCommand::kDeleteBackward), c.handled);
        EXPECT_EQ(Count("commands.deleteForward"), c.handled ? 1 : 0);
    }
}

TEST_F(Items, TabInAMapTitleShowsTheSubtitleAndLeavesTheMoveToTheField) {
    MapItemController& item = Note("A");
    item.subtitle()->SetShown(false);
    // False leaves the key to the field, which makes the move itself; the subtitle has to be shown
    // by then to be a place to move to.
    EXPECT_FALSE(item.itemView()->doCommand(*item.name(), FieldCommand::kInsertTab));
    EXPECT_TRUE(item.subtitle()->Shown());
    map->beOutline();
    log.clear();
    // In an outline the same key is used up by the view and indents the entry, so the field must
    // not act on it too.
    EXPECT_TRUE(item.itemView()->doCommand(*item.name(), FieldCommand::kInsertTab));
    EXPECT_EQ(log.back(), "commands.indent");
}

TEST_F(Items, OnlyASizeChangeOfMoreThanOnePointReplacesTheFields) {
    MapItemController& item = Note("A");
    // An arbitrary frame that laying out the fields would not produce; as long as it is still
    // there, the fields were not placed again.
    SRect const marker(1, 2, 3, 4);
    item.name()->SetFrame(marker);
    // From 300 to 301 wide is a change of exactly one point, which is not enough.
    item.itemView()->SetFrame(SRect(0, 0, 301, 200));
    EXPECT_EQ(item.name()->Frame(), marker);
    // Now 1.5 wider than the last frame and 2.5 wider than the first, so the limit is passed
    // whichever of them it is measured from.
    item.itemView()->SetFrame(SRect(0, 0, 302.5, 200));
    EXPECT_NE(item.name()->Frame(), marker);
}

TEST_F(Items, ZoomingOutOfTheRootDoesNothingAndZoomingInUndoesToTheFormerContainer) {
    MapItemController& root = Item(document->Root(), SRect(0, 0, 300, 200));
    root.zoomOut();
    EXPECT_FALSE(map->undoManager()->CanUndo());
    MapItemController& top = Note("Top");
    Node* container = top.info()->GetNode();
    Node::Create("Inside", container);
    // With no held clock the zoom is complete when the call returns, so the new parent can be
    // checked at once.
    top.zoomIn();
    EXPECT_EQ(map->parent(), container);
    EXPECT_EQ(UndoName(), "Focus View");
    map->undoManager()->Undo();
    EXPECT_EQ(map->parent(), document->Root());
}

// The held clock collects the step and done callbacks without running them, which lets the test
// stop between the end of the movement and its completion.
TEST_F(Items, ZoomingInCompletesOnlyWhenTheAnimationEnds) {
    test::HeldClock clock;
    MapItemController& top = Note("Top");
    Node* container = top.info()->GetNode();
    AnimationContext::SetClock(&clock);
    top.zoomIn();
    // The clock is shared by all animations, so it is put back as soon as zoomIn has started its
    // own; those stay with the held clock.
    AnimationContext::SetClock(nullptr);
    ASSERT_EQ(clock.steps.size(), 2u);
    clock.steps[0](0.5);
    // Halfway, the item is 600 by 400, twice its size, about the unchanged centre (150, 100).
    EXPECT_EQ(top.itemView()->Frame(), SRect(-150, -100, 450, 300));
    EXPECT_EQ(map->parent(), document->Root());
    // Reaching the final step is not enough: the map changes its parent after both done callbacks,
    // not after the first.
    for (auto& step : clock.steps) step(1);
    clock.dones[0]();
    EXPECT_EQ(map->parent(), document->Root());
    clock.dones[1]();
    EXPECT_EQ(map->parent(), container);
}

// Editing.

TEST_F(Items, RenamingStoresTheTrimmedNameOnceAndTheSameNameRegistersNothing) {
    MapItemController& item = Note("old");
    Field(item.name()).text = "  word ";
    item.edited(*item.name());
    EXPECT_EQ(item.info()->GetString("Name"), "word");
    EXPECT_EQ(UndoName(), "Rename");
    EXPECT_EQ(log.back(), "controller.renamed");
    EndTurn();
    map->undoManager()->Undo();
    EXPECT_EQ(item.info()->GetString("Name"), "old");
    map->undoManager()->Redo();
    EXPECT_FALSE(map->undoManager()->CanRedo());
    // The field now holds the name already stored, so this edit must add no step; the one Undo
    // that follows then empties the stack.
    Field(item.name()).text = "word";
    item.edited(*item.name());
    EXPECT_FALSE(map->undoManager()->CanRedo());
    EXPECT_EQ(UndoName(), "Rename");
    map->undoManager()->Undo();
    EXPECT_FALSE(map->undoManager()->CanUndo());
}

// Unlike the name, a subtitle is stored with its trailing spaces. A caption's size is worked out
// from the font size in its field, measured against CaptionTextSize.
TEST_F(Items, ASubtitleKeepsItsSpacesAndACaptionScalesItsSize) {
    MapItemController& item = Note("A");
    Field(item.subtitle()).text = "below  ";
    item.edited(*item.subtitle());
    EXPECT_EQ(item.info()->GetString("Subtitle"), "below  ");
    EXPECT_EQ(UndoName(), "Change Subtitle");

    item.info()->SetDouble("CaptionSize", 80);
    FakeField& caption = Field(item.caption());
    caption.text = "a caption";
    caption.style.fontName = "Cochin";
    caption.style.fontSize = item.info()->CaptionTextSize() / 2;
    item.edited(caption);
    // Half the caption's text size is stored as 50, not as half of the earlier 80, which would be
    // 40.
    EXPECT_EQ(item.info()->GetDouble("CaptionSize"), 50);
    EXPECT_EQ(item.info()->GetString("CaptionFont"), "Cochin");
    EXPECT_EQ(item.info()->GetString("Caption"), "a caption");
    EXPECT_EQ(UndoName(), "Change Caption");
}

TEST_F(Items, ACaptionWithoutATextSizeKeepsItsSizeButTakesTheFont) {
    MapItemController& item = Note("A");
    item.info()->SetDouble("CaptionSize", 0);
    // The zero is the point of the case: a font size of 12 has no ratio to a text size of 0, so
    // the stored size must be left alone while font and text are still taken.
    ASSERT_EQ(item.info()->CaptionTextSize(), 0);
    FakeField& caption = Field(item.caption());
    caption.text = "words";
    caption.style.fontName = "Cochin";
    caption.style.fontSize = 12;
    item.edited(caption);
    EXPECT_EQ(item.info()->GetDouble("CaptionSize"), 0);
    EXPECT_EQ(item.info()->GetString("CaptionFont"), "Cochin");
}

TEST_F(Items, ReturnOnAnEmptyNewEntryDeletesItInAnOutlineOnly) {
    for (bool outline : {true, false}) {
        if (outline)
            map->beOutline();
        else
            map->beMap();
        MapItemController& item = Note("");
        NodeSelection(item.info()->GetNode()).Select(false);
        item.itemView()->beginEditingName();
        log.clear();
        // Return counts as handled in both views; only the deletion depends on the outline.
        EXPECT_TRUE(item.itemView()->doCommand(*item.name(), FieldCommand::kInsertNewline));
        EXPECT_EQ(Count("commands.deleteForward"), outline ? 1 : 0);
    }
}

// The mark for a new agent serves a single edit: editing ends twice here, yet the whole log, which
// is not cleared, holds one entry for the info window.
TEST_F(Items, OnlyTheFirstEditOfANewAgentOpensGetInfo) {
    Agent* agent = Agent::Create("agent", document->Root(), nullptr, 0, 0, false);
    MapItemController& item = Item(agent, SRect(0, 0, 300, 200));
    item.info()->NewlyCreated(true);
    item.finishedEditing();
    item.finishedEditing();
    EXPECT_EQ(Count("info.agent"), 1);
}

TEST_F(Items, TheTitleIsCentredOnlyWithoutSubtitleTableOrShownText) {
    MapItemController& item = Note("A");
    // Title drawing rectangle: the body's top 60 points; the title field is 20 high.
    item.itemView()->adjust();
    // Centred, the field starts at 64 + (60 - 20) / 2 = 84; with a subtitle it moves up to the
    // body's top at 64.
    EXPECT_EQ(item.name()->Frame(), SRect(64, 84, 236, 104));
    item.info()->SetString("Subtitle", "under");
    item.itemView()->adjust();
    EXPECT_EQ(item.name()->Frame(), SRect(64, 64, 236, 84));
    // Clearing the subtitle first leaves the shown text as the one reason for the title to stay at
    // the top.
    item.info()->SetString("Subtitle", "");
    Policy().showsText = true;
    item.itemView()->adjust();
    EXPECT_EQ(item.name()->Frame().Top(), 64);
}

TEST_F(Items, WithTheSubtitleHiddenTabGoesTitleCaptionTitle) {
    MapItemController& item = Note("A");
    // A size of 0 hides the subtitle once the item is adjusted, and the tab ring has to close
    // without it, or Tab would lead into a hidden field.
    item.info()->SetDouble("SubtitleSize", 0);
    item.itemView()->adjust();
    ASSERT_FALSE(item.subtitle()->Shown());
    EXPECT_EQ(Field(item.name()).next, item.caption());
    EXPECT_EQ(Field(item.caption()).next, item.name());
}

// Helpers, geometry and formatters.

TEST_F(Items, WithoutADrawingPolicyTheHelpersAnswerTheirDefaults) {
    MapItemController& item = Note("A");
    // Closing the map takes the drawing policy away while the item and its helpers live on, so
    // they can still be asked and must answer without it.
    map->willClose();
    MapItemView* view = item.itemView();
    MapItemGeometry& geometry = *view->geometry();
    for (SRect const& rect :
         {geometry.titleRect(), geometry.badgeRect(), geometry.expandWidgetRect(), geometry.lockWidgetRect(),
          geometry.captionRect(), geometry.resizeHandleRect(1)})
        EXPECT_TRUE(rect.IsEmpty());
    EXPECT_EQ(geometry.textColor(), PColor::Black());
    EXPECT_EQ(geometry.font().Name(), "HelveticaNeue");
    EXPECT_EQ(geometry.font().GetSize(), 14);
    EXPECT_TRUE(geometry.hasClearBackground());
    EXPECT_EQ(geometry.justification(), 0);
    EXPECT_EQ(geometry.partHitBy(SPoint(0, 0)), 0);
}

TEST_F(Items, PartsWinInTheirOrderAndAnUnselectedNotesWidgetsAreNeverHit) {
    MapItemController& item = Note("A");
    test::PlacedPartsPolicy& policy = Policy();
    policy.parts["titleBar"] = SRect(64, 64, 236, 90);
    policy.parts["badge"] = SRect(70, 70, 80, 80);
    policy.parts["expand"] = SRect(100, 70, 110, 80);
    char const* widgets[] = {"lock", "sticky", "grid", "prototype", "link", "leaf"};
    // All six widgets share one rectangle, so the code returned at (155, 75) shows which of them
    // is asked first.
    for (char const* widget : widgets) policy.parts[widget] = SRect(150, 70, 160, 80);
    MapItemGeometry& geometry = *item.itemView()->geometry();
    // The point lies in both the title bar and the badge, and the badge wins. At (155, 75) the
    // title bar answers instead, because the note is not selected yet.
    EXPECT_EQ(geometry.partHitBy(SPoint(75, 75)), 27);
    EXPECT_EQ(geometry.partHitBy(SPoint(155, 75)), 12);
    // The expand widget ends at x = 110. A point 2.5 beyond still hits it, while one 4 beyond
    // falls to the title bar.
    EXPECT_EQ(geometry.partHitBy(SPoint(112.5, 75)), 14);
    EXPECT_EQ(geometry.partHitBy(SPoint(114, 75)), 12);
    NodeSelection(item.info()->GetNode()).Select(false);
    EXPECT_EQ(geometry.partHitBy(SPoint(75, 75)), 27);
    EXPECT_EQ(geometry.partHitBy(SPoint(155, 75)), 19);
    // Taking away the link changes the answer from 19 to 30, so the link comes ahead of the other
    // widgets lying under the same point.
    policy.parts.erase("link");
    EXPECT_EQ(geometry.partHitBy(SPoint(155, 75)), 30);
}

TEST_F(Items, AnUnselectedNoteGetsOnlyTheArrowAndASelectedTimelineBarItsTwoEnds) {
    MapItemController& item = Note("A");
    test::PlacedPartsPolicy& policy = Policy();
    policy.map = false;
    policy.timeline = true;
    policy.parts["handle1"] = SRect(60, 60, 68, 68);
    policy.parts["handle110"] = SRect(60, 90, 66, 110);
    policy.parts["handle111"] = SRect(234, 90, 240, 110);
    MapItemGeometry& geometry = *item.itemView()->geometry();
    geometry.resetCursorRects();
    ASSERT_EQ(geometry.cursorRects().size(), 1u);
    EXPECT_EQ(geometry.cursorRects()[0].rect, SRect(64, 64, 236, 136));
    EXPECT_EQ(geometry.cursorRects()[0].cursor, "default");

    NodeSelection(item.info()->GetNode()).Select(false);
    // The list is built anew on each call: the default entry appears once, followed by the two bar
    // ends. The rectangle given for handle1 adds no cursor in a timeline.
    geometry.resetCursorRects();
    std::vector<std::string> cursors;
    for (CursorRect const& rect : geometry.cursorRects()) cursors.push_back(rect.cursor);
    EXPECT_EQ(cursors, (std::vector<std::string>{"default", "w-resize", "e-resize"}));
    // The handle's rectangle, (60, 90) to (66, 110), is widened by 3 points on each side.
    EXPECT_EQ(geometry.cursorRects()[1].rect, SRect(57, 87, 69, 113));
}

TEST_F(Items, AnAutomaticSubtitleColourIsTheTitleColourAtTheSubtitleOpacity) {
    MapItemController& item = Note("A");
    item.info()->SetString("SubtitleColor", "automatic");
    item.info()->SetDouble("SubtitleOpacity", 50);
    item.itemView()->formatter()->updateSubtitle();
    // Taken from the formatter so that the test follows the title's colour whatever it is; an
    // opacity of 50 becomes an alpha of 0.5.
    PColor expected = item.itemView()->formatter()->textColor();
    expected.SetAlpha(0.5);
    EXPECT_EQ(item.subtitle()->Style().textColor, expected);
    EXPECT_TRUE(item.subtitle()->Shown());
    // The policy has the last word: without subtitles in the view the field is hidden although its
    // colour and opacity are unchanged.
    Policy().subtitles = false;
    item.itemView()->formatter()->updateSubtitle();
    EXPECT_FALSE(item.subtitle()->Shown());
}

TEST_F(Items, AnAliasTitleIsUnderlinedWhereTheViewSaysItsOriginalNot) {
    // Set before the items are made, since the styles are checked without asking for a refresh.
    settings->flags["UnderlineAliases"] = true;
    Node* original = Node::Create("Original", document->Root());
    Node* alias = NodeMaker(document.get()).MakeAlias(original, document->Root(), nullptr);
    MapItemController& aliasItem = Item(alias, SRect(0, 0, 300, 200));
    MapItemController& originalItem = Item(original, SRect(0, 300, 300, 500));
    EXPECT_TRUE(aliasItem.name()->Style().underline);
    EXPECT_FALSE(originalItem.name()->Style().underline);
}

TEST_F(Items, ATitleThatIsNotTextKeepsTheOldTextButTakesColourAndFont) {
    MapItemController& item = Note("A");
    FakeField& name = Field(item.name());
    // Colour and font start from values the formatter would not give, so the checks below show
    // that both were replaced.
    name.style.textColor = PColor(1, 2, 3);
    name.style.fontName = "Old";
    // The bytes FF and FE cannot occur in UTF-8, so the string is not valid text; the field keeps
    // "A" but is still styled.
    item.itemView()->formatter()->updateTitleWithString("bad \xff\xfe");
    EXPECT_EQ(name.text, "A");
    EXPECT_EQ(name.style.textColor, item.itemView()->formatter()->textColor());
    EXPECT_EQ(name.style.fontName, item.itemView()->formatter()->font().Name());
}

TEST_F(Items, AnUnchangedTitleIsLeftAloneAndAnOddAlignmentNeverAsksForARefresh) {
    MapItemController& item = Note("A");
    MapItemFormatter& formatter = *item.itemView()->formatter();
    EXPECT_FALSE(formatter.titleUpdateIsNeeded("A"));
    // The text is the same throughout, so the alignment alone decides: "justified" asks for no
    // refresh, while "right" does.
    item.info()->SetString("NameAlignment", "justified");
    EXPECT_FALSE(formatter.titleUpdateIsNeeded("A"));
    item.info()->SetString("NameAlignment", "right");
    EXPECT_TRUE(formatter.titleUpdateIsNeeded("A"));
}

}  // namespace
}  // namespace weft

/*
 * Runs the commands that make and delete notes over a map or outline view and checks placement,
 * selection, undo and animation. A command reaches the view through the fixture's runner; a
 * recording actor hears of new notes and moves the menu point, which decides where the next one
 * lands. Deleting works in two stages: the selection changes at once, while the note is hidden
 * when the animation has run on the test's clock. Tests therefore advance the services' time
 * before looking for the result, and call EndTurn to close an undo group before undoing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/notes/NodeCreateAction.h"
#include "controllers/KlxMapViewNoteCreator.h"
#include "controllers/commands/CommandSender.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "views/framework/AnimationContext.h"

namespace weft {
namespace {

// Told of each note made; moves the menu position on as the view's controller does, so that
// notes made from one menu point line up.
class RecordingActor : public KlxActor {
public:
    explicit RecordingActor(Actionable* runner) : runner_(runner) {}
    void DidCreate(Node* note, bool editName) override {
        // Recorded before the callback runs, so onTold can already find the new note in the list.
        told.emplace_back(note, editName);
        if (onTold) onTold();
        NodeFacade const made(note);
        SPoint at = runner_->menuPos();
        // A menu point of (0, 0) counts as unset, and the step then starts from the note's own
        // position. From a menu point of (12, 4), a note 4 wide moves the point to (12 + 4 + 0.5,
        // 4) = (16.5, 4).
        if (at.x == 0 && at.y == 0) at = SPoint(made.GetDouble("Xpos"), made.GetDouble("Ypos"));
        runner_->setMenuPos(SPoint(at.x + made.GetDouble("Width") + 0.5, at.y));
    }

    std::vector<std::pair<Node*, bool>> told;
    std::function<void()> onTold;

private:
    Actionable* runner_;
};

class CreateDelete : public test::CommandsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it makes the runner, whose raw pointer the actor
        // keeps.
        CommandsTest::SetUp();
        actor = std::make_shared<RecordingActor>(runner.get());
        runner->actor = actor;
        AnimationContext::SetClock(&clock);
    }
    // The clock is a member of the fixture, so the shared pointer to it has to be cleared before
    // the fixture is destroyed.
    void TearDown() override { AnimationContext::SetClock(nullptr); }

    Node* Root() const { return document->Root(); }
    // A note appended to the container's children.
    Node* Make(char const* name, Node* container, double x = 0, double y = 0, double width = 4) {
        Node* note = Node::Create(name, container, container->YoungestSon(), x, y);
        // A known width lets the tests work out positions beside the note by hand.
        NodeFacade(note).SetDouble("Width", width);
        return note;
    }
    void Select(Node* note) { map->select(note); }
    static SPoint Position(Node* note) {
        NodeFacade const facade(note);
        return SPoint(facade.GetDouble("Xpos"), facade.GetDouble("Ypos"));
    }
    int Count(char const* entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
    // Gives null when fewer notes were reported, so a test can assert on the result before using
    // it.
    Node* Made(std::size_t index = 0) const {
        return index < actor->told.size() ? actor->told[index].first : nullptr;
    }

    test::ServicesClock clock{&services};
    std::shared_ptr<RecordingActor> actor;
};

// The note creator.

TEST_F(CreateDelete, TheCreatorPlacesANoteByTheKeysInAnOutline) {
    Node* a = Make("A", Root());
    Make("B", Root());
    Make("A1", a);
    Make("A2", a);
    struct Case {
        Modifiers held;
        std::vector<std::string> rootAfter;
        std::vector<std::string> aAfter;
    } const cases[] = {
        {{}, {"A", "untitled", "B"}, {"A1", "A2"}},
        {{.shift = true}, {"A", "B"}, {"A1", "A2", "untitled"}},
        {{.option = true, .shift = true}, {"A", "B"}, {"untitled", "A1", "A2"}},
        {{.control = true}, {"untitled", "A", "B"}, {"A1", "A2"}},
        // Option alone changes nothing.
        {{.option = true}, {"A", "untitled", "B"}, {"A1", "A2"}},
    };
    for (auto const& c : cases) {
        // A fresh creator for each case keeps the keys of one case from reaching the next.
        KlxMapViewNoteCreator creator;
        creator.setSelected(a);
        creator.setViewParent(Root());
        creator.forEvent(c.held);
        auto action = creator.action();
        ASSERT_NE(action, nullptr);
        action->Redo();
        EXPECT_EQ(Names(Root()), c.rootAfter);
        EXPECT_EQ(Names(a), c.aAfter);
        // Undoing restores the tree, so the next case again starts from A and B, with A1 and A2
        // inside A.
        action->Undo();
    }
}

TEST_F(CreateDelete, TheCreatorPlacesAMapNoteBesideTheSelection) {
    Node* a = Make("A", Root(), 2, 3, 4);
    // The default width matters to the left of the selection, where the new note's own width must
    // fit: 2 - 5 - 0.5 = -3.5. To the right A's width counts instead: 2 + 4 + 0.5 = 6.5.
    NodeDefaults(a).SetDefaultValue("Width", "5");
    struct Case {
        Modifiers held;
        Node* selected;
        Node* elder;
        SPoint pos;
    } const cases[] = {
        {{}, a, a, SPoint(6.5, 3)},
        {{.control = true}, a, nullptr, SPoint(-3.5, 3)},
        {{}, nullptr, nullptr, SPoint(0, 0)},
    };
    for (auto const& c : cases) {
        KlxMapViewNoteCreator creator;
        creator.setIsMap(true);
        creator.setSelected(c.selected);
        creator.setViewParent(Root());
        creator.forEvent(c.held);
        // Works out the container, elder and position without making a note, so the cases need no
        // undo.
        creator.prepare();
        EXPECT_EQ(creator.container(), Root());
        EXPECT_EQ(creator.elder(), c.elder);
        EXPECT_EQ(creator.pos(), c.pos);
    }
}

TEST_F(CreateDelete, TheShownContainerSelectedGetsAFirstChildAtTheOrigin) {
    Make("A", Root(), 2, 3);
    KlxMapViewNoteCreator creator;
    // Selected note and shown container are the same here, so the new note goes inside it, ahead
    // of A, and not beside it.
    creator.setSelected(Root());
    creator.setViewParent(Root());
    auto action = creator.action();
    action->Redo();
    EXPECT_EQ(Root()->Son(), action->CreatedNode());
    EXPECT_EQ(Position(action->CreatedNode()), SPoint(0, 0));
}

// Create Note and Create Child Note.

TEST_F(CreateDelete, CreateNoteInAMapGoesBesideTheSelectionAndOpensTheNameOnce) {
    Node* a = Make("A", Root(), 2, 3, 4);
    Make("B", Root(), 20, 3);
    Select(a);
    Run("createNote:");
    ASSERT_EQ(actor->told.size(), 1u);
    Node* made = Made();
    EXPECT_EQ(NodeFacade(made).Name(), "untitled");
    EXPECT_EQ(made->ElderBrother(), a);
    EXPECT_EQ(Position(made), SPoint(6.5, 3));
    // The flag asks for the name to be edited. It is true for the first creation and false when
    // redo reports the same note, so redoing does not open the name again.
    EXPECT_TRUE(actor->told[0].second);
    EXPECT_EQ(UndoName(), "Create note");
    EndTurn();
    runner->undo->Undo();
    // Undo hides the note and does not destroy it, which is why the pointer is still good for the
    // redo.
    EXPECT_TRUE(made->IsHidden());
    runner->undo->Redo();
    ASSERT_EQ(actor->told.size(), 2u);
    EXPECT_EQ(actor->told[1], std::make_pair(made, false));
}

TEST_F(CreateDelete, CreateNoteFromAContextualMenuLandsAtItsPointBeforeTheAdornments) {
    Make("A", Root(), 0, 0, 4);
    // The adornment is the last child, so a plain append would put the new note behind it; having
    // it as next brother shows the note went in before it.
    Node* adornment = Adornment::Create(Root(), Root()->YoungestSon(), 30, 30, true);
    runner->setMenuPos(SPoint(12, 4));
    runner->contextual = true;
    Run("createNote:");
    Node* first = Made();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Position(first), SPoint(12, 4));
    EXPECT_EQ(first->Brother(), adornment);
    EXPECT_TRUE(actor->told[0].second);
    EXPECT_EQ(UndoName(), "Create note");
}

TEST_F(CreateDelete, TheActorMovesTheMenuPointSoASecondNoteLiesRightOfTheFirst) {
    runner->setMenuPos(SPoint(12, 4));
    Run("createNote:");
    double const width = NodeFacade(Made()).GetDouble("Width");
    // The contextual flag is not set in this test: the menu point left by the actor is enough to
    // place the note.
    Run("createNote:");
    EXPECT_EQ(Position(Made(1)), SPoint(12 + width + 0.5, 4));
}

TEST_F(CreateDelete, CreateNoteInAnOutlineWithNothingSelectedMakesALastOrdinaryChild) {
    map->beOutline();
    Node* a = Make("A", Root());
    // Placed after A, so that finding A as the new note's elder shows the adornment was passed
    // over.
    Adornment::Create(Root(), a, 0, 0, true);
    Run("createNote:");
    EXPECT_EQ(Made()->ElderBrother(), a);
    // Nothing is selected by hand between the two commands, yet the child lands in the note just
    // made.
    Run("createChildNote:");
    EXPECT_EQ(Made(1)->Father(), Made());
}

TEST_F(CreateDelete, CreateChildNoteIsOnlyForOutlinesAndNeedsAContainerThatTakesChildren) {
    EXPECT_FALSE(Enabled("createChildNote:"));
    map->beOutline();
    EXPECT_TRUE(Enabled("createChildNote:"));
    Node* adornment = Adornment::Create(Root(), nullptr, 0, 0, true);
    Select(adornment);
    // An adornment takes no children here, so the command must neither report a note nor leave an
    // undo step.
    Run("createChildNote:");
    EXPECT_TRUE(actor->told.empty());
    EXPECT_FALSE(runner->undo->CanUndo());
}

// The document's other views learn of the note shown while changes were ignored.
TEST_F(CreateDelete, ANewNoteAndItsContainerAreReportedOnceTheIgnoredCreationEnds) {
    std::vector<Node const*> asked;
    view->onAsked = [&](Node const* note, std::uint64_t) { asked.push_back(note); };
    // Answering no, the view is asked about every note of a delivery.
    view->updateMask = 0;
    // What was reported while the note was made, before it was shown, does not count.
    actor->onTold = [&] { asked.clear(); };
    Run("createNote:");
    ASSERT_NE(Made(), nullptr);
    EXPECT_NE(std::find(asked.begin(), asked.end(), Made()), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), Root()), asked.end());
}

// The other creations.

TEST_F(CreateDelete, CreateAliasOfThreeNotesIsOneStepAfterTheLeadNote) {
    Node* a = Make("A", Root());
    Node* b = Make("B", Root());
    Node* c = Make("C", Root());
    // The first call replaces the selection and the next two extend it, which makes A the lead
    // note.
    NodeSelection(a).Select(false);
    NodeSelection(b).Select(true);
    NodeSelection(c).Select(true);
    ASSERT_TRUE(Enabled("createAlias:"));
    Run("createAlias:");
    EXPECT_EQ(UndoName(), "Create Alias");
    // Three notes and their three aliases make 6 children. A single undo below takes the three
    // aliases away together.
    EXPECT_EQ(Root()->ChildCount(), 6);
    EXPECT_TRUE(a->Brother()->IsAlias());
    EndTurn();
    runner->undo->Undo();
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(CreateDelete, CreateAdornmentGoesAboveTheSelectionFromTheMenuBarAndToThePointFromAMenu) {
    Node* a = Make("A", Root(), 10, 20);
    Select(a);
    ASSERT_TRUE(Enabled("createAdornment:"));
    Run("createAdornment:");
    ASSERT_NE(Made(), nullptr);
    EXPECT_TRUE(Made()->IsAdornment());
    // Offset from A's (10, 20) by half a unit across and one and a half in y: 10 - 0.5 = 9.5 and
    // 20 - 1.5 = 18.5.
    EXPECT_EQ(Position(Made()), SPoint(9.5, 18.5));
    EXPECT_EQ(UndoName(), "Create Adornment");

    runner->setMenuPos(SPoint(40, 50));
    runner->contextual = true;
    Run("createAdornment:");
    EXPECT_EQ(Position(Made(1)), SPoint(40, 50));
}

TEST_F(CreateDelete, CreateSeparatorIsTitledByWhatItMakes) {
    MenuItem item;
    auto* command = actions.actionFor(Selector::Named("createSeparator:"));
    // Validation also writes the title, and does so from the view's present kind, so the same
    // command and item give another title once the view is an outline.
    EXPECT_TRUE(command->validateMenuItem(item));
    EXPECT_EQ(item.title, "Create Adornment");
    map->beOutline();
    EXPECT_TRUE(command->validateMenuItem(item));
    EXPECT_EQ(item.title, "Create Separator");
    Node* a = Make("A", Root());
    Select(a);
    Run("createSeparator:");
    EXPECT_EQ(UndoName(), "Create Separator");
    ASSERT_NE(a->Brother(), nullptr);
    EXPECT_TRUE(NodeFacade(a->Brother()).IsSeparator());
}

TEST_F(CreateDelete, CreateAgentFollowsTheSelectionInAnOutlineAndStaysInTheShownContainerInAMap) {
    Node* a = Make("A", Root());
    Node* inner = Make("Inner", a);
    Select(inner);
    Run("createAgent:");
    Node* agent = Made();
    ASSERT_NE(agent, nullptr);
    // Inner lies in A, but a map puts the agent in the container it shows, whatever is selected
    // deeper down.
    EXPECT_EQ(agent->Father(), Root());
    EXPECT_EQ(NodeFacade(agent).Name(), "agent");
    EXPECT_EQ(UndoName(), "Create agent");

    map->beOutline();
    Select(inner);
    Run("createAgent:");
    EXPECT_EQ(Made(1)->ElderBrother(), inner);
}

TEST_F(CreateDelete, DuplicateNeedsASelection) {
    EXPECT_FALSE(Enabled("duplicate:"));
    Node* a = Make("A", Root());
    Select(a);
    ASSERT_TRUE(Enabled("duplicate:"));
    Run("duplicate:");
    EXPECT_EQ(UndoName(), "Duplicate");
    EXPECT_EQ(Root()->ChildCount(), 2);
}

// Delete.

class Deleting : public CreateDelete {
protected:
    void SetUp() override {
        CreateDelete::SetUp();
        a = Make("A", Root());
        b = Make("B", Root());
        c = Make("C", Root());
        // The items are made in the order A, B, C, so items[1] is B's and items[2] is C's. Their
        // common frame of 300 by 200 is the start of the animation frames checked below.
        for (Node* note : {a, b, c}) Item(note, SRect(0, 0, 300, 200));
    }
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(Deleting, InAnOutlineTheElderIsSelectedAndTheNoteGoesAfterItsAnimation) {
    map->beOutline();
    Select(b);
    Run("delete:");
    EXPECT_EQ(map->selectedNotes(), NodeVector(a));
    // Still the name of the selection change, because the deletion is recorded when its animation
    // ends.
    EXPECT_EQ(UndoName(), "Select");
    EXPECT_TRUE(map->InfoFor(b)->WillBeDeleted());
    // These two times bracket the end of the animation: at 0.2 the note is still shown, by 0.25 it
    // is hidden.
    services.AdvanceTo(0.2);
    EXPECT_FALSE(b->IsHidden());
    services.AdvanceTo(0.25);
    EXPECT_TRUE(b->IsHidden());
    EXPECT_FALSE(map->InfoFor(b)->WillBeDeleted());
    EXPECT_EQ(UndoName(), "Delete");
    EndTurn();
    // Selection and deletion are separate steps: this undo shows B again, and the next one selects
    // it.
    runner->undo->Undo();
    EXPECT_FALSE(b->IsHidden());
    runner->undo->Undo();
    EXPECT_EQ(map->selectedNotes(), NodeVector(b));
}

TEST_F(Deleting, InAMapTheSelectionIsClearedAndAnAutomatedSenderDeletesAtOnce) {
    Select(b);
    CommandSender test;
    test.isTest = true;
    // Cleared so that selecting B above cannot add to the count.
    log.clear();
    Run("delete:", &test);
    EXPECT_EQ(Count("selector.clearSelection"), 1);
    // The clock has not been advanced, so the note was hidden without waiting for an animation.
    EXPECT_TRUE(b->IsHidden());
    EXPECT_EQ(UndoName(), "Delete");
}

TEST_F(Deleting, TheItemSlidesLeftInAnOutlineAndShrinksToTheMarginInAMap) {
    Select(b);
    Run("delete:");
    services.AdvanceTo(1);
    // The frame shrinks about its centre (150, 100) to a square of 128: 150 - 64 = 86, 150 + 64 =
    // 214, 100 - 64 = 36 and 100 + 64 = 164.
    EXPECT_EQ(items[1]->itemView()->Frame(), SRect(86, 36, 214, 164));
    EXPECT_EQ(items[1]->itemView()->Alpha(), 0);

    map->beOutline();
    Select(c);
    Run("delete:");
    services.AdvanceTo(2);
    // Moved left by 200 with its size kept: 0 - 200 = -200 and 300 - 200 = 100.
    EXPECT_EQ(items[2]->itemView()->Frame(), SRect(-200, 0, 100, 200));
}

TEST_F(Deleting, ANoteDeletedByAnotherEditDuringTheAnimationIsSkipped) {
    Select(b);
    Run("delete:");
    // Stands for the other edit: B is already hidden when the animation's end comes to delete it.
    b->Hide(true);
    services.AdvanceTo(0.25);
    // The runner clears a map's selection without recording undo, so a step found here could come
    // just from the deletion.
    EXPECT_FALSE(runner->undo->CanUndo());
    // Shown normally should that other edit be undone.
    EXPECT_FALSE(map->InfoFor(b)->WillBeDeleted());
}

TEST_F(Deleting, ANoteAlreadyOnItsWayOutIsDeletedOnce) {
    Select(c);
    Run("delete:");
    services.AdvanceTo(0.1);
    // The first delete cleared the selection, so C has to be selected again for the second command
    // to have a note to work on.
    Select(c);
    log.clear();
    Run("delete:");
    // Nothing to do: the selection stays.
    EXPECT_EQ(Count("selector.clearSelection"), 0);
    services.AdvanceTo(0.25);
    EndTurn();
    // Past the time when an animation begun at 0.1 would have ended, so a second deletion would
    // show up by now.
    services.AdvanceTo(0.5);
    EXPECT_TRUE(c->IsHidden());
    EndTurn();
    runner->undo->Undo();
    EXPECT_FALSE(c->IsHidden());
    // One undo brings C back and leaves nothing more to undo, which shows that a single deletion
    // was recorded.
    EXPECT_FALSE(runner->undo->CanUndo());
}

TEST_F(Deleting, NothingIsDeletedOnceTheViewClosed) {
    Select(a);
    Run("delete:");
    // The view leaves the screen while the animation is still running; when its time is up, the
    // note must stay.
    surface.onScreen = false;
    services.AdvanceTo(1);
    EXPECT_FALSE(a->IsHidden());
}

TEST_F(Deleting, DeleteForwardDoesNothingInTheAttributeBrowser) {
    map->beAttributeBrowser();
    Select(b);
    Run("deleteForward:");
    services.AdvanceTo(1);
    EXPECT_FALSE(b->IsHidden());
}

}  // namespace
}  // namespace weft

/*
 * Runs the clipboard and selection commands against a fake pasteboard and checks its contents, the
 * notes in the document and the undo steps. Cutting puts a clipping on the pasteboard, animates
 * the items away and hides the notes when the animation ends. Pasting waits for the pasteboard to
 * deliver; a clipping comes in as a "Paste" step, other text through the importer as "Create
 * note". Both finish after the command has returned, so a view closed in the meantime must leave
 * the document unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controllers/commands/ClipboardCommands.h"
#include "exchange/import/ImportManager.h"
#include "model/nodes/NodeText.h"
#include "tests/controllers/commands/ClipboardFixture.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/LayoutInfo.h"

namespace weft {
namespace {

class Clipboard : public test::ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        // The three become children of the root in this order, which the comparisons of Names rely
        // on.
        a = Make("A", Root(), 10, 10);
        b = Make("B", Root(), 100, 10);
        c = Make("C", Root(), 200, 10);
    }
    // Gives an empty string when no clipping is held, so a test that compares clippings should
    // first assert that there is one.
    std::string Clip() const {
        return fakes.pasteboard->held.StringForType(Clipping(document.get()).ScrapType()).value_or("");
    }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

// Cut.

class Cutting : public Clipboard {
protected:
    void SetUp() override {
        Clipboard::SetUp();
        // Ties animations to the services' clock, so that AdvanceTo moves them. The clock is a
        // member of this fixture, so TearDown takes it away before the fixture is destroyed.
        AnimationContext::SetClock(&clock);
        // C has no record in the view.
        Item(a, SRect(0, 0, 300, 200));
        Item(b, SRect(0, 300, 300, 500));
    }
    void TearDown() override { AnimationContext::SetClock(nullptr); }

    test::ServicesClock clock{&services};
};

TEST_F(Cutting, ThreeNotesOneWithoutARecordAnimateTwoAndGoInOneStep) {
    Select(NodeVector({a, b, c}));
    Run("cut:");
    EXPECT_FALSE(a->IsHidden());
    services.AdvanceTo(5);
    // Shrunk about their centres to squares of the margin, and faded.
    EXPECT_EQ(items[0]->itemView()->Frame(), SRect(86, 36, 214, 164));
    // The centre of (0, 300, 300, 500) is (150, 400). Going 64 each way, half the margin of 128,
    // gives 86 to 214 and 336 to 464.
    EXPECT_EQ(items[1]->itemView()->Frame(), SRect(86, 336, 214, 464));
    EXPECT_EQ(items[0]->itemView()->Alpha(), 0);
    EXPECT_EQ(items[1]->itemView()->Alpha(), 0);
    // C has no item to animate, yet it goes with the others and comes back in the same step.
    EXPECT_EQ(Names(Root()), std::vector<std::string>{});
    EXPECT_TRUE(map->selectedNotes().empty());
    EXPECT_EQ(UndoName(), "Cut");
    EndTurn();
    runner->undo->Undo();
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Cutting, LeavesTheClippingCopyWouldHaveLeft) {
    CopyClipping(NodeVector({a, c}));
    std::string const copied = Clip();
    ASSERT_FALSE(copied.empty());
    auto const titles = fakes.pasteboard->held.StringForType(Clipping::kTextType);
    // The time is not advanced after this, so the clipping has to be complete before the animation
    // ends.
    Run("cut:");
    EXPECT_EQ(Clip(), copied);
    EXPECT_EQ(fakes.pasteboard->held.StringForType(Clipping::kTextType), titles);
    EXPECT_EQ(
        fakes.pasteboard->held.Types(),
        (std::vector<std::string>{"org.weftwander.scrap", Clipping::kTextType, "org.weftwander.metadata"}));
}

TEST_F(Cutting, DeletesOnlyNotesStillThereAndNothingOnceTheViewClosed) {
    // Deleted by another edit during the animation: skipped.
    Select(NodeVector({a, b}));
    Run("cut:");
    // A hidden note counts as deleted. B goes while the animation runs, so the command may delete
    // only A, and its undo must not bring B back.
    b->Hide(true);
    services.AdvanceTo(1);
    EXPECT_TRUE(a->IsHidden());
    EndTurn();
    runner->undo->Undo();
    EXPECT_FALSE(a->IsHidden());
    EXPECT_TRUE(b->IsHidden());
    b->Hide(false);

    // The view closed during the animation: nothing is deleted.
    Select(NodeVector(a));
    Run("cut:");
    surface.onScreen = false;
    // Times are absolute. Each cut starts where the last one stopped and gets one second, which
    // the first part showed to be enough for the notes to go.
    services.AdvanceTo(2);
    EXPECT_FALSE(a->IsHidden());
    surface.onScreen = true;

    // The command went with its view's controller: nothing runs.
    Select(NodeVector(a));
    Run("cut:");
    actions = KlxMapViewActions();
    services.AdvanceTo(3);
    EXPECT_FALSE(a->IsHidden());
}

// Paste.

struct PastePlace {
    char const* name;
    bool outline;
    char const* selected;  // none, "A1a" two levels down, or "root"
    char const* father;
    char const* elder;
};

// Notes pasted in earlier rounds remain but do not upset later ones. Each paste goes directly
// after the selected note, or to the front of the root's children when nothing or the root itself
// is selected, so there the elder brother is null.
TEST_F(Clipboard, PastedNotesGoAfterTheSelectedNoteInTheDestination) {
    Node* a1 = Make("A1", a);
    Node* a1a = Make("A1a", a1);
    Node* copied = Make("X", c);
    std::map<std::string, Node*> const notes{{"A", a}, {"A1", a1}, {"A1a", a1a}, {"root", Root()}};
    for (PastePlace const& place : std::vector<PastePlace>{
             {"map, a note selected", false, "A", "root", "A"},
             {"outline, a deep note", true, "A1a", "A1", "A1a"},
             {"outline, nothing selected", true, nullptr, "root", nullptr},
             {"the root selected", true, "root", "root", nullptr},
         }) {
        SCOPED_TRACE(place.name);
        if (place.outline)
            map->beOutline();
        else
            map->beMap();
        CopyClipping(NodeVector(copied));
        // Set after copying, so that this selection and not the copied note decides the place.
        Select(place.selected != nullptr ? NodeVector(notes.at(place.selected)) : NodeVector());
        Paste();
        // The paste leaves its new note selected, which is how the test finds it.
        Node* pasted = map->selectedNote();
        ASSERT_NE(pasted, nullptr);
        ASSERT_NE(pasted, copied);
        EXPECT_EQ(pasted->Name(), "X");
        EXPECT_EQ(pasted->Father(), notes.at(place.father));
        EXPECT_EQ(pasted->ElderBrother(), place.elder != nullptr ? notes.at(place.elder) : nullptr);
        EXPECT_EQ(UndoName(), "Paste");
        EndTurn();
    }
}

TEST_F(Clipboard, ACopiedAndPastedNoteKeepsItsPrototype) {
    Node* prototype = Make("Task", Root());
    NodeFacade(prototype).SetBoolean("IsPrototype", true);
    b->SetPrototype(prototype);
    CopyClipping(NodeVector(b));
    Select(NodeVector(c));
    Paste();
    // "Task" was made after C and so was its next brother. Finding "B" here shows that the paste
    // went in between.
    Node* pasted = c->Brother();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Name(), "B");
    // The very same node: pasting links to the prototype already in the document and does not make
    // a second one.
    EXPECT_EQ(pasted->GetPrototype(), prototype);
}

TEST_F(Clipboard, AClippingPastedInAMapLandsAtTheMenuPointAndInAnOutlineWithoutOne) {
    CopyClipping(NodeVector(b));
    runner->setMenuPos(SPoint(500, 400));
    Select(NodeVector(a));
    Paste();
    Node* pasted = map->selectedNote();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(NodeFacade(pasted).GetDouble("Xpos"), 500);
    EXPECT_EQ(NodeFacade(pasted).GetDouble("Ypos"), 400);

    map->beOutline();
    Select(NodeVector(a));
    Paste();
    pasted = map->selectedNote();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->ElderBrother(), a);
    // The outline places a note by its order among its brothers, so the 500 of the menu point must
    // not end up in its attributes.
    EXPECT_NE(NodeFacade(pasted).GetDouble("Xpos"), 500);
}

TEST_F(Clipboard, PlainTextInAMapMakesOneNoteAtTheMenuPointAsOneCreateNoteStep) {
    fakes.pasteboard->held.Put(Clipping::kTextType, "From elsewhere");
    runner->setMenuPos(SPoint(600, 300));
    Select(NodeVector(c));
    ASSERT_TRUE(Enabled("paste:"));
    Paste();
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "B", "C", "From elsewhere"}));
    Node* made = c->Brother();
    EXPECT_EQ(NodeFacade(made).GetDouble("Ypos"), 300);
    EXPECT_TRUE(fakes.sourceAllowedAdornments);
    // Text that is no clipping is an import, so the step has the import's name and not "Paste".
    EXPECT_EQ(UndoName(), "Create note");
    EndTurn();
    runner->undo->Undo();
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(runner->undo->CanUndo());

    // An import that decides to make nothing records nothing.
    fakes.dontCreate = true;
    Paste();
    EXPECT_FALSE(runner->undo->CanUndo());
}

TEST_F(Clipboard, TextFromAnotherProgramIsPastedThroughTheImportManager) {
    // With this importer the note's name and text are worked out from the pasteboard: the name is
    // the first line without its full stop, while the text keeps both lines whole.
    Importer::Install(ImportManager::Maker());
    fakes.pasteboard->held.Put("text/plain", "Harbour notes.\nThe tide turns at six.");
    Select(NodeVector(c));
    ASSERT_TRUE(Enabled("paste:"));
    Paste();
    Node* made = c->Brother();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Harbour notes");
    EXPECT_EQ(NodeText(made).GetText(), "Harbour notes.\nThe tide turns at six.");
    EXPECT_EQ(UndoName(), "Create note");
    EndTurn();
    runner->undo->Undo();
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Clipboard, PasteIsOfferedForTheClippingEvenWhenTheImporterRefuses) {
    EXPECT_FALSE(Enabled("paste:"));
    fakes.pasteboard->held.Offer("image/png");
    EXPECT_FALSE(Enabled("paste:"));
    CopyClipping(NodeVector(a));
    // Kept as a string because the next line empties the pasteboard. Only the clipping goes back,
    // without the plain text that was beside it, so the clipping alone has to enable the command.
    std::string const clip = Clip();
    fakes.pasteboard->held = PasteboardData();
    fakes.pasteboard->held.Put("org.weftwander.scrap", clip);
    EXPECT_TRUE(Enabled("paste:"));
    // Without a parent there is no container to paste into, so even a clipping does not enable the
    // command.
    map->setParent(nullptr);
    EXPECT_FALSE(Enabled("paste:"));
}

TEST_F(Clipboard, APasteArrivingAfterTheViewClosedDoesNothing) {
    CopyClipping(NodeVector(a));
    Select(NodeVector(b));
    // Run sends the request and deliver brings the contents, so the view can close between the
    // two.
    Run("paste:");
    surface.onScreen = false;
    fakes.pasteboard->deliver();
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(runner->undo->CanUndo());
}

// Images, links and the whole selection.

TEST_F(Clipboard, CopyAsImageLeavesOnePDF) {
    // Put there first to show that the image replaces the old contents and does not join them.
    fakes.pasteboard->held.Put(Clipping::kTextType, "before");
    Item(a, SRect(0, 0, 300, 200));
    EXPECT_TRUE(Enabled("copyAsImage:"));
    Run("copyAsImage:");
    EXPECT_EQ(fakes.pasteboard->held.Types(), std::vector<std::string>{"application/pdf"});
    EXPECT_TRUE(fakes.pasteboard->held.StringForType("application/pdf")->starts_with("%PDF-"));
}

TEST_F(Clipboard, SelectAllAndDeselectAllRecordOnlyChanges) {
    Select(NodeVector({a, b}));
    Run("deselectAll:");
    EXPECT_TRUE(map->selectedNotes().empty());
    EXPECT_EQ(UndoName(), "Deselect All");
    EndTurn();
    runner->undo->Undo();
    EXPECT_EQ(map->selectedNotes().size(), 2u);
    // One Undo selected both notes again and used up the only step.
    EXPECT_FALSE(runner->undo->CanUndo());

    Run("selectAll:");
    EXPECT_FALSE(runner->undo->CanUndo());
    Select(NodeVector());
    // With nothing selected there is nothing to change, so no empty step may be left for the user
    // to undo.
    Run("deselectAll:");
    EXPECT_FALSE(runner->undo->CanUndo());
}

}  // namespace
}  // namespace weft

/*
 * Explodes a note's text into a row of child notes and previews the pieces beforehand. The fixture
 * gives the source note three lines and one placed child, and hands the controller an undo
 * manager. One test explodes and then inspects the container, its children and the undo. The other
 * varies the controls, reads the sample that update returns, and checks that the delimiter reaches
 * a second controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browsers/ExplodeController.h"
#include "language/Language.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeText.h"
#include "platform/UndoManager.h"
#include "tests/export/ExportNotes.h"

namespace weft::test {
namespace {

class ExplodeTest : public ExportNotes {
protected:
    ExplodeTest() {
        InstallLanguage();
        note = Make("Source");
        NodeText(note).SetText("One.\nTwo!\nThree");
        last = Make("Last", note);
        // A known place for the existing child lets the test tell where the container is put
        // beside it.
        NodePosition(last).SetPosition(2, 3);
        controller.forNote(note);
    }
    // Puts null where a language may have been installed, so that it does not stay in force for
    // later tests.
    ~ExplodeTest() override { Action::Install(nullptr); }

    Node* note = nullptr;
    Node* last = nullptr;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    // Built from undo, which must therefore be declared above it.
    ExplodeController controller{undo};
};

TEST_F(ExplodeTest, ExplodingMakesOneNoteAPieceInARowInsideExplodedNotesUndoneAtOnce) {
    ExplodeController::Controls controls;
    Node* container = controller.explode(controls, "$Color=\"red\"");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "exploded notes");
    EXPECT_EQ(container->Father(), note);
    EXPECT_EQ(container->ElderBrother(), last);
    // The container goes half a unit to the right of the last child's right edge and level with
    // it, at height 3.
    EXPECT_DOUBLE_EQ(container->GetDouble("Xpos"), NodePosition(last).RightEdge() + 0.5);
    EXPECT_DOUBLE_EQ(container->GetDouble("Ypos"), 3);
    EXPECT_EQ(container->GetDouble("Width"), 5);
    ASSERT_NE(container->GetPrototype(), nullptr);
    EXPECT_EQ(container->GetPrototype()->Name(), "Exploded Notes");
    // The action is both stored on the container and carried out on the added children, which turn
    // red below.
    EXPECT_EQ(container->GetString("OnAdd"), "$Color=\"red\"");

    std::vector<std::string> names;
    double x = 0;
    for (Node* child = container->Son(); child != nullptr; child = child->Brother()) {
        names.push_back(child->Name());
        EXPECT_DOUBLE_EQ(child->GetDouble("Xpos"), x);
        EXPECT_DOUBLE_EQ(child->GetDouble("Ypos"), 0);
        EXPECT_EQ(child->GetString("Color"), "red");
        // The next child starts where this one ends plus a gap of half a unit, so the expected
        // place is built up from the actual widths.
        x += child->GetDouble("Width") + 0.5;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(NodeText(container->Son()).GetText(), "One.\n");

    // A single undo takes back the container with its contents. It is hidden rather than
    // destroyed, so the pointer can still be asked.
    undo->Undo();
    EXPECT_TRUE(container->IsHidden());
}

TEST_F(ExplodeTest, TheSampleFollowsTheControlsAndTheDelimiterIsKeptForTheNextExplode) {
    ExplodeController::Controls controls;
    controls.atDelimiter = true;
    controls.delimiterText = "[.!?]";
    controls.deleteDelimiter = true;
    // Samples count from zero: 1 is the second piece, shown as "2 of 3", and the stepper ends at
    // index 2. The title keeps the blank that followed the deleted mark.
    controls.currentSample = 1;
    NodeText(note).SetText("Yes! No? Maybe.");
    ExplodeController::Sample const sample = controller.update(controls);
    EXPECT_EQ(sample.count, 3);
    EXPECT_EQ(sample.stepperMaximum, 2);
    EXPECT_EQ(sample.countText, "2 of 3 notes");
    EXPECT_TRUE(sample.explodeEnabled);
    EXPECT_EQ(sample.title, " No");

    // This is a backslash and a letter, as typed in a field. It cuts at a real tab, and a new
    // controller for the note starts with the tab itself.
    controls.delimiterText = "\\t";
    controls.currentSample = 0;
    NodeText(note).SetText("a\tb");
    EXPECT_EQ(controller.update(controls).count, 2);
    ExplodeController next(undo);
    next.forNote(note);
    EXPECT_EQ(next.startingDelimiter(), "\t");

    // An empty delimiter is no error: the sample carries the message, and explode returns null.
    controls.delimiterText = "";
    ExplodeController::Sample const none = controller.update(controls);
    EXPECT_FALSE(none.explodeEnabled);
    EXPECT_EQ(none.title, "Can\xe2\x80\x99t explode");
    EXPECT_EQ(controller.explode(controls, ""), nullptr);
}

}  // namespace
}  // namespace weft::test

#include <gtest/gtest.h>

#include "controllers/commands/CommandSender.h"
#include "controllers/commands/FontCommand.h"
#include "controllers/commands/gtk/GtkFontDialog.h"
#include "tests/controllers/commands/ArrangingFixture.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

class FontDialog : public test::DisplayTest<test::ArrangingTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        command =
            static_cast<KlxMapViewControllerFontAction*>(actions.actionFor(Selector::Named("changeFont:")));
    }

    // Opens the dialog from the selected note as the view's "Font…" item does, and has the
    // choice sent to the font command.
    void Open() {
        dialog.open(nullptr, command->selectedFont(), [this](FontChoice const& choice) {
            CommandSender sender;
            sender.font = &choice;
            command->doCommand(&sender);
        });
    }
    // The chooser fills its list of fonts as the main loop runs, then shows the font it was
    // opened with.
    bool Shows(SFont const& font) {
        return test::PumpMainLoopUntil(
            [this, font] {
                Pango::FontDescription const shown = dialog.dialog()->get_font_desc();
                return !dialog.presetting() && shown.gobj() != nullptr &&
                       shown.get_family() == Glib::ustring(font.Name()) &&
                       shown.get_size() == static_cast<int>(font.GetSize() * PANGO_SCALE);
            },
            test::kPatience);
    }
    // Picks the font once the dialog shows the note's, and answers.
    void Pick(SFont const& font, int response = Gtk::ResponseType::OK) {
        Open();
        ASSERT_TRUE(Shows(command->selectedFont()));
        dialog.dialog()->set_font_desc(GtkFontDialog::descriptionOf(font));
        ASSERT_TRUE(Shows(font));
        dialog.dialog()->response(response);
        EXPECT_FALSE(dialog.dialog()->get_visible());
    }

    KlxMapViewControllerFontAction* command = nullptr;
    GtkFontDialog dialog;
};

TEST_F(FontDialog, StartsFromTheSelectedNoteAndSendsOnlyWhatWasChanged) {
    Node* a = Note("A", 0, 0, 4, 2);
    Node* b = Note("B", 5, 0, 4, 2);
    NodeFacade(a).SetString("NameFont", "DejaVu Sans");
    NodeFacade(b).SetString("NameFont", "DejaVu Serif");
    NodeFacade(b).SetBoolean("NameBold", true);
    for (Node* note : {a, b}) NodeFacade(note).SetDouble("MapTextSize", 100);
    Select({a, b});

    Open();
    ASSERT_TRUE(Shows(SFont("DejaVu Sans", 12)));
    EXPECT_EQ(dialog.dialog()->get_font_desc().get_weight(), Pango::Weight::NORMAL);
    dialog.dialog()->response(Gtk::ResponseType::CANCEL);

    Pick(SFont("DejaVu Sans", 18));
    EXPECT_EQ(NodeFacade(a).GetString("NameFont"), "DejaVu Sans");
    EXPECT_EQ(NodeFacade(b).GetString("NameFont"), "DejaVu Serif");
    EXPECT_TRUE(NodeFacade(b).GetBoolean("NameBold"));
    EXPECT_EQ(Get(a, "MapTextSize"), 150);
    EXPECT_EQ(Get(b, "MapTextSize"), 150);
    EXPECT_EQ(UndoName(), "Change Font");
}

TEST_F(FontDialog, CancellingOrAcceptingTheSameFontChangesNothing) {
    Node* a = Note("A", 0, 0, 4, 2);
    NodeFacade(a).SetString("NameFont", "DejaVu Sans");
    Select({a});
    Pick(SFont("DejaVu Serif", 30), Gtk::ResponseType::CANCEL);
    Pick(SFont("DejaVu Sans", 12));
    EXPECT_EQ(NodeFacade(a).GetString("NameFont"), "DejaVu Sans");
    EXPECT_FALSE(runner->undo->CanUndo());
}

// The default font's name is no family of the machine: the chooser shows the family the note
// is drawn in, and the note keeps its own name when only the size is changed there.
TEST_F(FontDialog, ANameNoFontAnswersToIsShownAsTheDrawnFamilyAndKept) {
    Node* a = Note("A", 0, 0, 4, 2);
    NodeFacade(a).SetString("NameFont", "HelveticaNeue");
    NodeFacade(a).SetDouble("MapTextSize", 100);
    Select({a});
    Open();
    ASSERT_TRUE(test::PumpMainLoopUntil(
        [this] { return !dialog.presetting() && dialog.dialog()->get_font_desc().gobj() != nullptr; },
        test::kPatience));
    Pango::FontDescription larger = dialog.dialog()->get_font_desc();
    EXPECT_NE(larger.get_family(), "HelveticaNeue");
    larger.set_size(18 * PANGO_SCALE);
    dialog.dialog()->set_font_desc(larger);
    dialog.dialog()->response(Gtk::ResponseType::OK);
    EXPECT_EQ(NodeFacade(a).GetString("NameFont"), "HelveticaNeue");
    EXPECT_EQ(Get(a, "MapTextSize"), 150);
}

}  // namespace
}  // namespace weft

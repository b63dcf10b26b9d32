/*
 * Plays the window's part for the HTML pane: a test fills a control, calls the matching change
 * method, then reads the result from the notes, the macro list or the document settings. update()
 * carries data the other way, from the selection and the document into the controls, so tests that
 * start from a selection call Select and then update(). Attributes belong to notes, while macros
 * and the export folder belong to the document and work with nothing selected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/menus/PopupButton.h"
#include "formats/settings/NodeSettings.h"
#include "inspectors/InspectorHTMLController.h"
#include "inspectors/TemplateMenu.h"
#include "model/document/HypertextFacade.h"
#include "model/document/MacroList.h"
#include "platform/UndoManager.h"
#include "tests/inspectors/InspectorFixture.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/support/TestSupport.h"

namespace weft::test {
namespace {

// The member references below are bound before the constructor body runs, so the pane has to exist
// in the inspector before Open("export") shows it.
class HTMLPane : public InspectorTest {
protected:
    HTMLPane() { Open("export"); }

    Node* Template(std::string const& name, Node* parent) {
        Node* note = Node::Create(name, parent);
        parent->AddYoungestSon(note);
        note->SetBoolean("IsTemplate", true);
        return note;
    }
    // A separator is written as "-", so one comparison of strings checks both the items and where
    // the line falls.
    std::vector<std::string> Titles(PopupButton const& button) const {
        std::vector<std::string> titles;
        for (MenuItem const& item : button.GetMenu().Items()) titles.push_back(item.separator ? "-" : item.title);
        return titles;
    }

    // The cast is unchecked: the pane at kHTML must really be an InspectorHTMLController.
    InspectorHTMLController& pane =
        static_cast<InspectorHTMLController&>(inspector->pane(InspectorController::kHTML));
    InspectorHTMLController::Controls& controls = pane.controls();
};

// The two templates named page under the root share the path "/page" and give one item, while the
// one inside Templates has a path of its own.
TEST_F(HTMLPane, TheTemplateMenuListsTemplateNotesByPathOnceAndShowsTheNotesChoice) {
    auto button = std::make_shared<PopupButton>();
    TemplateMenu(notes[0], button, "HTMLExportTemplate").Finish("");
    EXPECT_EQ(Titles(*button), (std::vector<std::string>{"none", "-"}));
    EXPECT_EQ(button->SelectedTitle(), "none");

    Node* templates = Node::Create("Templates", document->Root());
    document->Root()->AddYoungestSon(templates);
    Template("page", templates);
    Template("page", document->Root());
    Template("page", document->Root());
    Node* prototype = Template("proto", document->Root());
    // A template that is also a prototype stays out of the menu: "/proto" is missing from the
    // titles expected below.
    prototype->SetBoolean("IsPrototype", true);

    // A path that no item has, such as "/Nowhere", falls back to "none", and the button is enabled
    // only when a real template is shown.
    struct Case {
        char const* chosen;
        char const* shown;
        bool enabled;
    } const cases[] = {{"/Templates/page", "/Templates/page", true},
                       {"none", "none", false},
                       {"/Nowhere", "none", false},
                       {"", "none", false}};
    for (Case const& c : cases) {
        notes[0]->Set("HTMLExportTemplate", c.chosen);
        // Starting disabled means that the enabled result for "/Templates/page" must come from
        // building the menu. The button is reused, so the same four titles each round also show
        // that old items are replaced rather than added to.
        button->SetEnabled(false);
        TemplateMenu(notes[0], button, "HTMLExportTemplate").Finish(c.chosen);
        EXPECT_EQ(Titles(*button), (std::vector<std::string>{"none", "-", "/Templates/page", "/page"})) << c.chosen;
        EXPECT_EQ(button->SelectedTitle(), c.shown) << c.chosen;
        EXPECT_EQ(button->IsEnabled(), c.enabled) << c.chosen;
    }
}

// The checkbox is the reverse of HTMLDontExport. With only the second note set to true the two
// differ, which shows as off; switching it on must store false in both.
TEST_F(HTMLPane, SwitchesShowWhatTheNotesShareAndWriteToEveryNoteWithoutUndo) {
    notes[1]->SetBoolean("HTMLDontExport", true);
    Select({notes[0], notes[1]});
    pane.update();
    EXPECT_EQ(controls.exportButton.state, CheckControl::kOff);
    controls.exportButton.state = CheckControl::kOn;
    pane.changeExport();
    EXPECT_FALSE(notes[0]->GetBoolean("HTMLDontExport"));
    EXPECT_FALSE(notes[1]->GetBoolean("HTMLDontExport"));

    // A mixed box counts as on here, although getCheckbox reads kMixed as false.
    controls.exportChildrenButton.state = CheckControl::kMixed;
    pane.changeExportChildren();
    EXPECT_TRUE(notes[1]->GetBoolean("HTMLExportChildren"));
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(HTMLPane, TheFileNameGoesToTheFirstNoteAndTheOtherFieldsToAll) {
    Select(notes);
    pane.update();
    controls.fileNameField.text = "home";
    pane.changeFileName();
    controls.fileExtensionField.text = ".htm";
    pane.changeFileExtension();
    controls.markup[InspectorHTMLController::kBold].close.text = "</strong>";
    // The flag picks the half of the markup: true stores the closing text in HTMLBoldEnd, false
    // the opening text in HTMLBoldStart.
    pane.changeMarkup(InspectorHTMLController::kBold, true);
    controls.markup[InspectorHTMLController::kBold].open.text = "<strong>";
    pane.changeMarkup(InspectorHTMLController::kBold, false);
    controls.templateButton->AddItem("none");
    controls.templateButton->SelectItem("none");
    pane.changeTemplate();
    EXPECT_EQ(Value(notes[0], "HTMLExportFileName"), "home");
    EXPECT_EQ(Value(notes[1], "HTMLExportFileName"), "");
    for (Node* note : notes) {
        EXPECT_EQ(Value(note, "HTMLExportExtension"), ".htm");
        EXPECT_EQ(Value(note, "HTMLBoldEnd"), "</strong>");
        EXPECT_EQ(Value(note, "HTMLBoldStart"), "<strong>");
        EXPECT_EQ(Value(note, "HTMLExportTemplate"), "none");
    }
}

// The folder is a document setting, so its button stays enabled with no notes selected and shows
// the same folder once a note is.
TEST_F(HTMLPane, WithoutASelectionTheControlsAreOffAndTheFolderIsTheDocuments) {
    Select({});
    pane.update();
    EXPECT_FALSE(controls.exportButton.enabled);
    EXPECT_FALSE(controls.fileNameField.enabled);
    EXPECT_EQ(controls.exportFolderButton.text, "");
    EXPECT_TRUE(controls.exportFolderButton.enabled);

    std::string const folder = TemporaryFolder().string();
    pane.changeExportFolder(SFile(folder));
    // The button shows just the folder's name, while the settings keep the full path.
    EXPECT_EQ(controls.exportFolderButton.text, SFile(folder).Name());
    EXPECT_EQ(NodeSettings(document.get()).ExportFolder().UnixPath(), folder);
    Select({notes[2]});
    pane.update();
    EXPECT_EQ(controls.exportFolderButton.text, SFile(folder).Name());
}

TEST_F(HTMLPane, MacrosAreMadeOnceRenamedWithTheirTextAndDeleted) {
    Select({notes[0]});
    pane.update();
    pane.createMacro();
    pane.createMacro();
    // The list is fetched once and read after each later edit, so it must be the one the pane
    // changes, not a snapshot.
    auto macros = HypertextFacade(document.get()).GetMacros();
    EXPECT_EQ(macros->Names(), (std::vector<std::string>{"newMacro"}));
    controls.macroText.text = "hello";
    pane.changedMacro();

    // Renaming a macro to the name it already has must keep its text; storing under the new name
    // and then removing the old one would lose it.
    controls.macroName.text = "newMacro";
    pane.renameMacro();
    EXPECT_EQ(macros->Get("newMacro"), "hello");
    controls.macroName.text = "greet";
    pane.renameMacro();
    EXPECT_EQ(macros->Names(), (std::vector<std::string>{"greet"}));
    EXPECT_EQ(macros->Get("greet"), "hello");
    EXPECT_EQ(controls.macroText.text, "hello");

    pane.deleteMacro();
    EXPECT_TRUE(macros->Names().empty());
    EXPECT_EQ(controls.macroName.text, "");
}

// Macros and the export folder are saved with the document, so closing the window offers to save
// them and autosave takes them.
TEST_F(HTMLPane, EveryChangeOfTheMacrosOrTheExportFolderMarksTheDocumentEdited) {
    auto owner = std::make_shared<TestDocument>();
    document->SetDocument(owner);
    std::string const folder = TemporaryFolder().string();
    // The order matters: the macro made in the second case is the one given text, renamed, chosen
    // and deleted by those after it.
    struct Case {
        char const* edit;
        std::function<void()> make;
        bool edits;
    } const cases[] = {
        {"export folder", [&] { pane.changeExportFolder(SFile(folder)); }, true},
        {"new macro", [&] { pane.createMacro(); }, true},
        {"macro text",
         [&] {
             controls.macroText.text = "hello";
             pane.changedMacro();
         },
         true},
        {"rename",
         [&] {
             controls.macroName.text = "greet";
             pane.renameMacro();
         },
         true},
        {"choosing a macro", [&] { pane.chooseMacro(); }, false},
        {"delete", [&] { pane.deleteMacro(); }, true},
    };
    for (Case const& c : cases) {
        // Clearing the count lets each step be judged alone, and testing for more than zero allows
        // a step to report its change several times.
        owner->modified = 0;
        c.make();
        EXPECT_EQ(owner->modified > 0, c.edits) << c.edit;
    }
    EXPECT_TRUE(HypertextFacade(document.get()).GetMacros()->Names().empty());
}

}  // namespace
}  // namespace weft::test

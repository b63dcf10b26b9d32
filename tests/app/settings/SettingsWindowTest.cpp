/*
 * Runs the real GTK settings window on a display, over a document with its own preferences and
 * fake keyring. Show() opens or finds the one window a document has, and Of() finds it or gives
 * null. Tests change the window's controls and look for the result in the preferences, the keyring
 * or the global preferences file. Layout and closing need turns of the main loop, so the tests
 * pump it until the state they want is reached or patience runs out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/settings/gtk/GtkSettingsWindow.h"
#include "app/settings/gtk/KlxSettingsWindowController.h"
#include "formats/settings/Prefs.h"
#include "foundation/files/SFile.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "textpane/TextReplacements.h"

namespace weft::test {
namespace {

class SettingsWindow : public DisplayTest<DocumentTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base SetUp() returns only from that function, so it has to be asked for
        // here before going on.
        if (IsSkipped()) return;
        document->SetChangeablePreferences(prefs);
    }
    void TearDown() override {
        if (auto* window = KlxSettingsWindowController::Of(document.get())) window->close();
        // Waits until the window is really gone, because it works on the document and preferences
        // that are destroyed with the fixture.
        PumpMainLoopUntil([this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; },
                          kPatience);
    }

    // Must stay above prefs: members are initialised in the order they are declared, and the
    // initialiser of prefs uses the keyring.
    std::shared_ptr<FakeKeyring> keyring = std::make_shared<FakeKeyring>();
    std::shared_ptr<Prefs> prefs = std::make_shared<Prefs>(document.get(), keyring);
};

TEST_F(SettingsWindow, OpensOnGeneralOncePerDocument) {
    auto& window = KlxSettingsWindowController::Show(document.get());
    EXPECT_EQ(window.currentPane(), window.generalPrefs.get());
    EXPECT_EQ(window.selectedItem(), "general");
    EXPECT_EQ(&KlxSettingsWindowController::Show(document.get()), &window);
}

TEST_F(SettingsWindow, TheViewManagersFormShowsAndClosesTheDocumentsWindow) {
    GtkSettingsWindow kept;
    kept.forHypertext(document.get());
    kept.present();
    KlxSettingsWindowController* shown = KlxSettingsWindowController::Of(document.get());
    ASSERT_NE(shown, nullptr);
    // Presenting again must bring back the same window, not open a second one.
    kept.present();
    EXPECT_EQ(KlxSettingsWindowController::Of(document.get()), shown);
    kept.performClose();
    ASSERT_TRUE(PumpMainLoopUntil(
        [this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; }, kPatience));
    EXPECT_FALSE(kept.isVisible());
}

TEST_F(SettingsWindow, ATallerPaneGrowsTheWindowAndAShorterOneShrinksIt) {
    auto& window = KlxSettingsWindowController::Show(document.get());
    // The window has no height until the main loop has laid it out; taken earlier, the height to
    // compare with would be 0.
    ASSERT_TRUE(PumpMainLoopUntil([&window] { return window.get_height() > 0; }, kPatience));
    int const general = window.get_height();
    window.colorSchemePane();
    ASSERT_TRUE(PumpMainLoopUntil([&] { return window.get_height() > general; }, kPatience));
    window.generalPane();
    // Exactly the first height, so nothing of the taller pane's size may remain.
    EXPECT_TRUE(PumpMainLoopUntil([&] { return window.get_height() == general; }, kPatience));
}

TEST_F(SettingsWindow, ChoosingTheShownPaneRunsNoUpdate) {
    auto& window = KlxSettingsWindowController::Show(document.get());
    window.textPane();
    EXPECT_EQ(window.selectedItem(), "text");
    // A mark that an update would overwrite with the real font. If it is still there after the
    // second textPane(), no update ran.
    window.textPrefs->fontButton.title = "stale";
    window.textPane();
    EXPECT_EQ(window.textPrefs->fontButton.title, "stale");
}

TEST_F(SettingsWindow, ClosingOnAccountsCommitsAHalfTypedPasswordButOnAnotherPaneDoesNot) {
    auto& window = KlxSettingsWindowController::Show(document.get());
    // The window is still on the general pane, so this text was never entered on the accounts pane
    // and closing must not store it.
    window.passwordField.set_text("half");
    window.close();
    ASSERT_TRUE(PumpMainLoopUntil(
        [this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; }, kPatience));
    EXPECT_EQ(keyring->Size(), 0u);

    // The old window is gone by now, so this is a new one and the earlier reference must not be
    // used again.
    auto& again = KlxSettingsWindowController::Show(document.get());
    again.accountsPane();
    again.passwordField.set_text("typed");
    again.close();
    ASSERT_TRUE(PumpMainLoopUntil(
        [this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; }, kPatience));
    EXPECT_EQ(prefs->Password("SimplenotePassword"), "typed");
}

// Each control, changed as the user would, stores its setting in the document's preferences:
// the pop-ups by the item's place in the stored form's own numbering.
TEST_F(SettingsWindow, EachNewControlStoresItsSetting) {
    struct Case {
        char const* control;
        std::function<void(KlxSettingsWindowController&)> change;
        char const* key;
        int stored;
    };
    // Enter key items are stored by their index from 0, the expand mode and after linking items by
    // index plus one: expand mode item 4 is stored as 5. Item 4 is chosen before item 0, so that
    // going to item 0 is a real change of selection.
    Case const cases[] = {
        {"Enter key", [](auto& w) { w.enterKeyPopup.set_selected(1); }, "EnterKeyAction", 1},
        {"Enter key, nothing", [](auto& w) { w.enterKeyPopup.set_selected(2); }, "EnterKeyAction", 2},
        {"paragraph spacing", [](auto& w) { w.paragraphSpacingField.set_value(9); }, "ParagraphSpacing", 9},
        {"expand mode", [](auto& w) { w.expandModePopup.set_selected(4); }, "ExpandMode", 5},
        {"expand mode, first", [](auto& w) { w.expandModePopup.set_selected(0); }, "ExpandMode", 1},
        {"after linking", [](auto& w) { w.afterLinkingPopup.set_selected(0); }, "AfterLinkingSelect", 1},
        {"outline leading", [](auto& w) { w.outlineLeadingField.set_value(7); }, "OutlineLeading", 7},
    };
    auto& window = KlxSettingsWindowController::Show(document.get());
    for (Case const& test : cases) {
        SCOPED_TRACE(test.control);
        // No case expects 3, so a control that stores nothing fails instead of passing on an old
        // value.
        prefs->SetInteger(test.key, 3);
        test.change(window);
        EXPECT_EQ(prefs->GetInteger(test.key), test.stored);
    }
}

// The text pane's replacements field edits the table typing uses, in the global preferences,
// and writes it to their file at once; a window opened later shows it.
TEST_F(SettingsWindow, TheTextReplacementsFieldEditsTheTableTypingUsesAndWritesItsFile) {
    auto& window = KlxSettingsWindowController::Show(document.get());
    window.textPane();
    // One replacement to a line, with a tab between the typed text and its phrase.
    window.textReplacementsField.get_buffer()->set_text("teh\tthe\nwfw\tWeftwander\n");
    std::optional<TextReplacements::Match> const match = TextReplacements::FromPreferences().find("wfw", 3);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->phrase, "Weftwander");
    // A file that cannot be read counts as empty, so the check below fails with a message.
    std::string const written = Prefs::PreferencesFile().ReadData().value_or("");
    EXPECT_NE(written.find("Weftwander"), std::string::npos) << written;

    window.close();
    ASSERT_TRUE(PumpMainLoopUntil(
        [this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; }, kPatience));
    EXPECT_EQ(
        KlxSettingsWindowController::Show(document.get()).textReplacementsField.get_buffer()->get_text(),
        "teh\tthe\nwfw\tWeftwander\n");
    // The table belongs to the global preferences and would outlast this document, so it is
    // emptied for the tests that follow.
    KlxSettingsTextController::setTextReplacements("");
}

// The controls open showing what is stored, and a value no item stands for shows the first
// item without storing anything.
TEST_F(SettingsWindow, TheNewControlsShowTheStoredSettings) {
    // 7 belongs to no item. All the values are stored before the window is shown, as it reads them
    // while opening.
    prefs->SetInteger("EnterKeyAction", 7);
    prefs->SetInteger("ExpandMode", 3);
    prefs->SetInteger("AfterLinkingSelect", 2);
    prefs->SetInteger("ParagraphSpacing", 6);
    prefs->SetInteger("OutlineLeading", 5);
    auto& window = KlxSettingsWindowController::Show(document.get());
    // For the unknown 7 the popup shows the item at index 2, the one that stores 2 when it is
    // chosen.
    EXPECT_EQ(window.enterKeyPopup.get_selected(), 2u);
    // Expand mode counts from 1 in its stored form, so 3 is the item at index 2; after linking
    // does the same, with 2 at index 1.
    EXPECT_EQ(window.expandModePopup.get_selected(), 2u);
    EXPECT_EQ(window.afterLinkingPopup.get_selected(), 1u);
    EXPECT_EQ(window.paragraphSpacingField.get_value_as_int(), 6);
    EXPECT_EQ(window.outlineLeadingField.get_value_as_int(), 5);
    // Filling the popup must not be taken for a choice by the user, or merely opening the window
    // would overwrite the 7.
    EXPECT_EQ(prefs->GetInteger("EnterKeyAction"), 7);
}

}  // namespace
}  // namespace weft::test

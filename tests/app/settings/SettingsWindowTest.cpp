#include <gtest/gtest.h>

#include <memory>

#include "app/settings/gtk/GtkSettingsWindow.h"
#include "app/settings/gtk/KlxSettingsWindowController.h"
#include "formats/settings/Prefs.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualDisplay.h"

namespace weft::test {
namespace {

class SettingsWindow : public DocumentTest {
protected:
    static void SetUpTestSuite() { display_ = VirtualDisplay::StartGtk(); }
    void SetUp() override {
        if (!display_) GTEST_SKIP() << "no display";
        document->SetChangeablePreferences(prefs);
    }
    void TearDown() override {
        if (auto* window = KlxSettingsWindowController::Of(document.get())) window->close();
        PumpMainLoopUntil([this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; },
                          kPatience);
    }

    std::shared_ptr<FakeKeyring> keyring = std::make_shared<FakeKeyring>();
    std::shared_ptr<Prefs> prefs = std::make_shared<Prefs>(document.get(), keyring);

private:
    static inline bool display_ = false;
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
    kept.present();
    EXPECT_EQ(KlxSettingsWindowController::Of(document.get()), shown);
    kept.performClose();
    ASSERT_TRUE(PumpMainLoopUntil(
        [this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; }, kPatience));
    EXPECT_FALSE(kept.isVisible());
}

TEST_F(SettingsWindow, ATallerPaneGrowsTheWindowAndAShorterOneShrinksIt) {
    auto& window = KlxSettingsWindowController::Show(document.get());
    ASSERT_TRUE(PumpMainLoopUntil([&window] { return window.get_height() > 0; }, kPatience));
    int const general = window.get_height();
    window.colorSchemePane();
    ASSERT_TRUE(PumpMainLoopUntil([&] { return window.get_height() > general; }, kPatience));
    window.generalPane();
    EXPECT_TRUE(PumpMainLoopUntil([&] { return window.get_height() == general; }, kPatience));
}

TEST_F(SettingsWindow, ChoosingTheShownPaneRunsNoUpdate) {
    auto& window = KlxSettingsWindowController::Show(document.get());
    window.textPane();
    EXPECT_EQ(window.selectedItem(), "text");
    window.textPrefs->fontButton.title = "stale";
    window.textPane();
    EXPECT_EQ(window.textPrefs->fontButton.title, "stale");
}

TEST_F(SettingsWindow, ClosingOnAccountsCommitsAHalfTypedPasswordButOnAnotherPaneDoesNot) {
    auto& window = KlxSettingsWindowController::Show(document.get());
    window.passwordField.set_text("half");
    window.close();
    ASSERT_TRUE(PumpMainLoopUntil(
        [this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; }, kPatience));
    EXPECT_EQ(keyring->Size(), 0u);

    auto& again = KlxSettingsWindowController::Show(document.get());
    again.accountsPane();
    again.passwordField.set_text("typed");
    again.close();
    ASSERT_TRUE(PumpMainLoopUntil(
        [this] { return KlxSettingsWindowController::Of(document.get()) == nullptr; }, kPatience));
    EXPECT_EQ(prefs->Password("SimplenotePassword"), "typed");
}

}  // namespace
}  // namespace weft::test

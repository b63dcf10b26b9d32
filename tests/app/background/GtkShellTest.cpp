/*
 * Checks the GTK side of the background work on a display: the placard window, the test for a
 * modal window and the question asked before a file is opened. Widgets are handled on the main
 * thread, so numbers told by a worker travel through the main loop, and the tests pump it before
 * they read the window. Three of the tests pump briefly once more at the end, for blocks still
 * queued.
 */
#include <gtest/gtest.h>
#include <gtkmm/dialog.h>
#include <gtkmm/messagedialog.h>
#include <gtkmm/window.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/background/gtk/BackgroundServices.h"
#include "app/background/gtk/PlacardController.h"
#include "app/document/KlxDocument.h"
#include "app/urls/gtk/GtkOpenConfirmation.h"
#include "foundation/xml/CPlacard.h"
#include "model/document/DocumentServices.h"
#include "platform/MainQueue.h"
#include "tests/app/background/LargeDocument.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using namespace std::chrono_literals;

using GtkShell = test::DisplayTest<>;

TEST_F(GtkShell, AWorkersBumpsReachThePlacardsBarOnTheMainThread) {
    auto window = std::make_unique<PlacardController>();
    // Ownership passes to the placard on the next line. This plain pointer stays usable until the
    // placard is reset.
    PlacardController* shown = window.get();
    auto placard = std::make_unique<CPlacard>("Loading...", std::move(window));
    EXPECT_TRUE(shown->visible());
    std::thread([&placard] {
        placard->SetRange(0, 10);
        for (int i = 0; i < 3; ++i) placard->Bump(1);
    }).join();
    // Three bumps of 1 in a range of 10 give 0.3. The limit of 0.29 lies above the 0.2 of two
    // bumps, so the wait ends with the third and does not depend on exact equality.
    EXPECT_TRUE(test::PumpMainLoopUntil([shown] { return shown->shownFraction() > 0.29; }, 2s));
    EXPECT_DOUBLE_EQ(shown->shownFraction(), 0.3);
    EXPECT_EQ(shown->shownTitle(), "Loading...");
    placard->Hide();
    EXPECT_FALSE(shown->visible());
    placard.reset();
    test::PumpMainLoopUntil([] { return false; }, 50ms);
}

// Opening a large document reads it on a thread of its own: its "Loading..." placard shows on
// the main thread, the reader's progress reaches the bar there, and it closes, full, once read.
TEST_F(GtkShell, OpeningALargeDocumentShowsHowFarItIsReadOnTheLoadingPlacard) {
    struct Seen {
        std::vector<std::string> titles;
        bool shownOnMain = false;
        bool closedOnMain = false;
        // Stays -1 if the window is never closed, which the check for 1.0 would catch.
        double fractionAtClose = -1;
    };
    struct Watched : PlacardController {
        explicit Watched(std::shared_ptr<Seen> seen) : seen_(std::move(seen)) {}
        void showWindow() override {
            // The base shows the window first, since visible is read right afterwards.
            PlacardController::showWindow();
            seen_->shownOnMain = platform::IsMainThread() && visible();
        }
        void close() override {
            // Read before the base closes the window, while the bar still holds its last value.
            seen_->fractionAtClose = shownFraction();
            seen_->closedOnMain = platform::IsMainThread();
            PlacardController::close();
        }
        std::shared_ptr<Seen> seen_;
    };
    auto seen = std::make_shared<Seen>();
    CPlacard::SetMaker([seen](std::string const& title) {
        seen->titles.push_back(title);
        return std::make_unique<CPlacard>(title, std::make_unique<Watched>(seen));
    });
    DocumentServices::Install(std::make_shared<DocumentServices>());
    std::shared_ptr<KlxDocument> opened = test::OpenInBackgroundAndWait(test::WriteLargeDocument().path, 20s);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(seen->titles, std::vector<std::string>{"Loading..."});
    EXPECT_TRUE(seen->shownOnMain);
    EXPECT_TRUE(seen->closedOnMain);
    EXPECT_DOUBLE_EQ(seen->fractionAtClose, 1.0);
    // The document goes before the services it was opened with are taken away.
    opened.reset();
    CPlacard::SetMaker(nullptr);
    DocumentServices::Install(nullptr);
    test::PumpMainLoopUntil([] { return false; }, 50ms);
}

TEST_F(GtkShell, AVisibleModalWindowCountsAsUpAndAHiddenOneDoesNot) {
    EXPECT_FALSE(ModalWindowIsUp());
    Gtk::Window modal;
    modal.set_modal(true);
    modal.present();
    EXPECT_TRUE(ModalWindowIsUp());
    // The window keeps its modal flag while hidden, so the check has to look at visibility as
    // well.
    modal.set_visible(false);
    EXPECT_FALSE(ModalWindowIsUp());
}

TEST_F(GtkShell, TheOpenConfirmationNamesThePathAndAnswersTheUsersChoice) {
    GtkOpenConfirmation confirmation;
    // Empty until the confirmation answers, so no answer can be told from a refusal.
    std::optional<bool> answered;
    confirmation.confirm("/home/me/Documents/Journal.xml", [&answered](bool open) { answered = open; });
    Gtk::MessageDialog* dialog = nullptr;
    // The confirmation hands out no dialog, so it is looked for among the open windows. Hidden
    // message dialogs are passed over.
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (auto* asking = dynamic_cast<Gtk::MessageDialog*>(window); asking && asking->get_visible())
            dialog = asking;
    ASSERT_NE(dialog, nullptr);
    std::string const text = dialog->property_secondary_text().get_value();
    EXPECT_NE(text.find("/home/me/Documents/Journal.xml"), std::string::npos);
    // Takes the place of the user's click. The answer is checked on the next line without pumping,
    // so it has to arrive during this call.
    dialog->response(Gtk::ResponseType::ACCEPT);
    EXPECT_EQ(answered, true);
    test::PumpMainLoopUntil([] { return false; }, 50ms);
}

}  // namespace
}  // namespace weft

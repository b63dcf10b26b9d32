#include <gtest/gtest.h>
#include <gtkmm/application.h>
#include <gtkmm/messagedialog.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/document/KlxDocument.h"
#include "app/files/DocumentController.h"
#include "app/files/gtk/GtkDocumentController.h"
#include "app/files/gtk/GtkFileDialogs.h"
#include "app/menus/gtk/GtkMenuBar.h"
#include "app/windows/KlxViewManager.h"
#include "app/windows/KlxWindowController.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "model/document/DocumentServices.h"
#include "tests/app/files/FakeFileDialogs.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/platform/Waits.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualDisplay.h"
#include "views/map/drawing/MapPolicies.h"
#include "views/map/gtk/GtkMapShell.h"

namespace weft {
namespace {

int ItemCount(Gtk::Widget& layer) {
    int count = 0;
    for (Gtk::Widget* child = layer.get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (child->get_visible()) ++count;
    return count;
}

// The file commands as the program runs them: items of the menu bar of a registered
// application and of its real document windows, with fake choosers.
class FileWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ready_ = test::VirtualDisplay::StartGtk(); }

    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no virtual display";
        InstallMapPolicies();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        application_ =
            Gtk::Application::create("org.weftwander.FileWindowsTest" + std::to_string(++applications_),
                                     Gio::Application::Flags::NON_UNIQUE);
        ASSERT_TRUE(application_->register_application());
        DocumentController::Services services{std::make_shared<test::FakeKeyring>(),
                                              dialogs,
                                              std::make_shared<test::FakeRecent>(),
                                              AutosaveStore(test::TemporaryFolder()),
                                              std::chrono::seconds(5),
                                              {}};
        menus_.emplace(application_);
        services.showWindows = [this](DocumentController&, KlxDocument& document) {
            GtkDocumentController::ShowWindows(*application_, document);
            menus_->addDocument(std::static_pointer_cast<KlxDocument>(document.shared_from_this()));
        };
        controller = DocumentController::Make(std::move(services));
        menus_->setFileCommands(controller.get());
    }
    void TearDown() override {
        if (menus_) menus_->setFileCommands(nullptr);
        controller.reset();
        menus_.reset();
        DocumentServices::Install(nullptr);
    }

    static GtkDocumentWindow& WindowOf(KlxDocument const& document) {
        return dynamic_cast<GtkDocumentWindow&>(*document.windowControllers().front()->window());
    }

    // Opens the path through the application's "open" action; answers the document shown.
    std::shared_ptr<KlxDocument> OpenThroughTheAction(std::string const& path) {
        auto const before = controller->documents().size();
        dialogs->opens.push_back(path);
        application_->activate_action("open");
        if (!test::PumpMainLoopUntil([&] { return controller->documents().size() > before; },
                                     test::kPatience))
            return nullptr;
        return controller->documents().back();
    }

    bool ShowsThreeItems(KlxDocument const& document) {
        GtkMapShell& shell = WindowOf(document).content().shell();
        return test::PumpMainLoopUntil([&] { return ItemCount(shell.itemLayer()) == 3; }, test::kPatience);
    }

    std::shared_ptr<test::FakeDialogs> dialogs = std::make_shared<test::FakeDialogs>();
    std::shared_ptr<DocumentController> controller;
    std::filesystem::path folder_ = test::TemporaryFolder();

private:
    Glib::RefPtr<Gtk::Application> application_;
    std::optional<GtkMenuBar> menus_;
    static inline bool ready_ = false;
    static inline int applications_ = 0;
};

TEST_F(FileWindows, AFileSavedAsAnotherAndOpenedAgainShowsTheSameThreeNotes) {
    auto document = OpenThroughTheAction(test::TestData("documents/three-notes.klx").string());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->windowControllers().size(), 1u);
    EXPECT_TRUE(ShowsThreeItems(*document));

    std::string const copy = (folder_ / "y.klx").string();
    dialogs->saves.push_back(copy);
    WindowOf(*document).activate_action("win.saveAs");
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return document->fileURL() == copy; }, test::kPatience));

    WindowOf(*document).close();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return controller->documents().empty(); }, test::kPatience));
    auto again = OpenThroughTheAction(copy);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, document);
    EXPECT_TRUE(ShowsThreeItems(*again));
}

TEST_F(FileWindows, AnUntitledDocumentsSaveAsksForAName) {
    controller->newDocument();
    ASSERT_EQ(controller->documents().size(), 1u);
    WindowOf(*controller->documents()[0]).activate_action("win.save");
    EXPECT_EQ(dialogs->offered, std::vector<std::string>{"|Untitled.klx"});
}

TEST_F(FileWindows, TheSettingsItemOpensTheDocumentsSettingsWindow) {
    controller->newDocument();
    ASSERT_EQ(controller->documents().size(), 1u);
    KlxDocument& document = *controller->documents()[0];
    WindowOf(document).activate_action("win.editSettings");
    ASSERT_NE(document.viewManager(), nullptr);
    EXPECT_NE(document.viewManager()->settingsWindow(), nullptr);
}

// The question before edits are lost answers by the button pressed; closing it cancels.
TEST_F(FileWindows, TheQuestionBeforeEditsAreLostAnswersByItsButtons) {
    GtkFileDialogs asking([]() -> Gtk::Window* { return nullptr; });
    struct Case {
        char const* button;
        int response;
        FileDialogs::CloseAnswer answer;
    } const cases[] = {
        {"Save", Gtk::ResponseType::ACCEPT, FileDialogs::CloseAnswer::Save},
        {"Don\u2019t Save", 1, FileDialogs::CloseAnswer::DontSave},
        {"Cancel", Gtk::ResponseType::CANCEL, FileDialogs::CloseAnswer::Cancel},
        {"the window's close button", Gtk::ResponseType::DELETE_EVENT, FileDialogs::CloseAnswer::Cancel},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.button);
        std::optional<FileDialogs::CloseAnswer> answered;
        asking.askToSaveChanges("Journal",
                                [&answered](FileDialogs::CloseAnswer answer) { answered = answer; });
        Gtk::MessageDialog* question = nullptr;
        for (Gtk::Window* window : Gtk::Window::list_toplevels())
            if (auto* dialog = dynamic_cast<Gtk::MessageDialog*>(window); dialog && dialog->get_visible())
                question = dialog;
        ASSERT_NE(question, nullptr);
        EXPECT_NE(question->property_text().get_value().raw().find("\u201CJournal\u201D"), std::string::npos);
        question->response(c.response);
        EXPECT_EQ(answered, c.answer);
        // The dialog goes once it has answered.
        EXPECT_TRUE(test::PumpMainLoopUntil([&] { return !question->get_visible(); }, test::kPatience));
    }
}

}  // namespace
}  // namespace weft

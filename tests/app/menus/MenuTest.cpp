/*
 * Checks the menu commands of a document at two levels. The DocumentCommands tests ask a
 * KlxDocumentCommands directly whether an item is enabled, how it is titled and what it does, over
 * windows that only count calls. The MenuBar tests open real GTK windows under a GtkMenuBar and
 * activate their actions or send key presses through the X server. Enabled states, titles and
 * check marks are brought up to date by a revalidation, which a test either calls itself or lets
 * run by settling the main loop. Both fixtures build on one that installs the document services
 * and points the program's folders at a temporary one.
 */
#include <giomm/simpleaction.h>
#include <gtest/gtest.h>
#include <gtkmm/application.h>
#include <gtkmm/popover.h>
#include <gtkmm/shortcut.h>
#include <gtkmm/shortcutaction.h>
#include <gtkmm/shortcutcontroller.h>
#include <gtkmm/shortcuttrigger.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/document/KlxDocument.h"
#include "app/menus/FileCommands.h"
#include "app/menus/KlxDocumentCommands.h"
#include "app/menus/MenuTable.h"
#include "app/menus/gtk/GtkMenuBar.h"
#include "app/windows/KlxViewManager.h"
#include "app/windows/KlxWindowController.h"
#include "app/windows/gtk/GtkDocumentPanels.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/gtk/GtkMapWindow.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/menus/Menu.h"
#include "inspectors/InspectorController.h"
#include "inspectors/InspectorPaneController.h"
#include "inspectors/info/gtk/GtkInfoPopover.h"
#include "language/Language.h"
#include "model/agents/StampList.h"
#include "model/attributes/AttributeInfo.h"
#include "model/collections/SelectionPolicy.h"
#include "model/expressions/Action.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeName.h"
#include "platform/UndoManager.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapPolicies.h"
#include "views/timeline/TimelineDrawingPolicy.h"
#include "views/timeline/TimelinePolicies.h"

// Last: the X headers define names that clash with the program's.
#include "tests/app/menus/XKeyboard.h"

namespace weft {
namespace {

// Records what the file items asked of it.
class FakeFiles : public FileCommands {
public:
    void newDocument() override { ++news; }
    void openDocument() override { ++opens; }
    void saveDocument(KlxDocument&) override { ++saves; }
    void saveDocumentAs(KlxDocument&) override { ++savesAs; }
    void revertDocumentToSaved(KlxDocument&) override { ++reverts; }
    // Only notes the window and leaves it open, so tests can still compare it with the document's
    // controllers.
    void performClose(KlxWindowController& window) override { closed.push_back(&window); }
    // Agrees at once, as if every document had been closed.
    void closeAllDocuments(std::function<void(bool)> done) override { done(true); }

    int news = 0;
    int opens = 0;
    int saves = 0;
    int savesAs = 0;
    int reverts = 0;
    std::vector<KlxWindowController*> closed;
};

// A window with no widgets that counts how it was asked to close.
class FakeWindow : public KlxWindowController::Window {
public:
    // The counter belongs to the fixture and is shared by all of its windows, so closing two
    // windows once each gives 2.
    explicit FakeWindow(int& closes) : closes_(closes) {}
    void showWindow() override {}
    bool isVisible() const override { return true; }
    void performClose() override { ++closes_; }
    void print() override {}

private:
    int& closes_;
};

class FakeSettings : public SettingsWindow {
public:
    void forHypertext(Hypertext*) override {}
    void present() override { ++presents; }
    // Stays true after the first present, since performClose resets nothing; a second request
    // therefore meets a window that is already up.
    bool isVisible() const override { return presents > 0; }
    void performClose() override {}

    int presents = 0;
};

// Sets up what a document needs before it can be read. Base classes are built before derived
// members and destroyed after them, so documents held by derived fixtures live wholly within the
// time the services are installed.
class DocumentFixture : public ::testing::Test {
protected:
    DocumentFixture() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        // The old values were saved by the member initializers, which run before this body.
        setenv("WEFTWANDER_BUNDLE_FOLDER", folder.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", folder.c_str(), 1);
    }
    ~DocumentFixture() override {
        // Puts the environment back, because it belongs to the whole process and later tests read
        // it too.
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    // A file of three notes at the root, read.
    std::shared_ptr<KlxDocument> ReadThreeNotes() {
        auto file = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
        KlxReadError error;
        // A failed read is reported, but the document is returned all the same, so the test goes
        // on with whatever was read.
        EXPECT_TRUE(file->readFromURL(test::TestData("documents/three-notes.klx").string(),
                                      kKelpforgeDocument, &error))
            << error.message;
        return file;
    }

    std::filesystem::path folder = test::TemporaryFolder();

private:
    // Both variables must be set before a test starts: getenv returns null for a missing one, and
    // a std::string cannot be made from null.
    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
};

// The document's own commands, with windows that have no widgets.
class DocumentCommands : public DocumentFixture {
protected:
    DocumentCommands() {
        // The document calls this maker again for a new window, so every window of the document
        // adds to the same counter.
        document->makeWindowControllers([this](WindowDocument& owner) {
            return std::make_shared<KlxWindowController>(owner, [this](KlxWindowController&) {
                KlxWindowController::LoadedWindow loaded;
                loaded.window = std::make_unique<FakeWindow>(windowCloses);
                return loaded;
            });
        });
        // Keeps each settings window made, so the size of the list tells how often the maker ran.
        document->viewManager()->setSettingsMaker([this] {
            settings.push_back(std::make_shared<FakeSettings>());
            return settings.back();
        });
    }

    // The answer has three values: true for enabled, false for disabled, and nothing when the
    // action is not one of the document's. Validation may rewrite the item's title, which is
    // handed back through the pointer.
    std::optional<bool> Validate(std::string_view action, std::string* title = nullptr) {
        MenuItem item = MenuItem::Titled("Title", std::string(action));
        std::optional<bool> answer = commands.validateDocumentItem(item);
        if (title != nullptr) *title = item.title;
        return answer;
    }

    // Must stay ahead of commands below, which is built from a reference to this document; members
    // are initialized in the order they are declared.
    std::shared_ptr<KlxDocument> document = ReadThreeNotes();
    int windowCloses = 0;
    int shown = 0;
    std::vector<std::shared_ptr<FakeSettings>> settings;
    FakeFiles files;
    // The function runs when a command wants a window shown. File commands are not connected here;
    // the tests that need them do so themselves.
    KlxDocumentCommands commands{*document, [this](KlxWindowController&) { ++shown; }};
};

TEST_F(DocumentCommands, WithoutAHypertextEveryItemIsDisabled) {
    // Made but neither read nor initialized, so it has no hypertext.
    auto empty = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    KlxDocumentCommands bare(*empty, {});
    // Connected on purpose: the save items must be off for want of a hypertext, not for want of
    // file commands.
    bare.setFileCommands(&files);
    for (char const* action : {"undo:", "redo:", "performClose:", "closeDocument:", "newWindow:",
                               "editSettings:", "saveDocument:", "saveDocumentAs:", "revertDocumentToSaved:",
                               "expand:", "textOnly:", "updateAgentsNow:", "toggleAgentUpdates:"}) {
        MenuItem item = MenuItem::Titled("", action);
        EXPECT_EQ(bare.validateDocumentItem(item), false) << action;
        // Runs every command on the bare document, which none may crash on, but requires a refusal
        // of saveDocument: alone.
        EXPECT_FALSE(bare.performDocumentCommand(action, nullptr) && action == std::string("saveDocument:"));
    }
    EXPECT_EQ(files.saves, 0);
    // What the document does not answer is nobody's here.
    MenuItem other = MenuItem::Titled("", "noSuchCommand:");
    // No answer differs from false: it leaves the item to somebody else instead of disabling it.
    EXPECT_EQ(bare.validateDocumentItem(other), std::nullopt);
}

TEST_F(DocumentCommands, TheCloseItemsNameTheDocumentAndTheUndoItemsNameTheirStep) {
    document->setDisplayName("Journal");
    for (char const* action : {"performClose:", "closeDocument:"}) {
        std::string title;
        EXPECT_EQ(Validate(action, &title), true) << action;
        EXPECT_EQ(title, "Close Journal") << action;
    }

    std::string undo;
    std::string redo;
    // Nothing has been recorded yet, so there is no step to take back.
    EXPECT_EQ(Validate("undo:", &undo), false);
    auto history = document->undoManager();
    int undone = 0;
    // Each run registers its own reverse, as edits do.
    std::function<void()> step = [&] {
        // Registering during an undo puts the step on the redo side. The function refers to itself
        // and to the counter by reference, so it may run only while this test's variables live.
        ++undone;
        history->Register(step);
    };
    // The action name belongs to the group, so one undo takes back the whole group under the name
    // Move.
    history->BeginGroup();
    history->Register(step);
    history->SetActionName("Move");
    history->EndGroup();
    EXPECT_EQ(Validate("undo:", &undo), true);
    EXPECT_EQ(undo, "Undo Move");
    EXPECT_EQ(Validate("redo:", &redo), false);

    // Undoing runs the step once, which registers its reverse: undo becomes empty, and redo takes
    // over the name.
    EXPECT_TRUE(commands.performDocumentCommand("undo:", nullptr));
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(Validate("undo:", &undo), false);
    EXPECT_EQ(Validate("redo:", &redo), true);
    EXPECT_EQ(redo, "Redo Move");
}

TEST_F(DocumentCommands, TwoSettingsRequestsMakeOneSettingsWindowShownTwice) {
    EXPECT_EQ(Validate("editSettings:"), true);
    commands.performDocumentCommand("editSettings:", nullptr);
    commands.performDocumentCommand("editSettings:", nullptr);
    // The second request found the window made by the first: one made, two presents.
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]->presents, 2);
}

TEST_F(DocumentCommands, ANewWindowIsShownAndClosingTheDocumentClosesEveryWindowThroughTheFileCommands) {
    commands.performDocumentCommand("newWindow:", nullptr);
    ASSERT_EQ(document->windowControllers().size(), 2u);
    // Counts the new window alone; the one made by the fixture never went through the command.
    EXPECT_EQ(shown, 1);
    // The second window has the number 1.
    EXPECT_EQ(document->windowControllers()[1]->windowID(), 1);

    // Without file commands each window closes as its close button would.
    commands.performDocumentCommand("closeDocument:", nullptr);
    // One for each of the two windows. The fake ones stay in the document's list, so they can be
    // asked again below.
    EXPECT_EQ(windowCloses, 2);

    commands.setFileCommands(&files);
    commands.performDocumentCommand("closeDocument:", nullptr);
    // With file commands connected, closing is handed over window by window, in the document's
    // order. The fake only records it, so the windows' own count stays at 2.
    ASSERT_EQ(files.closed.size(), 2u);
    EXPECT_EQ(files.closed[0], document->windowControllers()[0].get());
    EXPECT_EQ(files.closed[1], document->windowControllers()[1].get());
    EXPECT_EQ(windowCloses, 2);
}

TEST_F(DocumentCommands, TheAgentToggleShowsAndFlipsTheDocumentsAutomaticUpdateSetting) {
    EXPECT_EQ(Validate("updateAgentsNow:"), true);
    EXPECT_TRUE(commands.performDocumentCommand("updateAgentsNow:", nullptr));
    // Reads the setting from the hypertext itself, so the test sees the stored value and not just
    // the menu's view of it.
    NodeSettings automatic(document->getHypertext());
    bool const before = automatic.AutomaticAgentUpdates();
    // Two flips bring the setting back: from true it goes to false and then to true. The check
    // mark must agree after each.
    for (bool const expected : {!before, before}) {
        EXPECT_TRUE(commands.performDocumentCommand("toggleAgentUpdates:", nullptr));
        EXPECT_EQ(automatic.AutomaticAgentUpdates(), expected);
        MenuItem item = MenuItem::Titled("", "toggleAgentUpdates:");
        EXPECT_EQ(commands.validateDocumentItem(item), true);
        EXPECT_EQ(item.checked, expected);
    }
}

TEST_F(DocumentCommands, FileItemsRunThroughTheFileCommandsAndRevertNeedsAnEditedFile) {
    // Saving is the file commands' work, so without them the item is off even for a document that
    // was read properly.
    EXPECT_EQ(Validate("saveDocument:"), false);
    commands.setFileCommands(&files);
    EXPECT_EQ(Validate("saveDocument:"), true);
    EXPECT_EQ(Validate("saveDocumentAs:"), true);
    // Just read, the document has no edits to throw away.
    EXPECT_EQ(Validate("revertDocumentToSaved:"), false);
    document->SetModified(true);
    EXPECT_EQ(Validate("revertDocumentToSaved:"), true);

    for (char const* action : {"saveDocument:", "saveDocumentAs:", "revertDocumentToSaved:"})
        EXPECT_TRUE(commands.performDocumentCommand(action, nullptr)) << action;
    EXPECT_EQ(files.saves, 1);
    EXPECT_EQ(files.savesAs, 1);
    EXPECT_EQ(files.reverts, 1);

    auto untitled = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    // This document has a hypertext and, below, edits, but no file. Revert stays off, so both a
    // file and edits are needed.
    untitled->initializeHypertext();
    KlxDocumentCommands fresh(*untitled, {});
    fresh.setFileCommands(&files);
    untitled->SetModified(true);
    MenuItem revert = MenuItem::Titled("", "revertDocumentToSaved:");
    EXPECT_EQ(fresh.validateDocumentItem(revert), false);
}

// The menu bar over real windows of a document read from a file.
class MenuBar : public test::DisplayTest<DocumentFixture> {
protected:
    // One application serves all tests of the suite, while each test gets a menu bar of its own.
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        // Without a display nothing is created; the tests are then skipped one by one in SetUp.
        if (!DisplayReady()) return;
        application_ =
            Gtk::Application::create("org.weftwander.MenuTest", Gio::Application::Flags::NON_UNIQUE);
        application_->register_application();
    }
    static void TearDownTestSuite() { application_.reset(); }

    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base SetUp ends only that function, so this one has to ask for itself
        // before it touches the application.
        if (IsSkipped()) return;
        // Must come before a document opens its windows, which show a map.
        InstallMapPolicies();
        menus.emplace(application_);
    }
    void TearDown() override {
        // The menus go first, so they no longer follow the documents when these close. After a
        // skipped set-up both are empty and nothing happens.
        menus.reset();
        for (auto const& document : documents) document->closing(nullptr);
    }

    // Gives the document real windows and shows them before they join the application. A test that
    // needs the menu bar inside the window has to add the document first and does these steps
    // itself.
    std::shared_ptr<KlxDocument> Open(std::shared_ptr<KlxDocument> document) {
        document->makeWindowControllers(
            [](WindowDocument& owner) { return GtkDocumentWindow::Make(owner, MapServices::Platform()); });
        document->showWindows();
        menus->addDocument(document);
        // Keeps the document alive until TearDown closes it, whatever the test does with its own
        // pointer.
        documents.push_back(document);
        Settle();
        return document;
    }

    // A controller with another kind of window makes the cast throw, which fails the test at once.
    static GtkDocumentWindow& WindowOf(KlxWindowController& controller) {
        return dynamic_cast<GtkDocumentWindow&>(*controller.window());
    }

    // Takes the name without its "win." prefix. The result is null when the window has no such
    // action.
    static Glib::RefPtr<Gio::SimpleAction> Action(KlxWindowController& controller, std::string const& name) {
        return std::dynamic_pointer_cast<Gio::SimpleAction>(WindowOf(controller).lookup_action(name));
    }

    // Lets the window events and the revalidations they ask for run until the main loop is idle.
    static void Settle() {
        // First 100 ms in any case, since events from the display may not have arrived yet; then
        // until nothing is pending.
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The limit of 5 seconds keeps a source that is always ready from holding the test
        // forever. FALSE makes each step return instead of waiting for an event.
        while (g_main_context_pending(nullptr) && std::chrono::steady_clock::now() < deadline)
            g_main_context_iteration(nullptr, FALSE);
    }

    // Optional because the bar needs the registered application, so it is made in SetUp and can be
    // destroyed ahead of the documents.
    std::optional<GtkMenuBar> menus;
    std::vector<std::shared_ptr<KlxDocument>> documents;

    static inline Glib::RefPtr<Gtk::Application> application_;
};

TEST_F(MenuBar, TheWindowTitleIsTheDocumentsNameMarkedWhileItHasUnsavedEdits) {
    auto document = Open(ReadThreeNotes());
    GtkDocumentWindow& window = WindowOf(*document->windowControllers()[0]);
    // Neither the window nor the test set this directly: adding the document to the menus joined
    // its windows to the application.
    EXPECT_EQ(window.get_application(), application_);
    EXPECT_EQ(application_->get_menubar(), menus->model());
    EXPECT_EQ(window.get_title(), "three-notes");

    document->SetModified(true);
    // The title follows in the main loop and not within SetModified, so the test waits for it.
    EXPECT_TRUE(
        test::PumpMainLoopUntil([&] { return window.get_title() == "*three-notes"; }, test::kPatience))
        << window.get_title();

    KlxReadError error;
    // Saving under a new name changes the title twice over: the name becomes y and the mark of
    // unsaved edits goes.
    ASSERT_TRUE(document->saveAs((folder / "y.klx").string(), &error)) << error.message;
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return window.get_title() == "y"; }, test::kPatience))
        << window.get_title();
    menus->revalidate();
    EXPECT_EQ(menus->titleOf("win.close"), "Close y");
}

// The application's accelerators act before the focused widget: Ctrl+Z or Ctrl+C in a note's
// name field must stay the field's. The window's own keys act once the field has declined them.
TEST_F(MenuBar, TheMenuKeysActOnlyAfterTheFocusedWidgetHasDeclinedThem) {
    auto document = Open(ReadThreeNotes());
    GtkDocumentWindow& window = WindowOf(*document->windowControllers()[0]);
    // Collects, by action name, the keys of the window's shortcuts that act in the bubble phase,
    // that is, after the focused widget has had the key press.
    std::map<std::string, std::string> bubbling;
    auto controllers = window.observe_controllers();
    for (guint i = 0; i < controllers->get_n_items(); ++i) {
        auto keys = std::dynamic_pointer_cast<Gtk::ShortcutController>(controllers->get_object(i));
        // Passes over controllers that are no shortcut controllers and those that act in another
        // phase.
        if (keys == nullptr || keys->get_propagation_phase() != Gtk::PropagationPhase::BUBBLE) continue;
        for (guint j = 0; j < keys->get_n_items(); ++j) {
            auto shortcut = std::dynamic_pointer_cast<Gtk::Shortcut>(keys->get_object(j));
            auto action = std::dynamic_pointer_cast<Gtk::NamedAction const>(shortcut->get_action());
            // Shortcuts that run something other than a named action give null here and are left
            // out.
            if (action != nullptr) bubbling[action->get_action_name()] = shortcut->get_trigger()->to_string();
        }
    }
    for (auto const& [action, keys] : std::map<std::string, std::string>{
             {"win.undo", "<Control>z"}, {"win.copy", "<Control>c"}, {"win.save", "<Control>s"}}) {
        // A missing shortcut shows up as an empty string, since looking it up in the map adds one.
        EXPECT_EQ(bubbling[action], keys) << action;
        // An accelerator set on the application as well would act before the widget, however the
        // window's own keys are arranged.
        EXPECT_TRUE(application_->get_accels_for_action(action).empty()) << action;
    }
}

// Ctrl+Z in a note's name field undoes the typing there; in the map it undoes the document's
// last step. Real key presses, sent through the X server.
TEST_F(MenuBar, CtrlZUndoesTheTypingInANameFieldAndTheDocumentsLastStepInTheMap) {
    auto document = Open(ReadThreeNotes());
    KlxWindowController& controller = *document->windowControllers()[0];
    GtkDocumentWindow& window = WindowOf(controller);
    test::XKeyboard keyboard(window);
    // Without the extension no key press can be sent, and checking the actions alone would not
    // show who gets the keys.
    if (!keyboard.ready()) GTEST_SKIP() << "no X test extension";
    Node* root = document->getHypertext()->Root();

    // A new note opens its name field.
    Action(controller, "createNote")->activate();
    Settle();
    // Three notes from the file and the new one.
    ASSERT_EQ(root->ChildCount(), 4);
    // The presses below prove something only if the name field has the keys.
    ASSERT_TRUE(dynamic_cast<Gtk::TextView*>(window.get_focus()) != nullptr);
    // The second argument says whether Control is held: a plain a, then Ctrl+Z.
    keyboard.press(XK_a, false);
    keyboard.press(XK_z, true);
    Settle();
    // Had the document taken the key press, its last step, the new note, would be gone and the
    // count would be 3.
    EXPECT_EQ(root->ChildCount(), 4);

    // Moves the keys from the name field to the view, where the same press now reaches the
    // document's history.
    window.content().shell().widget().grab_focus();
    keyboard.press(XK_z, true);
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return root->ChildCount() == 3; }, test::kPatience));
}

// A new note's name field starts with "untitled" selected: what is typed replaces it.
TEST_F(MenuBar, TheNameTypedForANewNoteReplacesUntitled) {
    auto document = Open(ReadThreeNotes());
    KlxWindowController& controller = *document->windowControllers()[0];
    test::XKeyboard keyboard(WindowOf(controller));
    if (!keyboard.ready()) GTEST_SKIP() << "no X test extension";
    Node* root = document->getHypertext()->Root();

    Action(controller, "createNote")->activate();
    Settle();
    Node* made = nullptr;
    // Found by its first name now and kept by pointer, because the typing is about to change the
    // name.
    for (Node* note = NodeFacade(root).Son(); note != nullptr; note = NodeFacade(note).Next())
        if (NodeFacade(note).Name() == "untitled") made = note;
    ASSERT_NE(made, nullptr);
    keyboard.type("first note");
    keyboard.press(XK_Return, false);
    Settle();
    // An exact match: text added to the selected name instead of replacing it would leave
    // "untitled" in it.
    EXPECT_EQ(NodeFacade(made).Name(), "first note");
}

// The bar's title of the menu, and the menu's item of the title.
Gtk::Widget* MenuTitle(Gtk::Window& window, std::string const& title) {
    for (Gtk::Widget* bar = window.get_first_child(); bar != nullptr; bar = bar->get_next_sibling()) {
        // Checks the GObject type of the underlying widget. The bar is a direct child of the
        // window, so no deeper search is needed.
        if (!GTK_IS_POPOVER_MENU_BAR(bar->gobj())) continue;
        for (Gtk::Widget* item = bar->get_first_child(); item != nullptr; item = item->get_next_sibling())
            if (Gtk::Widget* label = item->get_first_child();
                label != nullptr && GTK_IS_LABEL(label->gobj()) && gtk_label_get_text(GTK_LABEL(label->gobj())) == title)
                return item;
    }
    return nullptr;
}

// Searches depth first and returns the parent of the matching label, since the parent is the item
// that can be focused and activated.
Gtk::Widget* MenuItemTitled(Gtk::Widget& under, std::string const& title) {
    for (Gtk::Widget* child = under.get_first_child(); child != nullptr; child = child->get_next_sibling()) {
        if (GTK_IS_LABEL(child->gobj()) && gtk_label_get_text(GTK_LABEL(child->gobj())) == title) return &under;
        if (Gtk::Widget* found = MenuItemTitled(*child, title)) return found;
    }
    return nullptr;
}

// An item chosen as a screen reader or the keys choose it closes its menu, leaving the pointer
// over the menu's title; the toolkit gives the keys to a title the pointer enters. The new
// note's name field keeps them: what is typed next names the note, and the menu stays shut.
TEST_F(MenuBar, AfterAnItemChosenWithoutTheMouseTheKeysStayWhereItsCommandPutThem) {
    auto document = ReadThreeNotes();
    document->makeWindowControllers(
        [](WindowDocument& owner) { return GtkDocumentWindow::Make(owner, MapServices::Platform()); });
    // Joined before it is shown, so that the window carries the menu bar this test works with.
    menus->addDocument(document);
    document->showWindows();
    documents.push_back(document);
    Settle();
    GtkDocumentWindow& window = WindowOf(*document->windowControllers()[0]);
    test::XKeyboard keyboard(window);
    if (!keyboard.ready()) GTEST_SKIP() << "no X test extension";
    Node* root = document->getHypertext()->Root();
    Gtk::Widget* title = MenuTitle(window, "Note");
    ASSERT_NE(title, nullptr);
    // The title's label is its first child and the menu that opens from it is its last.
    auto* menu = dynamic_cast<Gtk::Popover*>(title->get_last_child());
    ASSERT_NE(menu, nullptr);
    // Starts the pointer over the view, so that moving it to the title later really enters the
    // title.
    keyboard.pointAt(window.content().shell().widget());

    menu->popup();
    Settle();
    Gtk::Widget* create = MenuItemTitled(*menu, "Create Note");
    ASSERT_NE(create, nullptr);
    create->grab_focus();
    // Activates the item through the toolkit with no click, so the pointer stays where it is.
    gtk_widget_activate(create->gobj());
    Settle();
    ASSERT_EQ(root->ChildCount(), 4);
    ASSERT_TRUE(dynamic_cast<Gtk::TextView*>(window.get_focus()) != nullptr);
    // The entry that could draw the keys away from the name field.
    keyboard.pointAt(*title);
    Settle();

    keyboard.type("pier");
    keyboard.press(XK_Return, false);
    Settle();
    EXPECT_FALSE(menu->get_visible());
    std::vector<std::string> names;
    for (Node* note = NodeFacade(root).Son(); note != nullptr; note = NodeFacade(note).Next())
        names.push_back(NodeFacade(note).Name());
    // If the title had taken the keys, the letters would have gone to the menu and no note would
    // be called pier.
    EXPECT_NE(std::find(names.begin(), names.end(), "pier"), names.end()) << ::testing::PrintToString(names);
}

TEST_F(MenuBar, UndoAndRedoFollowTheHistoryEveryWindowOfTheDocumentShares) {
    auto document = Open(ReadThreeNotes());
    KlxWindowController& first = *document->windowControllers()[0];
    Node* root = document->getHypertext()->Root();
    // Brings the items up to date now, so the check does not depend on when the menus do it
    // themselves.
    menus->revalidate();
    EXPECT_FALSE(Action(first, "undo")->get_enabled());
    EXPECT_EQ(menus->titleOf("win.undo"), "Undo");

    Action(first, "createNote")->activate();
    Settle();
    ASSERT_EQ(root->ChildCount(), 4);
    // Taken from the history, so the test holds whatever the step is called; only an empty name
    // would make the titles meaningless.
    std::string const step = document->undoManager()->UndoActionName();
    ASSERT_FALSE(step.empty());
    EXPECT_TRUE(Action(first, "undo")->get_enabled());
    EXPECT_EQ(menus->titleOf("win.undo"), "Undo " + step);

    // A second window edits the same history: its undo takes back the first window's note.
    Action(first, "newWindow")->activate();
    Settle();
    ASSERT_EQ(document->windowControllers().size(), 2u);
    KlxWindowController& second = *document->windowControllers()[1];
    // The map of the new window must use the very same undo manager object, or the undo below
    // would not find the first window's step.
    EXPECT_EQ(WindowOf(second).content().map().undoManager(), document->undoManager());
    EXPECT_EQ(WindowOf(second).get_application(), application_);
    EXPECT_EQ(WindowOf(second).get_title(), WindowOf(first).get_title());

    Action(second, "undo")->activate();
    Settle();
    // From 4 notes back to 3, undone from a window that did not make the note.
    EXPECT_EQ(root->ChildCount(), 3);
    menus->revalidate();
    EXPECT_EQ(menus->titleOf("win.redo"), "Redo " + step);
    EXPECT_TRUE(Action(second, "redo")->get_enabled());
}

TEST_F(MenuBar, AnEditMadeOutsideTheMenusRetitlesUndoOnceItsChangeIsDelivered) {
    auto document = Open(ReadThreeNotes());
    // Chosen only as a note to rename further down.
    Node* note = NodeFacade(document->getHypertext()->Root()).YoungestSon();
    auto history = document->undoManager();
    history->BeginGroup();
    // An empty step is enough: the test is about the name of the group, and the step is never run.
    history->Register([] {});
    history->SetActionName("Rename");
    history->EndGroup();
    // A history step alone is no change of the document: the menus wait for one.
    Settle();
    EXPECT_EQ(menus->titleOf("win.undo"), "Undo");

    // A real change of the document. Its notice makes the menus look at the history again, and
    // they find Rename there.
    NodeName(note).SetName("Kelpie");
    EXPECT_TRUE(
        test::PumpMainLoopUntil([&] { return menus->titleOf("win.undo") == "Undo Rename"; }, test::kPatience))
        << menus->titleOf("win.undo");
}

TEST_F(MenuBar, AToggleItemsCheckMarkFollowsItsCommand) {
    auto document = Open(ReadThreeNotes());
    KlxWindowController& controller = *document->windowControllers()[0];
    menus->revalidate();
    auto guides = Action(controller, "useGuides");
    ASSERT_TRUE(guides->get_enabled());
    // A toggle action carries its check mark as a boolean state. The value is read first because
    // the test does not assume how guides are set.
    bool const before =
        Glib::VariantBase::cast_dynamic<Glib::Variant<bool>>(guides->get_state_variant()).get();
    guides->activate();
    Settle();
    EXPECT_EQ(Glib::VariantBase::cast_dynamic<Glib::Variant<bool>>(guides->get_state_variant()).get(),
              !before);
}

TEST_F(MenuBar, TheInspectorAndStampsItemsOpenTheInspectorAndAWindowTheDocumentOpensGetsTheWindowItems) {
    auto document = Open(ReadThreeNotes());
    KlxWindowController& controller = *document->windowControllers()[0];
    menus->revalidate();
    EXPECT_TRUE(Action(controller, "newWindow")->get_enabled());
    EXPECT_TRUE(Action(controller, "inspect")->get_enabled());
    EXPECT_TRUE(Action(controller, "stampInspector")->get_enabled());
    // One inspector is shared by the whole process, so the test closes it after each opening and
    // leaves none up for later tests.
    std::shared_ptr<InspectorController> inspector = InspectorController::sharedInspector();
    Action(controller, "inspect")->activate();
    Settle();
    EXPECT_TRUE(inspector->shouldBeVisible());
    EXPECT_EQ(inspector->hypertext(), document->getHypertext());
    inspector->willClose();
    Action(controller, "stampInspector")->activate();
    Settle();
    // The stamps item must lead to the document segment, at the tab numbered 4, and not merely
    // open the inspector as it was.
    EXPECT_EQ(inspector->currentSegment(), InspectorController::kDocument);
    EXPECT_EQ(inspector->currentPane().selectedTab(), 4);
    inspector->willClose();

    ViewState state;
    state.setParent(document->getHypertext()->Root());
    state.setViewType(ViewState::kOutline);
    // Opened by the document itself, not by a menu command, so the menus have to notice the new
    // window on their own.
    document->newWindowFor(state);
    ASSERT_EQ(document->windowControllers().size(), 2u);
    KlxWindowController& opened = *document->windowControllers()[1];
    EXPECT_EQ(WindowOf(opened).get_application(), application_);
    EXPECT_NE(Action(opened, "undo"), nullptr);
    EXPECT_TRUE(WindowOf(opened).get_visible());
}

// The titles of the Stamps menu's items, "-" between its sections.
std::vector<std::string> StampItems(Glib::RefPtr<Gio::MenuModel> const& bar) {
    using Model = Gio::MenuModel;
    // Reads the label as a string. Every item asked here must have one.
    auto label = [](Glib::RefPtr<Model> const& model, int item) {
        auto text = model->get_item_attribute(item, Model::Attribute::LABEL, Glib::VARIANT_TYPE_STRING);
        return Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(text).get().raw();
    };
    std::vector<std::string> titles;
    for (int menu = 0; menu < bar->get_n_items(); ++menu) {
        // Finds the menu by its label, so its place in the bar does not matter.
        if (label(bar, menu) != "Stamps") continue;
        auto stamps = bar->get_item_link(menu, Model::Link::SUBMENU);
        for (int section = 0; section < stamps->get_n_items(); ++section) {
            // The separator goes in front of every section but the first, so sections of two items
            // and one item give four entries.
            if (section > 0) titles.push_back("-");
            auto items = stamps->get_item_link(section, Model::Link::SECTION);
            for (int item = 0; item < items->get_n_items(); ++item) titles.push_back(label(items, item));
        }
    }
    return titles;
}

TEST_F(MenuBar, TheStampsMenuShowsTheFrontDocumentsStampsAndAppliesThemToTheSelection) {
    // Applying a stamp runs its text as an action, which needs the language installed.
    InstallLanguage();
    auto first = Open(ReadThreeNotes());
    EXPECT_EQ(StampItems(menus->model()), (std::vector<std::string>{"Inspect stamps…", "Quickstamp"}));
    AttributeInfo const stamps(first->getHypertext());
    stamps.GetStamps().Add(Stamp("Red", "$Color=\"red\""));
    // Adding to the list alone tells nobody; this call announces the change. The menu is compared
    // right after it, without running the main loop.
    stamps.StampsHaveChanged();
    EXPECT_EQ(StampItems(menus->model()), (std::vector<std::string>{"Inspect stamps…", "Quickstamp", "-", "Red"}));

    KlxWindowController& controller = *first->windowControllers()[0];
    menus->revalidate();
    // With no note selected there is nothing to stamp.
    EXPECT_FALSE(Action(controller, "applyStamp")->get_enabled());
    Node* note = first->getHypertext()->Root()->Son();
    first->getHypertext()->Selection()->SetSelection(NodeVector(std::vector<Node*>{note}), false);
    Settle();
    menus->revalidate();
    ASSERT_TRUE(Action(controller, "applyStamp")->get_enabled());
    // All stamps share one action, and the title sent with it says which stamp to apply.
    Action(controller, "applyStamp")->activate(Glib::Variant<Glib::ustring>::create("Red"));
    Settle();
    // The stamp's text was run on the selected note: it sets Color to red.
    EXPECT_EQ(NodeFacade(note).GetString("Color"), "red");

    auto second = Open(ReadThreeNotes());
    // Called directly instead of waiting for the window system to give the window the focus. The
    // second document has no stamps, so the section for them must vanish.
    second->windowControllers()[0]->windowDidBecomeMain();
    EXPECT_EQ(StampItems(menus->model()), (std::vector<std::string>{"Inspect stamps…", "Quickstamp"}));
    controller.windowDidBecomeMain();
    // Back in front, the first document brings its stamp back, so each document keeps its own
    // list.
    EXPECT_EQ(StampItems(menus->model()).back(), "Red");
    // In front of :: the compiler looks for types only, so this names the class and not the
    // fixture's function Action. Installing null keeps this test's set-up from reaching later
    // ones.
    Action::Install(nullptr);
}

// View > Timeline Settings… is there only in a timeline, and opens the settings of the
// container the timeline shows, keeping clicks off the view while they are up.
TEST_F(MenuBar, TheTimelineSettingsItemOpensTheShownTimelinesSettingsOnlyInATimeline) {
    InstallTimelinePolicies();
    GtkDocumentPanels::Install();
    std::vector<Node*> opened;
    // Records the container in place of opening a settings window.
    TimelineDrawingPolicy::InstallSettingsEditor(
        [&opened](Node* container, KlxMapView&) { opened.push_back(container); });
    auto document = Open(ReadThreeNotes());
    KlxWindowController& controller = *document->windowControllers()[0];
    menus->revalidate();
    // The window starts as a map, where the command has no meaning.
    EXPECT_FALSE(Action(controller, "changeSettings")->get_enabled());

    Action(controller, "becomeTimeline")->activate();
    Settle();
    menus->revalidate();
    ASSERT_TRUE(Action(controller, "changeSettings")->get_enabled());
    Action(controller, "changeSettings")->activate();
    Settle();
    // Asked once, and for the container the view is showing.
    EXPECT_EQ(opened, std::vector<Node*>{WindowOf(controller).content().map().parent()});
    // The recorder never reports that the settings were closed, so the view is still holding back
    // clicks.
    EXPECT_TRUE(WindowOf(controller).content().controller().ignoreClicks());
    // The editor refers to a variable of this test, so it must not stay installed after the test
    // returns. The policy maker and the panels are process-wide too and go with it.
    TimelineDrawingPolicy::InstallSettingsEditor({});
    ViewState::InstallPolicyMaker(ViewState::kTimeline, {});
    KlxDocument::InstallPanels({});
}

// The Get Info pop-over shown in the window, if any.
GtkInfoPopover* ShownInfo(Gtk::Widget& under) {
    // A pop-over is a child of the widget it hangs from and not a toplevel, so it has to be looked
    // for throughout the window's tree.
    for (Gtk::Widget* child = under.get_first_child(); child != nullptr; child = child->get_next_sibling()) {
        if (auto* info = dynamic_cast<GtkInfoPopover*>(child); info != nullptr && info->get_visible()) return info;
        if (GtkInfoPopover* found = ShownInfo(*child)) return found;
    }
    return nullptr;
}

// Naming a new agent opens its Get Info over the view; the view's clicks wait while it is up and
// reach the view again once it closes.
TEST_F(MenuBar, ANewAgentsGetInfoOpensOverTheViewWhichTakesClicksAgainOnceItCloses) {
    GtkDocumentPanels::Install();
    auto document = Open(ReadThreeNotes());
    KlxWindowController& controller = *document->windowControllers()[0];
    GtkDocumentWindow& window = WindowOf(controller);
    test::XKeyboard keyboard(window);
    if (!keyboard.ready()) GTEST_SKIP() << "no X test extension";
    Action(controller, "createAgent")->activate();
    Settle();
    keyboard.type("finder");
    // Return ends the naming, and that is what opens the pop-over.
    keyboard.press(XK_Return, false);
    Settle();
    GtkInfoPopover* info = ShownInfo(window);
    ASSERT_NE(info, nullptr);
    // The clicks must be held back while the pop-over is up and, after the popdown below, let
    // through again.
    EXPECT_TRUE(window.content().controller().ignoreClicks());
    info->popdown();
    Settle();
    EXPECT_FALSE(window.content().controller().ignoreClicks());

    // An outline row made by the same command has no widget yet: the panel points at the view.
    Action(controller, "becomeOutline")->activate();
    Settle();
    // Made directly, without a command and without letting the view catch up, so the outline has
    // had no chance to build a row for it.
    Node* made = Node::Create("made", document->getHypertext()->Root());
    window.content().map().showInfo(made, true);
    info = ShownInfo(window);
    ASSERT_NE(info, nullptr);
    info->popdown();
    Settle();
    EXPECT_FALSE(window.content().controller().ignoreClicks());
    // The panels were installed for the whole process; later tests begin without them.
    KlxDocument::InstallPanels({});
}

TEST_F(MenuBar, WithoutAHypertextEveryWindowItemIsDisabled) {
    // Never read or initialized, so the window opens on a document without a hypertext.
    auto document = Open(KlxDocument::Make(std::make_shared<test::FakeKeyring>()));
    KlxWindowController& controller = *document->windowControllers()[0];
    menus->revalidate();
    std::vector<std::string> enabled;
    // Goes through whatever actions the window has, so a newly added item is covered without a
    // change here. Collecting the names makes a failure say which items were on.
    for (Glib::ustring const& name : WindowOf(controller).list_actions())
        if (Action(controller, name)->get_enabled()) enabled.push_back(name);
    EXPECT_EQ(enabled, std::vector<std::string>{});
}

TEST_F(MenuBar, CloseRunsThroughTheFileCommandsElseClosesTheWindow) {
    auto document = Open(ReadThreeNotes());
    // A weak pointer, so the test does not keep the controller alive and can see it go at the end.
    std::weak_ptr<KlxWindowController> controller = document->windowControllers()[0];
    auto open = std::dynamic_pointer_cast<Gio::SimpleAction>(application_->lookup_action("open"));
    // Opening is an application action and needs the file commands, which are not connected yet.
    EXPECT_FALSE(open->get_enabled());
    menus->revalidate();
    EXPECT_EQ(menus->titleOf("win.close"), "Close three-notes");
    EXPECT_FALSE(Action(*controller.lock(), "save")->get_enabled());

    FakeFiles files;
    // Connecting takes effect at once: the items are on below without a revalidation. The object
    // lives only as long as this test, and the menus longer, so it is disconnected again before
    // the end.
    menus->setFileCommands(&files);
    EXPECT_TRUE(open->get_enabled());
    open->activate();
    EXPECT_EQ(files.opens, 1);
    EXPECT_TRUE(Action(*controller.lock(), "save")->get_enabled());
    Action(*controller.lock(), "close")->activate();
    // The fake recorded the request and closed nothing, so the controller still exists to be
    // compared with.
    EXPECT_EQ(files.closed, std::vector<KlxWindowController*>{controller.lock().get()});

    // Quitting closes each window as its Close item does.
    menus->setFileCommands(nullptr);
    application_->lookup_action("quit")->activate();
    // The controller expires once its window has closed and the document has let go of it, which
    // takes some turns of the main loop.
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return controller.expired(); }, test::kPatience));
    EXPECT_TRUE(document->Closing());
}

// Every document window shows the menus above its content, when, as in the program, the
// window joins the application before it is first shown.
TEST_F(MenuBar, EveryDocumentWindowShowsTheMenusAboveItsContent) {
    auto document = ReadThreeNotes();
    document->makeWindowControllers(
        [](WindowDocument& owner) { return GtkDocumentWindow::Make(owner, MapServices::Platform()); });
    menus->addDocument(document);
    document->showWindows();
    documents.push_back(document);
    Settle();
    GtkDocumentWindow& window = WindowOf(*document->windowControllers()[0]);
    Gtk::Widget* bar = nullptr;
    // Looks at the window's direct children, as the bar stands beside the document's content and
    // not inside it.
    for (Gtk::Widget* child = window.get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (GTK_IS_POPOVER_MENU_BAR(child->gobj())) bar = child;
    ASSERT_NE(bar, nullptr);
    // Being there is not enough: mapped means that it is really on the screen.
    EXPECT_TRUE(bar->get_mapped());
    std::vector<std::string> titles;
    for (Gtk::Widget* item = bar->get_first_child(); item != nullptr; item = item->get_next_sibling())
        if (Gtk::Widget* label = item->get_first_child(); label != nullptr && GTK_IS_LABEL(label->gobj()))
            titles.emplace_back(gtk_label_get_text(GTK_LABEL(label->gobj())));
    std::vector<std::string> expected;
    // The expected titles come from the table the bar is built from, in the same order, so a menu
    // added there needs no change here.
    for (MenuDefinition const& menu : MenuBarMenus()) expected.emplace_back(menu.title);
    EXPECT_EQ(titles, expected);
}

using MenuBarStart = test::DisplayTest<>;

// The program's own start-up work may already show a window, which takes the menu bar only if
// it is there by then.
TEST_F(MenuBarStart, TheMenuBarIsTheApplicationsBeforeTheProgramsOwnStartUpWork) {
    auto application =
        Gtk::Application::create("org.weftwander.MenuStartTest", Gio::Application::Flags::NON_UNIQUE);
    Glib::RefPtr<Gio::MenuModel> seen;
    // Connected before the menu bar exists, so this handler runs ahead of one GtkMenuBar connects
    // in the ordinary way. The bar has to be in place even then.
    application->signal_startup().connect([&] { seen = application->get_menubar(); });
    GtkMenuBar menus(application);
    // Registering emits startup before it returns, so what the handler saw can be checked on the
    // next line.
    application->register_application();
    EXPECT_EQ(seen, menus.model());
}

}  // namespace
}  // namespace weft

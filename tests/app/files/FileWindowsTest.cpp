/*
 * Runs the file commands of a real, registered application with real document windows, while fakes
 * stand in for the choosers, the keyring and the recent files. A test queues the chooser's
 * answers, starts an action, then turns the main loop until the document, its windows or its file
 * reach the expected state, because the effects may come in later turns. Notes' text windows open
 * through one opener shared by the whole process, so tests install it before use and clear it
 * straight after. What was saved is checked on the disk, by reading the file into a second
 * document or comparing its bytes.
 */
#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/application.h>
#include <gtkmm/messagedialog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "controllers/KlxMapCoordinator.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"
#include "tests/app/files/FakeFileDialogs.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "textpane/KlxTextTabs.h"
#include "textpane/KlxTextWindowController.h"
#include "textpane/gtk/GtkTextPane.h"
#include "textpane/gtk/GtkTextWindow.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapItemShadow.h"
#include "views/map/drawing/MapPolicies.h"
#include "views/map/items/MapItemView.h"
#include "views/map/items/gtk/GtkMapItem.h"
#include "views/map/gtk/GtkMapShell.h"

namespace weft {
namespace {

// Looks at the root's children and does not stop at a match, so of two children with one name the
// later visited is answered; null when there is none.
Node* ChildNamed(KlxDocument const& document, std::string const& name) {
    Node* found = nullptr;
    NodeFacade(document.getHypertext()->Root()).ApplyToChildren([&](Node* note) {
        if (note->Name() == name) found = note;
    });
    return found;
}

// Types at the end of the text view, as the keyboard does.
void TypeAtTheEnd(Gtk::TextView& view, Glib::ustring const& text) {
    // The interactive insert works at the cursor and counts as a user's action, unlike a plain
    // insert, so the cursor has to be moved to the end first.
    auto buffer = view.get_buffer();
    buffer->place_cursor(buffer->end());
    buffer->insert_interactive_at_cursor(text);
}

// Counts the visible ones alone: a window that was closed can stay in the toolkit's list for as
// long as something still holds it. Document windows fail the cast and are left out.
int ShownTextWindows() {
    int count = 0;
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (dynamic_cast<GtkTextWindow*>(window) != nullptr && window->get_visible()) ++count;
    return count;
}

// Walks the layer's direct children; hidden ones are passed over and widgets nested deeper are not
// looked at.
int ItemCount(Gtk::Widget& layer) {
    int count = 0;
    for (Gtk::Widget* child = layer.get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (child->get_visible()) ++count;
    return count;
}

// The file commands as the program runs them: items of the menu bar of a registered
// application and of its real document windows, with fake choosers.
class FileWindows : public test::DisplayTest<> {
protected:
    // Builds the program from the inside out: services, application, menu bar, then the controller
    // that uses them. The base class comes first because it may skip the test.
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base class returns from that method alone, so without this check the rest
        // would run. TearDown still follows a skip, with the members below unset.
        if (IsSkipped()) return;
        InstallMapPolicies();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        // The counter gives each application of the process its own ID, and NON_UNIQUE keeps it
        // from handing its actions to another running instance.
        application_ =
            Gtk::Application::create("org.weftwander.FileWindowsTest" + std::to_string(++applications_),
                                     Gio::Application::Flags::NON_UNIQUE);
        // Registering starts the application without run(), so the tests themselves decide when
        // the main loop turns.
        ASSERT_TRUE(application_->register_application());
        // The dialogs are shared with the fixture, so that answers queued by a test reach the
        // controller and its questions can be read back.
        DocumentController::Services services{std::make_shared<test::FakeKeyring>(),
                                              dialogs,
                                              std::make_shared<test::FakeRecent>(),
                                              AutosaveStore(test::TemporaryFolder()),
                                              autosaveDelay,
                                              {}};
        // The menu bar must exist before the controller can show a document, since showWindows
        // adds each shown document to it.
        menus_.emplace(application_);
        // Holds the fixture by a bare pointer, which holds good because TearDown lets the
        // controller go while the application and the menus are still there.
        services.showWindows = [this](DocumentController&, KlxDocument& document) {
            GtkDocumentController::ShowWindows(*application_, document);
            menus_->addDocument(std::static_pointer_cast<KlxDocument>(document.shared_from_this()));
        };
        controller = DocumentController::Make(std::move(services));
        // The menu bar gets a plain pointer and no share in the controller, hence the null set in
        // TearDown before the controller is released.
        menus_->setFileCommands(controller.get());
    }
    void TearDown() override {
        // Empty when the test was skipped before the menus were made.
        if (menus_) menus_->setFileCommands(nullptr);
        controller.reset();
        menus_.reset();
        DocumentServices::Install(nullptr);
    }

    // Needs a document with at least one window controller, whose first window is a document
    // window; with any other window the reference cast throws.
    static GtkDocumentWindow& WindowOf(KlxDocument const& document) {
        return dynamic_cast<GtkDocumentWindow&>(*document.windowControllers().front()->window());
    }

    // Opens the path through the application's "open" action; answers the document shown.
    std::shared_ptr<KlxDocument> OpenThroughTheAction(std::string const& path) {
        // Counted before the action, so that with one document open the wait ends at two. The new
        // one is taken from the back of the list; null means that none came in time.
        auto const before = controller->documents().size();
        // Queued before the action, as the fake chooser takes its answer from this list.
        dialogs->opens.push_back(path);
        application_->activate_action("open");
        if (!test::PumpMainLoopUntil([&] { return controller->documents().size() > before; },
                                     test::kPatience))
            return nullptr;
        return controller->documents().back();
    }

    // A copy of a document of three notes, opened as the user opens a file.
    std::shared_ptr<KlxDocument> OpenACopy(std::string const& name, std::string const& from = "three-notes.klx") {
        // Tests save and autosave, so they work on a copy and leave the test data as it is. The
        // copy throws when the name is already in the folder, so each name is used once per test.
        std::filesystem::path const copy = folder_ / name;
        std::filesystem::copy_file(test::TestData("documents/" + from), copy);
        return OpenThroughTheAction(copy.string());
    }

    // Starts the quitting and no more: the caller turns the main loop until the documents are
    // gone.
    void Quit() { application_->activate_action("quit"); }

    // Waits for exactly three visible items, as the map may fill over several turns; also keeps a
    // test from touching the map before it is built.
    bool ShowsThreeItems(KlxDocument const& document) {
        GtkMapShell& shell = WindowOf(document).content().shell();
        return test::PumpMainLoopUntil([&] { return ItemCount(shell.itemLayer()) == 3; }, test::kPatience);
    }

    // Read once, when SetUp makes the services; a change made in a test's body comes too late.
    std::chrono::milliseconds autosaveDelay = std::chrono::seconds(5);
    std::shared_ptr<test::FakeDialogs> dialogs = std::make_shared<test::FakeDialogs>();
    std::shared_ptr<DocumentController> controller;
    std::filesystem::path folder_ = test::TemporaryFolder();

private:
    Glib::RefPtr<Gtk::Application> application_;
    // Optional because it can be made only once the application is registered, and must go before
    // the fixture does.
    std::optional<GtkMenuBar> menus_;
    static inline int applications_ = 0;
};

TEST_F(FileWindows, AFileSavedAsAnotherAndOpenedAgainShowsTheSameThreeNotes) {
    auto document = OpenThroughTheAction(test::TestData("documents/three-notes.klx").string());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->windowControllers().size(), 1u);
    EXPECT_TRUE(ShowsThreeItems(*document));

    std::string const copy = (folder_ / "y.klx").string();
    dialogs->saves.push_back(copy);
    // The choice was queued above; the document has taken its new place once its URL is the copy's
    // path.
    WindowOf(*document).activate_action("win.saveAs");
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return document->fileURL() == copy; }, test::kPatience));

    WindowOf(*document).close();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return controller->documents().empty(); }, test::kPatience));
    auto again = OpenThroughTheAction(copy);
    ASSERT_NE(again, nullptr);
    // The first document is still held by this test, so its address cannot have been used again: a
    // different pointer shows that the file was read anew.
    EXPECT_NE(again, document);
    EXPECT_TRUE(ShowsThreeItems(*again));
}

// Text typed into the pane beside the view and into a text window, the window closed before
// the main loop turns: the closing save has the text.
TEST_F(FileWindows, TextTypedAndClosedWithNoMainLoopTurnReachesTheFile) {
    GtkDocumentWindow::InstallTextWindowOpener();
    auto document = OpenACopy("Typed.klx");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(ShowsThreeItems(*document));
    Node* weft = ChildNamed(*document, "Weft");
    Node* kelp = ChildNamed(*document, "Kelp");
    ASSERT_NE(weft, nullptr);
    ASSERT_NE(kelp, nullptr);
    // Taken before typing, so that the expected text is the old text plus what was typed, whatever
    // the test document holds.
    std::string const weftText = NodeText(weft).GetText();
    std::string const kelpText = NodeText(kelp).GetText();

    GtkMapWindow& content = WindowOf(*document).content();
    // Reaches the pane through the window's layout: the tabs are the first child of the box at the
    // end side of the paned. A change of that layout has to be followed here.
    auto* tabs = dynamic_cast<GtkTextTabs*>(
        dynamic_cast<Gtk::Box*>(content.paned().get_end_child())->get_first_child());
    ASSERT_NE(tabs, nullptr);
    content.map().selectTextTab(KlxTextTabs::kText);
    content.map().select(weft);
    Gtk::TextView& pane = tabs->textPane().textView();
    // Selecting the note fills the pane later. Text typed before that would land in front of the
    // note's own text or be replaced by it.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return std::string(pane.get_buffer()->get_text()) == weftText; },
                                        test::kPatience));
    LayoutInfo::OpenTextWindowFor(kelp, nullptr);
    // The opener outlives the test that installed it, so it is cleared as soon as the window is
    // there.
    LayoutInfo::SetTextWindowOpener({});
    ASSERT_EQ(document->windowValet().textWindows().size(), 1u);
    auto* window = dynamic_cast<GtkTextWindow*>(document->windowValet().textWindows()[0]->changeableWindow());
    ASSERT_NE(window, nullptr);

    // From here to close() nothing may turn the main loop. A turn could carry the text to the note
    // by itself, and the test would no longer show that closing does so.
    TypeAtTheEnd(pane, " typed in the pane");
    TypeAtTheEnd(window->pane().textView(), " typed in its window");
    WindowOf(*document).close();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return controller->documents().empty(); }, test::kPatience));

    // A fresh document sees just what is in the file, not what the closed one still has in memory.
    auto saved = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    std::string const path = document->fileURL();
    ASSERT_TRUE(saved->readFromURL(path, KlxDocument::typeForContentsOfURL(path), nullptr));
    EXPECT_EQ(NodeText(ChildNamed(*saved, "Weft")).GetText(), weftText + " typed in the pane");
    EXPECT_EQ(NodeText(ChildNamed(*saved, "Kelp")).GetText(), kelpText + " typed in its window");
    // The document has a file already, so closing saves it without a question.
    EXPECT_TRUE(dialogs->asked.empty());
}

// A note's text window has no menu bar, but saving there saves its document with the text.
TEST_F(FileWindows, SavingFromANotesTextWindowSavesItsDocument) {
    GtkDocumentWindow::InstallTextWindowOpener();
    auto document = OpenACopy("FromItsWindow.klx");
    ASSERT_NE(document, nullptr);
    Node* kelp = ChildNamed(*document, "Kelp");
    ASSERT_NE(kelp, nullptr);
    std::string const kelpText = NodeText(kelp).GetText();
    LayoutInfo::OpenTextWindowFor(kelp, nullptr);
    LayoutInfo::SetTextWindowOpener({});
    ASSERT_EQ(document->windowValet().textWindows().size(), 1u);
    auto* window = dynamic_cast<GtkTextWindow*>(document->windowValet().textWindows()[0]->changeableWindow());
    ASSERT_NE(window, nullptr);

    TypeAtTheEnd(window->pane().textView(), " saved from its window");
    // Answers whether the action was found, so this fails when the text window has no save action
    // at all.
    ASSERT_TRUE(window->activate_action("win.save"));
    std::string const path = document->fileURL();
    // Reads the whole file again at each poll. A file that cannot be read yet, or lacks the note,
    // gives an empty text, so that a save still under way means another turn and not a failure.
    auto savedText = [&] {
        auto saved = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
        if (!saved->readFromURL(path, KlxDocument::typeForContentsOfURL(path), nullptr)) return std::string();
        Node* note = ChildNamed(*saved, "Kelp");
        return note != nullptr ? NodeText(note).GetText() : std::string();
    };
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return savedText() == kelpText + " saved from its window"; },
                                        test::kPatience));

    // Released with its windows open, as when the program ends: the text window goes with it.
    controller.reset();
    // The controller's hold and this one must both go before the document can be destroyed with
    // its windows.
    document.reset();
    EXPECT_EQ(ShownTextWindows(), 0);
}

// A note's shadow attributes reach its item on the map of the document's window, where the item
// draws it (as the item widget's own tests show); a note whose shadow is switched off casts none.
TEST_F(FileWindows, ANoteWithAShadowCastsItOnTheMap) {
    auto document = OpenACopy("Shadows.klx");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(ShowsThreeItems(*document));
    Node* weft = ChildNamed(*document, "Weft");
    Node* kelp = ChildNamed(*document, "Kelp");
    ASSERT_NE(weft, nullptr);
    ASSERT_NE(kelp, nullptr);
    weft->Set("Shadow", "true");
    weft->SetDouble("ShadowDistance", 8);
    kelp->Set("Shadow", "false");
    KlxMap& map = WindowOf(*document).content().map();
    // Null as long as the note has no view on the map, which the wait below allows for.
    auto itemOf = [&](Node* note) { return dynamic_cast<MapItemView*>(map.InfoFor(note)->View()); };
    // Follows the item and its surface unchecked, so it may be called only once itemOf has
    // answered an item.
    auto shadowOf = [&](Node* note) -> ItemShadow const& {
        return dynamic_cast<GtkMapItem*>(itemOf(note)->surface())->shadow();
    };
    ASSERT_TRUE(test::PumpMainLoopUntil(
        [&] {
            // The order counts: both items are known to exist before their shadows are read.
            return itemOf(weft) != nullptr && itemOf(kelp) != nullptr && shadowOf(weft).offset.x > 0 &&
                   shadowOf(kelp).opacity == 0;
        },
        test::kPatience));
    EXPECT_EQ(shadowOf(weft).opacity, 0.5);
    // The distance follows the note's scale, with 32 as the measure: at scale 32 a distance of 8
    // gives an offset of 8, at scale 16 it gives 4.
    EXPECT_DOUBLE_EQ(shadowOf(weft).offset.x, 8 * map.InfoFor(weft)->Scale() / 32);
}

// Print in a note's text window asks how to print the window's text, over that window.
TEST_F(FileWindows, PrintInANotesTextWindowOpensThePrintDialogOverIt) {
    GtkDocumentWindow::InstallTextWindowOpener();
    auto document = OpenACopy("Printed.klx");
    ASSERT_NE(document, nullptr);
    LayoutInfo::OpenTextWindowFor(ChildNamed(*document, "Kelp"), nullptr);
    LayoutInfo::SetTextWindowOpener({});
    ASSERT_EQ(document->windowValet().textWindows().size(), 1u);
    auto* window = dynamic_cast<GtkTextWindow*>(document->windowValet().textWindows()[0]->changeableWindow());
    ASSERT_NE(window, nullptr);

    // The dialog runs its own loop: it is looked for, and dismissed, from inside it.
    bool asked = false;
    // The callback goes on every 50 milliseconds while it answers true, and ends itself with false
    // once the dialog is closed.
    auto dismiss = Glib::signal_timeout().connect(
        [&] {
            GListModel* toplevels = gtk_window_get_toplevels();
            for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
                // The list hands out a new reference to each window, given back below whether or
                // not it is the dialog.
                auto* shown = GTK_WINDOW(g_list_model_get_item(toplevels, i));
                // A visible window counts when the text window is its parent; a dialog over the
                // document's window would not do.
                bool const over = gtk_window_get_transient_for(shown) == window->gobj() &&
                                  gtk_widget_get_visible(GTK_WIDGET(shown));
                if (over) {
                    asked = true;
                    gtk_window_close(shown);
                }
                g_object_unref(shown);
                // Closing may change the list being walked, so the search stops at the first
                // match.
                if (over) return false;
            }
            return true;
        },
        50);
    // Comes back only after the dialog has ended, which is why the timeout had to be set before.
    EXPECT_TRUE(window->activate_action("win.print"));
    // When no dialog came the timeout is still running, and it refers to variables that end with
    // this test.
    dismiss.disconnect();
    EXPECT_TRUE(asked);
}

TEST_F(FileWindows, ClosingADocumentClosesItsNotesTextWindows) {
    GtkDocumentWindow::InstallTextWindowOpener();
    auto document = OpenACopy("Closed.klx");
    ASSERT_NE(document, nullptr);
    LayoutInfo::OpenTextWindowFor(ChildNamed(*document, "Kelp"), nullptr);
    LayoutInfo::SetTextWindowOpener({});
    // Shows that there is a window to lose; otherwise the zero at the end would prove nothing.
    ASSERT_EQ(ShownTextWindows(), 1);
    WindowOf(*document).close();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return controller->documents().empty(); }, test::kPatience));
    EXPECT_EQ(ShownTextWindows(), 0);
}

// Quitting asks about each document once, saves it with all its windows and then closes them.
TEST_F(FileWindows, QuittingAsksEachDocumentOnceAndSavesItWithAllItsWindows) {
    auto titled = OpenACopy("Quit.klx");
    ASSERT_NE(titled, nullptr);
    controller->newDocument();
    // The new document is in the list as soon as newDocument returns, with no turn of the main
    // loop.
    auto untitled = controller->documents().back();
    // Each document gets a second window and a new note, so both have edits and more than one
    // window to close.
    for (auto const& document : {titled, untitled}) {
        ViewState state;
        state.setParent(document->getHypertext()->Root());
        state.setViewType(ViewState::kMap);
        document->newWindowFor(state);
        ASSERT_EQ(document->windowControllers().size(), 2u);
        NodeMaker(document->getHypertext()).Make("Added", document->getHypertext()->Root(), nullptr);
    }

    // One answer is enough: the titled document is saved without a question, and the untitled one
    // is asked about once for its two windows.
    dialogs->answers = {FileDialogs::CloseAnswer::DontSave};
    Quit();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return controller->documents().empty(); }, test::kPatience));
    EXPECT_EQ(dialogs->asked, std::vector<std::string>{"Untitled"});
    EXPECT_TRUE(titled->windowControllers().empty());
    EXPECT_TRUE(untitled->windowControllers().empty());

    auto saved = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    std::string const path = titled->fileURL();
    ASSERT_TRUE(saved->readFromURL(path, KlxDocument::typeForContentsOfURL(path), nullptr));
    // Two windows in the file mean that it was written while both were open; saving after the
    // first had closed would record fewer.
    EXPECT_EQ(saved->windowCount(), 2);
    EXPECT_NE(ChildNamed(*saved, "Added"), nullptr);
}

// Autosaves soon after an edit, so that a test sees the write, or its absence, at once.
class QuicklyAutosaved : public FileWindows {
protected:
    // Set in the constructor because SetUp, which hands the delay to the controller, runs after
    // it.
    QuicklyAutosaved() { autosaveDelay = std::chrono::milliseconds(50); }
};

// Answers the bytes as they are, with no change of line ends; a file that cannot be opened gives
// an empty string.
std::string Contents(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Showing the tabs its file recorded, with their views and selection, is no edit of the
// document: it opens unmarked and nothing is written to it. Choosing another tab is one.
TEST_F(QuicklyAutosaved, ADocumentOpensUneditedAndItsFileUntouchedUntilAnotherTabIsChosen) {
    auto document = OpenACopy("Tabs.klx", "saved-tabs.klx");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(ShowsThreeItems(*document));
    GtkMapWindow& content = WindowOf(*document).content();
    EXPECT_EQ(content.map().selectedNotes().size(), 1u);
    EXPECT_EQ(content.map().selectedNotes().First(), ChildNamed(*document, "Weft"));
    std::string const path = document->fileURL();
    // Taken from the original and not from the copy, so that a write made during the opening shows
    // too.
    std::string const saved = Contents(test::TestData("documents/saved-tabs.klx").string());
    EXPECT_EQ(Contents(path), saved);
    // This wait is meant to run out: 500 milliseconds are ten autosave delays of 50, time enough
    // for an unwanted edit to show or be written.
    EXPECT_FALSE(test::PumpMainLoopUntil([&] { return document->isDocumentEdited() || Contents(path) != saved; },
                                         std::chrono::milliseconds(500)));

    content.coordinator().nextTab();
    EXPECT_TRUE(content.map().isOutline());
    EXPECT_TRUE(document->isDocumentEdited());
    // The mark goes away by itself once the autosave has written the change; nothing here saves.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return !document->isDocumentEdited(); }, test::kPatience));
    // Searched for as plain text, so it depends on the two attributes being written side by side
    // in this order.
    EXPECT_NE(Contents(path).find(R"(selected="1" viewType="1")"), std::string::npos);
}

TEST_F(FileWindows, AnUntitledDocumentsSaveAsksForAName) {
    controller->newDocument();
    ASSERT_EQ(controller->documents().size(), 1u);
    WindowOf(*controller->documents()[0]).activate_action("win.save");
    // Checked without turning the main loop: the chooser is asked while the action is being
    // activated.
    EXPECT_EQ(dialogs->offered, std::vector<std::string>{"|Untitled.klx"});
}

TEST_F(FileWindows, TheSettingsItemOpensTheDocumentsSettingsWindow) {
    controller->newDocument();
    ASSERT_EQ(controller->documents().size(), 1u);
    KlxDocument& document = *controller->documents()[0];
    WindowOf(document).activate_action("win.editSettings");
    // The view manager is checked first because the next line goes through it.
    ASSERT_NE(document.viewManager(), nullptr);
    EXPECT_NE(document.viewManager()->settingsWindow(), nullptr);
}

// The question before edits are lost answers by the button pressed; closing it cancels.
TEST_F(FileWindows, TheQuestionBeforeEditsAreLostAnswersByItsButtons) {
    // The function that names a parent window answers null, so the question stands alone and no
    // document is needed.
    GtkFileDialogs asking([]() -> Gtk::Window* { return nullptr; });
    // The test sends the response itself and presses no button; the label serves to name a failing
    // case. The toolkit's own responses are negative numbers, so the 1 cannot clash with them.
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
        // Empty until answered, so a dialog that gives no answer differs from each of the expected
        // ones.
        std::optional<FileDialogs::CloseAnswer> answered;
        asking.askToSaveChanges("Journal",
                                [&answered](FileDialogs::CloseAnswer answer) { answered = answer; });
        Gtk::MessageDialog* question = nullptr;
        // Finds the question among the visible windows. This relies on the last case's dialog
        // being hidden by now, which the wait at the end of the loop sees to.
        for (Gtk::Window* window : Gtk::Window::list_toplevels())
            if (auto* dialog = dynamic_cast<Gtk::MessageDialog*>(window); dialog && dialog->get_visible())
                question = dialog;
        ASSERT_NE(question, nullptr);
        EXPECT_NE(question->property_text().get_value().raw().find("\u201CJournal\u201D"), std::string::npos);
        question->response(c.response);
        // The answer is given during response(), before the main loop turns again.
        EXPECT_EQ(answered, c.answer);
        // The dialog goes once it has answered.
        EXPECT_TRUE(test::PumpMainLoopUntil([&] { return !question->get_visible(); }, test::kPatience));
    }
}

}  // namespace
}  // namespace weft

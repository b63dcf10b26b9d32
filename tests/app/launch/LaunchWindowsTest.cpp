/*
 * Drives the parts that open documents at launch and the dialogs and menus that go with them, on a
 * real display. All tests but the last work in the test's own process: they register an
 * application, give an OpenDocuments files, links or a copy to open, and read back its documents,
 * the application's windows and any message dialog on the screen. What openFiles starts, and the
 * release of a closed document, finish in the main loop, so those tests pump it until the result
 * shows. The last test starts the built program several times through Program and follows the
 * starts by their logs and exit statuses.
 */
#include <fcntl.h>
#include <giomm/menu.h>
#include <gtest/gtest.h>
#include <gtkmm/application.h>
#include <gtkmm/messagedialog.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/document/KlxDocument.h"
#include "app/launch/AppDelegate.h"
#include "app/launch/gtk/GtkAppDelegate.h"
#include "app/launch/gtk/GtkTrustDialog.h"
#include "app/launch/gtk/KlxWhatsNewController.h"
#include "app/launch/gtk/OpenDocuments.h"
#include "app/urls/gtk/GtkOpenConfirmation.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextSelection.h"
#include "model/nodes/Node.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace weft {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads the file byte for byte. One that does not exist yet gives an empty string, since a stream
// that failed to open yields no characters; that lets Program::said poll a log from the first
// moment.
std::string Contents(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using LaunchWindows = test::DisplayTest<>;

// Asking for type "s" makes a missing target and one of another type look alike: both come back
// null and give an empty string.
std::string TargetOf(Glib::RefPtr<Gio::MenuModel> const& menu, int item) {
    auto target = menu->get_item_attribute(item, Gio::MenuModel::Attribute::TARGET, Glib::VariantType("s"));
    return target ? Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(target).get() : "";
}

// An empty string here means the item has no action, which is how a menu model shows an item that
// cannot be chosen.
std::string ActionOf(Glib::RefPtr<Gio::MenuModel> const& menu, int item) {
    auto action = menu->get_item_attribute(item, Gio::MenuModel::Attribute::ACTION, Glib::VariantType("s"));
    return action ? Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(action).get() : "";
}

// The message dialog on the screen, if any.
Gtk::MessageDialog* ShownMessageDialog() {
    Gtk::MessageDialog* shown = nullptr;
    // The toplevels are those of the whole process, so a dialog already answered may still be
    // listed; the visibility test passes over it. With several visible, the last one listed wins.
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (auto* candidate = dynamic_cast<Gtk::MessageDialog*>(window);
            candidate && candidate->get_visible())
            shown = candidate;
    return shown;
}

// A registered application of the test's own with, in its window, an untitled copy of the
// three-note document.
std::pair<Glib::RefPtr<Gtk::Application>, std::unique_ptr<OpenDocuments>> OpenCopyOfThreeNotes(
    char const* id) {
    // NON_UNIQUE keeps the test from looking on the bus for a running instance, so this process
    // opens its own files.
    auto application = Gtk::Application::create(id, Gio::Application::Flags::NON_UNIQUE);
    // Registering emits the startup signal, and GTK wants that behind it before windows are added
    // to the application.
    application->register_application();
    auto documents =
        std::make_unique<OpenDocuments>(application, nullptr, std::make_unique<GtkOpenConfirmation>());
    // The callers look at the documents and windows straight after this returns, without pumping
    // the main loop, so the copy has to be open by then.
    documents->openCopy(test::TestData("documents/three-notes.klx").string());
    // A pair destroys its second member first, so the documents go before this reference to their
    // application.
    return {application, std::move(documents)};
}

TEST_F(LaunchWindows, TheTemplatesMenuSendsEachItemsTitleAndShowsTheSeparatorAsASection) {
    Menu items;
    for (char const* title : {"HTML", "OPML", "Scrivener"})
        items.Append(MenuItem::Titled(title, AppDelegate::kBuiltInTemplate));
    items.Append(MenuItem::Separator());
    items.Append(MenuItem::Titled("Report.html", AppDelegate::kBuiltInTemplate));
    MenuItem taken = MenuItem::Titled("OPML", AppDelegate::kBuiltInTemplate);
    // The same title as an enabled item above, but after the separator: the two must stay separate
    // entries with different actions.
    taken.enabled = false;
    items.Append(taken);

    auto menu = Gio::Menu::create();
    // An item from before, which the first fill must remove.
    menu->append("left over", "win.nothing");
    // The second pass fills a menu that is already full. If filling added to it instead of
    // replacing its contents, the count below would be 4 sections, not 2.
    for (int fill = 0; fill < 2; ++fill) {
        FillTemplatesMenu(*menu, items, GtkAppDelegate::kTemplateAction);
        ASSERT_EQ(menu->get_n_items(), 2);
        auto builtIn = menu->get_item_link(0, Gio::MenuModel::Link::SECTION);
        auto files = menu->get_item_link(1, Gio::MenuModel::Link::SECTION);
        ASSERT_TRUE(builtIn && files);
        // Three titles stand before the separator and two after it, the disabled one included; the
        // separator itself becomes no item.
        ASSERT_EQ(builtIn->get_n_items(), 3);
        ASSERT_EQ(files->get_n_items(), 2);
        EXPECT_EQ(ActionOf(builtIn, 1), "win.builtInTemplate");
        EXPECT_EQ(TargetOf(builtIn, 1), "OPML");
        EXPECT_EQ(TargetOf(files, 0), "Report.html");
        // Disabled: no action to send.
        EXPECT_EQ(ActionOf(files, 1), "");
    }
}

TEST_F(LaunchWindows, WhatsNewShowsTheBundlesChangesAndTheVersion) {
    KlxWhatsNewController window("1.2.3");
    EXPECT_EQ(window.version(), "1.2.3");
    EXPECT_NE(window.text().find("What's new in this version"), std::string::npos);
    // A control word left in the text would mean that the RTF source was shown instead of being
    // read.
    EXPECT_EQ(window.text().find("\\rtf"), std::string::npos);
    // The markup is XML, so the apostrophe appears as an entity here, while the plain text above
    // has the character itself.
    EXPECT_NE(window.markup().find("weight=\"bold\">What&apos;s new in this version"), std::string::npos)
        << window.markup();
}

TEST_F(LaunchWindows, TheTrustDialogNamesTheDocumentAndTheCommandAndAnswersWithTheButtonChosen) {
    auto document = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    document->initializeHypertext();
    // One dialog object asks both questions, so the second round also shows that it can be used
    // again after an answer.
    GtkTrustDialog dialog;
    // The numbers are the response ids of the buttons: 2 trusts, 1 does not.
    for (auto const& [response, expected] :
         {std::pair{2, TrustDialog::Answer::Trust}, std::pair{1, TrustDialog::Answer::DontTrust}}) {
        // New for each round and compared as a whole below, so an answer given twice fails as
        // surely as a wrong one.
        std::vector<TrustDialog::Answer> answers;
        dialog.ask(*document, "say hello", [&](TrustDialog::Answer answer) { answers.push_back(answer); });
        Gtk::MessageDialog* shown = ShownMessageDialog();
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown->property_text().get_value().find("“" + document->displayName() + "”"),
                  std::string::npos);
        EXPECT_NE(shown->property_secondary_text().get_value().find("“say hello”"), std::string::npos);
        // The response signal runs its handlers before this call returns, so the answer can be
        // checked on the next line.
        shown->response(response);
        EXPECT_EQ(answers, std::vector<TrustDialog::Answer>{expected});
        // The condition is never true, so the loop simply runs for 20 ms and work put off by the
        // answer gets done before the next question.
        test::PumpMainLoopUntil([] { return false; }, 20ms);
    }
}

// A document read at launch may ask before any of its windows was ever in front.
TEST_F(LaunchWindows, TheTrustDialogStandsOverItsDocumentsWindow) {
    auto [application, documents] = OpenCopyOfThreeNotes("org.weftwander.WeftwanderTrustTest");
    // With exactly one window, the front one must be the document's.
    ASSERT_EQ(application->get_windows().size(), 1u);
    Gtk::Window* documentWindow = application->get_windows().front();
    GtkTrustDialog dialog;
    dialog.ask(*documents->documents().front(), "say hello", [](TrustDialog::Answer) {});
    Gtk::MessageDialog* shown = ShownMessageDialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->get_transient_for(), documentWindow);
    // Answers the question so that no dialog is left standing over the window closed next.
    shown->response(1);
    // get_windows returns a vector of its own, so the loop is not disturbed when closing takes
    // windows off the application's list.
    for (Gtk::Window* window : application->get_windows()) window->close();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return documents->documents().empty(); }, 5000ms));
}

TEST_F(LaunchWindows, ACopyOpensUntitledWithTheFilesNotesAndAFileThatCannotBeReadOpensNothing) {
    auto [application, opened] = OpenCopyOfThreeNotes("org.weftwander.WeftwanderTest");
    OpenDocuments& documents = *opened;
    ASSERT_EQ(documents.documents().size(), 1u);
    KlxDocument& copy = *documents.documents().front();
    // An untitled document has no file address, even though its notes came from one.
    EXPECT_EQ(copy.fileURL(), "");
    int notes = 0;
    // Walks the root's children alone: Son gives the first and Brother the next, so notes further
    // down would not be counted.
    for (Node* note = copy.getHypertext()->Root()->Son(); note != nullptr; note = note->Brother()) ++notes;
    EXPECT_EQ(notes, 3);
    EXPECT_EQ(application->get_windows().size(), 1u);

    // Nothing was written under this name. The failed read must leave the list at the one copy
    // opened above.
    documents.openCopy((test::TemporaryFolder() / "missing.klx").string());
    EXPECT_EQ(documents.documents().size(), 1u);
    for (Gtk::Window* window : application->get_windows()) window->close();
    // Its last window closed, the copy is let go.
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return documents.documents().empty(); }, 5000ms));
}

// Remembers each question and answers with its given answer.
class FakeConfirmation : public OpenConfirmation {
public:
    // Keeps a reference, so the vector must outlive this object. The test declares it before the
    // OpenDocuments that owns the confirmation.
    explicit FakeConfirmation(std::vector<std::string>& asked) : asked_(asked) {}
    void confirm(std::string const& path, std::function<void(bool open)> answer) override {
        asked_.push_back(path);
        // Refuses before confirm returns, so the refusal is already dealt with when openFiles
        // comes back.
        answer(false);
    }

private:
    std::vector<std::string>& asked_;
};

TEST_F(LaunchWindows, LinksOfTheProgramsSchemesReachItsHandlerAndOtherFilesOpen) {
    auto application =
        Gtk::Application::create("org.weftwander.WeftwanderLinksTest", Gio::Application::Flags::NON_UNIQUE);
    application->register_application();
    std::vector<std::string> asked;
    OpenDocuments documents(application, nullptr, std::make_unique<FakeConfirmation>(asked));
    fs::path const file = test::TestData("documents/three-notes.klx");
    documents.openFiles({Gio::File::create_for_path(file.string())});
    // openFiles may return before the file is read, hence the wait; front() below needs a document
    // in the list.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return !documents.documents().empty(); }, 5000ms));
    Hypertext* hypertext = documents.documents().front()->getHypertext();

    // The host part is the root's name and the select list has two entries, 12 and Wander, each
    // ended by a semicolon. They select the notes Weft and Wander, in that order.
    documents.openFiles(
        {Gio::File::create_for_uri("kelpforge://" + hypertext->Root()->Name() + "?select=12;Wander;")});
    std::vector<std::string> selected;
    for (Node* note : HypertextSelection(hypertext).SelectedNodes()) selected.push_back(note->Name());
    EXPECT_EQ(selected, (std::vector<std::string>{"Weft", "Wander"}));
    EXPECT_TRUE(asked.empty());

    // A file a link names opens only once the user agrees; here the user declines.
    fs::path const other = test::TemporaryFolder() / "other.klx";
    // The copy is a real, readable document, so the refusal alone keeps it from opening.
    fs::copy_file(file, other, fs::copy_options::overwrite_existing);
    documents.openFiles({Gio::File::create_for_uri("openkelpforge://" + other.string())});
    EXPECT_EQ(asked, std::vector<std::string>{other.string()});
    // An opening would show up only later in the main loop, so the loop gets 100 ms before the
    // count is taken as final.
    test::PumpMainLoopUntil([] { return false; }, 100ms);
    EXPECT_EQ(documents.documents().size(), 1u);

    for (Gtk::Window* window : application->get_windows()) window->close();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return documents.documents().empty(); }, 5000ms));
}

// The files the program is handed (from the command line, or dropped on it through its desktop
// entry) take the way File > Open takes: an outline opens untitled in a window of its own with
// its notes; a file the reader refuses opens nothing and shows the reader's message.
TEST_F(LaunchWindows, AnOutlineOpensUntitledAsNotesAndARefusedFileShowsTheReadersMessage) {
    auto application =
        Gtk::Application::create("org.weftwander.WeftwanderOutlineTest", Gio::Application::Flags::NON_UNIQUE);
    application->register_application();
    OpenDocuments documents(application, nullptr, std::make_unique<GtkOpenConfirmation>());
    documents.openFiles({Gio::File::create_for_path(test::TestData("documents/outline.opml").string())});
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return !documents.documents().empty(); }, 5000ms));
    KlxDocument& outline = *documents.documents().front();
    EXPECT_EQ(outline.fileURL(), "");
    EXPECT_EQ(outline.displayName(), "Untitled");
    std::vector<std::string> names;
    for (Node* note = outline.getHypertext()->Root()->Son(); note != nullptr; note = note->Brother())
        names.push_back(note->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Weft", "Wander"}));
    EXPECT_EQ(application->get_windows().size(), 1u);

    fs::path const broken = test::TemporaryFolder() / "broken.opml";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is opened. Three elements are begun and none ended, which no XML reader accepts.
    std::ofstream(broken) << "<opml><body><outline text=\"a\">";
    documents.openFiles({Gio::File::create_for_path(broken.string())});
    Gtk::MessageDialog* refusal = nullptr;
    // The refusal also arrives through the main loop. The condition keeps the dialog it finds, so
    // the pointer is set once the wait succeeds.
    ASSERT_TRUE(test::PumpMainLoopUntil(
        [&] {
            for (Gtk::Window* window : Gtk::Window::list_toplevels())
                if (auto* dialog = dynamic_cast<Gtk::MessageDialog*>(window); dialog && dialog->get_visible())
                    refusal = dialog;
            return refusal != nullptr;
        },
        5000ms));
    // The message gives the file's name without its folder.
    EXPECT_EQ(refusal->property_text().get_value(),
              "The document \u201Cbroken.opml\u201D could not be opened.");
    std::string const why = refusal->property_secondary_text().get_value();
    // The second text must be the reader's own reason, which says at which line it stopped.
    EXPECT_NE(why.find("line"), std::string::npos) << why;
    EXPECT_EQ(documents.documents().size(), 1u);
    refusal->response(Gtk::ResponseType::OK);

    for (Gtk::Window* window : application->get_windows()) window->close();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return documents.documents().empty(); }, 5000ms));
}

// The program as the user starts it, with its output in a file.
class Program {
public:
    // The arguments are taken by value because posix_spawn wants writable char pointers, which
    // point into these copies.
    Program(std::vector<std::string> arguments, std::vector<std::string> const& environment, fs::path log)
        : log_(std::move(log)) {
        // The given variables come before the inherited ones. Where a name occurs twice, a search
        // from the front, as getenv makes, finds the given value.
        std::vector<std::string> env = environment;
        for (char** variable = environ; *variable != nullptr; ++variable) env.emplace_back(*variable);
        std::vector<char*> argv, envp;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The pointers are collected only after env is complete, since growing the vector could
        // move the strings they point into.
        for (auto& variable : env) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File actions run in the child in the order they were added, so the log must be opened as
        // standard output before standard error is made a copy of it.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        // posix_spawn does not search PATH, so argv[0] has to be a path. A pid of 0 stands for no
        // child from here on.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        // With a pid of 0, kill would signal the test's own process group.
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        // Collects the child, so no zombie remains and nothing still writes to the temporary
        // folder.
        waitpid(pid_, nullptr, 0);
    }

    bool running() {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs. Any other result clears the pid
        // and drops the status, so exitStatus is meant to be called while this still answers true.
        if (pid_ != 0 && waitpid(pid_, &status, WNOHANG) != 0) pid_ = 0;
        return pid_ != 0;
    }
    std::string output() const { return Contents(log_); }
    bool said(std::string const& text, std::chrono::seconds within) const {
        auto const limit = std::chrono::steady_clock::now() + within;
        // Searches the whole log afresh every 50 ms, so text written before the call counts too.
        while (output().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }
    // The exit status once it has ended, or -1 when it is still running at the limit.
    int exitStatus(std::chrono::seconds within) {
        auto const limit = std::chrono::steady_clock::now() + within;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) return -1;
            std::this_thread::sleep_for(50ms);
        }
        pid_ = 0;
        // An end by signal is reported as a shell does it: SIGTERM, number 15, gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    fs::path log_;
    pid_t pid_ = 0;
};

// Two starts of the program on the test's own display and session bus, with the user's
// folders in a temporary place: the second hands its file to the first and ends.
TEST_F(LaunchWindows, ASecondStartOpensItsFileInTheFirstAndEnds) {
    fs::path const home = test::TemporaryFolder();
    // Same contents under two names, so the log lines tell which start's file was opened.
    for (char const* name : {"a.klx", "b.klx"})
        fs::copy_file(test::TestData("documents/three-notes.klx"), home / name);
    // The XDG folders and the memory settings backend keep the program off the user's own data.
    // Leak checking is off because a leak report would change the exit status tested below.
    std::vector<std::string> const environment{"XDG_DATA_HOME=" + (home / "data").string(),
                                               "XDG_CONFIG_HOME=" + (home / "config").string(),
                                               "XDG_STATE_HOME=" + (home / "state").string(),
                                               "XDG_CACHE_HOME=" + (home / "cache").string(),
                                               "GSETTINGS_BACKEND=memory",
                                               "G_MESSAGES_DEBUG=Weftwander",
                                               "ASAN_OPTIONS=detect_leaks=0"};

    Program first({WEFT_PROGRAM, (home / "a.klx").string()}, environment, home / "first.log");
    ASSERT_TRUE(first.running());
    // The second start must find the first already at work, so the test waits until its file is
    // open.
    ASSERT_TRUE(first.said("Opened “" + (home / "a.klx").string() + "”", 120s)) << first.output();
    // Started from the build, it told the user's desktop of itself and of its documents.
    EXPECT_TRUE(fs::exists(home / "data" / "applications" / "org.weftwander.Weftwander.desktop"));
    EXPECT_TRUE(fs::exists(home / "data" / "mime" / "mime.cache"));

    Program second({WEFT_PROGRAM, (home / "b.klx").string()}, environment, home / "second.log");
    ASSERT_TRUE(second.running());
    // Status 0 within the limit shows that the second start ended by itself and did not stay as a
    // program of its own.
    EXPECT_EQ(second.exitStatus(120s), 0) << second.output();
    EXPECT_TRUE(first.said("Opened “" + (home / "b.klx").string() + "”", 120s)) << first.output();
    EXPECT_EQ(second.output().find("Opened"), std::string::npos) << second.output();
    // Started again without files, it only brings the first to the front.
    Program third({WEFT_PROGRAM}, environment, home / "third.log");
    EXPECT_EQ(third.exitStatus(120s), 0) << third.output();
    EXPECT_TRUE(first.running());
    // The starts find each other over the session bus. Without it, each would run alone.
    EXPECT_EQ(first.output().find("Unable to acquire session bus"), std::string::npos) << first.output();
}

}  // namespace
}  // namespace weft

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/document/KlxDocument.h"
#include "app/files/DocumentController.h"
#include "app/windows/KlxWindowController.h"
#include "formats/document/Veska.h"
#include "model/changes/StChanges.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeMaker.h"
#include "tests/app/files/FakeFileDialogs.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/formats/legacy/LegacyDocumentBuilder.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace fs = std::filesystem;
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

std::string Contents(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(fs::path const& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void AddNote(KlxDocument& document, std::string const& name) {
    NodeMaker(document.getHypertext()).Make(name, document.getHypertext()->Root(), nullptr);
}

std::vector<std::string> ChildNames(KlxDocument const& document) {
    std::vector<std::string> names;
    NodeFacade(document.getHypertext()->Root()).ApplyToChildren([&names](Node* note) {
        names.push_back(note->Name());
    });
    return names;
}

// A change batch held on a thread of its own for the helper's life, as an agent pass or a
// text write-back holds one.
class BatchElsewhere {
public:
    explicit BatchElsewhere(Hypertext* document)
        : thread_([this, document] {
              StChanges batch(document);
              opened_.set_value();
              release_.get_future().wait();
          }) {
        opened_.get_future().wait();
    }
    ~BatchElsewhere() {
        release_.set_value();
        thread_.join();
    }
    BatchElsewhere(BatchElsewhere const&) = delete;
    BatchElsewhere& operator=(BatchElsewhere const&) = delete;

private:
    std::promise<void> opened_;
    std::promise<void> release_;
    std::thread thread_;
};

std::string LegacyBytes() {
    test::LegacyDocumentBuilder builder;
    builder.cells.push_back({.id = 7001, .name = "Old"});
    builder.cells.push_back({.id = 7002, .name = "Child"});
    builder.parents.push_back({7001, 7002});
    return builder.Build();
}

// A controller over fake dialogs whose documents get windowless controllers, with a short
// autosave delay and an autosave folder of its own.
class DocumentControllerTest : public ::testing::Test {
protected:
    DocumentControllerTest() { DocumentServices::Install(std::make_shared<DocumentServices>()); }
    ~DocumentControllerTest() override { DocumentServices::Install(nullptr); }

    std::shared_ptr<DocumentController> MakeController(
        std::chrono::milliseconds delay = std::chrono::seconds(60)) {
        DocumentController::Services services{
            std::make_shared<test::FakeKeyring>(), dialogs, recent, AutosaveStore(autosaves_), delay, {}};
        services.showWindows = [this](DocumentController&, KlxDocument& document) {
            document.makeWindowControllers(
                [](WindowDocument& owner) { return std::make_shared<KlxWindowController>(owner, nullptr); });
            ++shown;
        };
        return DocumentController::Make(std::move(services));
    }

    std::string Write(std::string const& name, std::string const& bytes) {
        fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::shared_ptr<KlxDocument> Open(std::string const& path) {
        std::shared_ptr<KlxDocument> opened;
        bool arrived = false;
        controller->openDocument(path, [&](std::shared_ptr<KlxDocument> document) {
            opened = std::move(document);
            arrived = true;
        });
        EXPECT_TRUE(test::PumpMainLoopUntil([&] { return arrived; }, kPatience));
        return opened;
    }

    std::shared_ptr<KlxDocument> Untitled() {
        controller->newDocument();
        return controller->documents().back();
    }

    // Closes the document's last window as the window's close button does.
    bool CloseLastWindow(KlxDocument& document) {
        auto window = document.windowControllers().front();
        std::optional<bool> closes;
        document.shouldCloseWindowController(*window, [&closes](bool answer) { closes = answer; });
        EXPECT_TRUE(test::PumpMainLoopUntil([&] { return closes.has_value(); }, kPatience));
        if (closes.value_or(false)) window->windowWillClose();
        return closes.value_or(false);
    }

    bool PumpUntil(std::function<bool()> const& done) { return test::PumpMainLoopUntil(done, kPatience); }

    std::string ThreeNotes() const { return Contents(test::TestData("documents/three-notes.klx")); }

    fs::path folder_ = test::TemporaryFolder();
    fs::path autosaves_ = test::TemporaryFolder() / "autosave";
    std::shared_ptr<test::FakeDialogs> dialogs = std::make_shared<test::FakeDialogs>();
    std::shared_ptr<test::FakeRecent> recent = std::make_shared<test::FakeRecent>();
    int shown = 0;
    std::shared_ptr<DocumentController> controller = MakeController();
};

TEST_F(DocumentControllerTest, AnOpenedFileIsShownOnceAndNotedAsRecent) {
    std::string const path = Write("Journal.klx", ThreeNotes());
    auto document = Open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(ChildNames(*document), (std::vector<std::string>{"Kelp", "Weft", "Wander"}));
    EXPECT_EQ(document->windowControllers().size(), 1u);
    EXPECT_EQ(recent->added, std::vector<std::string>{path});

    // Opened again, through the chooser: the same document, shown again.
    dialogs->opens.push_back(path);
    controller->openDocument();
    EXPECT_EQ(controller->documents().size(), 1u);
    EXPECT_EQ(shown, 1);
}

// A read that fails opens nothing and shows the reader's message with its line.
TEST_F(DocumentControllerTest, AFileThatCannotBeReadOpensNoWindowAndShowsTheReadersMessage) {
    auto document = Open(Write("Broken.klx", "<kelpforge version=\"2\" >\n<item ID=\"1\" >\n</kelpforge>"));
    EXPECT_EQ(document, nullptr);
    EXPECT_TRUE(controller->documents().empty());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_NE(dialogs->errors[0].find("Broken.klx"), std::string::npos) << dialogs->errors[0];
    EXPECT_NE(dialogs->errors[0].find("line:3"), std::string::npos) << dialogs->errors[0];
    EXPECT_TRUE(recent->added.empty());
}

// Saving asks where for a document without a file it may be written back to, and writes XML
// there under the document extension; the file it was read from stays as it was.
TEST_F(DocumentControllerTest, SaveAsksForANameWhenTheDocumentHasNoFileItIsWrittenBackTo) {
    struct Case {
        std::string what, file, bytes, offered;
    } const cases[] = {
        {"untitled", "", "", "|Untitled.klx"},
        {"read from a legacy file", "Old.wfw", LegacyBytes(), "Old.klx"},
        {"XML read as the program's own kind", "Notes.wfw", ThreeNotes(), "Notes.klx"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->offered.clear();
        std::shared_ptr<KlxDocument> document = c.file.empty() ? Untitled() : Open(Write(c.file, c.bytes));
        ASSERT_NE(document, nullptr);
        AddNote(*document, "Added");
        std::string const chosen = (folder_ / ("Saved " + c.what)).string();

        dialogs->saves.push_back(std::nullopt);
        bool saved = true;
        controller->save(*document, [&saved](bool done) { saved = done; });
        EXPECT_FALSE(saved);
        EXPECT_TRUE(document->isDocumentEdited());

        dialogs->saves.push_back(chosen);
        controller->saveDocument(*document);
        ASSERT_TRUE(PumpUntil([&] { return !document->isDocumentEdited(); }));
        ASSERT_EQ(dialogs->offered.size(), 2u);
        EXPECT_EQ(dialogs->offered[0], (c.file.empty() ? "" : folder_.string() + "|") + c.offered);
        EXPECT_EQ(document->fileURL(), chosen + ".klx");
        EXPECT_FALSE(document->isDocumentEdited());
        if (!c.file.empty()) {
            EXPECT_EQ(Contents(folder_ / c.file), c.bytes);
        }
        auto again = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
        std::string const written = chosen + ".klx";
        ASSERT_TRUE(again->readFromURL(written, KlxDocument::typeForContentsOfURL(written), nullptr));
        EXPECT_EQ(ChildNames(*again).front(), "Added");
        EXPECT_FALSE(again->needsNewName());
    }
}

TEST_F(DocumentControllerTest, ATitledEditIsSavedInPlaceOnceEditsStop) {
    controller = MakeController(std::chrono::milliseconds(50));
    std::string const path = Write("Journal.klx", ThreeNotes());
    auto document = Open(path);
    ASSERT_NE(document, nullptr);
    AddNote(*document, "Fourth");
    ASSERT_TRUE(PumpUntil([&] { return Contents(path).find("Fourth") != std::string::npos; }));
    EXPECT_TRUE(PumpUntil([&] { return !document->isDocumentEdited(); }));
    EXPECT_TRUE(Names(autosaves_).empty());
}

// An untitled document's edits are kept in the autosave folder until it is saved or its
// edits are discarded.
TEST_F(DocumentControllerTest, AnUntitledEditIsKeptInTheAutosaveFolderUntilSavedOrDiscarded) {
    controller = MakeController(std::chrono::milliseconds(50));
    for (auto answer : {FileDialogs::CloseAnswer::Save, FileDialogs::CloseAnswer::DontSave}) {
        auto document = Untitled();
        AddNote(*document, "Kept");
        // The copy is the document's as it is written, and holds the edits once written.
        ASSERT_TRUE(PumpUntil([&] { return !document->hasUnautosavedChanges(); }));
        std::string const copy = document->autosavedContentsFileURL();
        EXPECT_EQ(fs::path(copy).parent_path(), autosaves_);
        EXPECT_NE(Contents(copy).find("Kept"), std::string::npos);
        EXPECT_TRUE(document->isDocumentEdited());
        EXPECT_FALSE(document->hasUnautosavedChanges());
        EXPECT_TRUE(document->fileURL().empty());

        // A later edit goes to the same copy.
        AddNote(*document, "Later");
        ASSERT_TRUE(PumpUntil([&] { return Contents(copy).find("Later") != std::string::npos; }));
        EXPECT_EQ(Names(autosaves_).size(), 1u);

        dialogs->answers.push_back(answer);
        dialogs->saves.push_back((folder_ / "Kept.klx").string());
        EXPECT_TRUE(CloseLastWindow(*document));
        EXPECT_TRUE(PumpUntil([&] { return Names(autosaves_).empty(); }));
        EXPECT_EQ(fs::exists(folder_ / "Kept.klx"), answer == FileDialogs::CloseAnswer::Save);
        fs::remove(folder_ / "Kept.klx");
    }
    EXPECT_TRUE(PumpUntil([&] { return controller->documents().empty(); }));
}

// The last window of an edited document closes only once its edits are safe or given up.
TEST_F(DocumentControllerTest, ClosingAnEditedDocumentsLastWindowSavesItOrAsks) {
    std::string const path = Write("Journal.klx", ThreeNotes());
    auto titled = Open(path);
    ASSERT_NE(titled, nullptr);
    AddNote(*titled, "Fourth");
    // A second window closes without a word.
    titled->makeWindowControllers(
        [](WindowDocument& owner) { return std::make_shared<KlxWindowController>(owner, nullptr); });
    ASSERT_EQ(titled->windowControllers().size(), 2u);
    EXPECT_TRUE(CloseLastWindow(*titled));
    EXPECT_TRUE(dialogs->asked.empty());
    // The last one saves in place without asking.
    EXPECT_TRUE(CloseLastWindow(*titled));
    EXPECT_TRUE(dialogs->asked.empty());
    EXPECT_NE(Contents(path).find("Fourth"), std::string::npos);

    auto untitled = Untitled();
    AddNote(*untitled, "New");
    dialogs->answers = {FileDialogs::CloseAnswer::Cancel, FileDialogs::CloseAnswer::Save,
                        FileDialogs::CloseAnswer::DontSave};
    EXPECT_FALSE(CloseLastWindow(*untitled));
    // Save, then the chooser cancelled: still open.
    EXPECT_FALSE(CloseLastWindow(*untitled));
    EXPECT_TRUE(CloseLastWindow(*untitled));
    EXPECT_EQ(dialogs->asked, (std::vector<std::string>{"Untitled", "Untitled", "Untitled"}));
    EXPECT_TRUE(PumpUntil([&] { return controller->documents().empty(); }));

    // The menu's Close goes the same way.
    auto closed = Untitled();
    AddNote(*closed, "New");
    dialogs->answers = {FileDialogs::CloseAnswer::Cancel, FileDialogs::CloseAnswer::DontSave};
    FileCommands& menu = *controller;
    menu.performClose(*closed->windowControllers().front());
    EXPECT_EQ(closed->windowControllers().size(), 1u);
    menu.performClose(*closed->windowControllers().front());
    EXPECT_TRUE(closed->windowControllers().empty());
    EXPECT_EQ(dialogs->asked.size(), 5u);
}

// A batch held on another thread holds back the views' news of an edit, never the edit: the
// document closed meanwhile is saved in place, or the user is asked.
TEST_F(DocumentControllerTest, AnEditDuringABatchHeldElsewhereIsSavedOrAskedAboutOnClose) {
    std::string const path = Write("Journal.klx", ThreeNotes());
    auto titled = Open(path);
    ASSERT_NE(titled, nullptr);
    {
        BatchElsewhere pass(titled->getHypertext());
        AddNote(*titled, "During");
        EXPECT_TRUE(CloseLastWindow(*titled));
    }
    EXPECT_NE(Contents(path).find("During"), std::string::npos);

    auto untitled = Untitled();
    {
        BatchElsewhere pass(untitled->getHypertext());
        AddNote(*untitled, "During");
        dialogs->answers = {FileDialogs::CloseAnswer::Cancel};
        EXPECT_FALSE(CloseLastWindow(*untitled));
    }
    EXPECT_EQ(dialogs->asked, std::vector<std::string>{"Untitled"});
}

// The closing save's text is taken at once and written on the save queue: an edit made
// before it is written is saved too before the document closes.
TEST_F(DocumentControllerTest, AnEditMadeWhileTheClosingSaveIsWrittenIsSavedBeforeItCloses) {
    std::string const path = Write("Journal.klx", ThreeNotes());
    auto titled = Open(path);
    ASSERT_NE(titled, nullptr);
    AddNote(*titled, "Fourth");
    std::optional<bool> closes;
    titled->shouldCloseWindowController(*titled->windowControllers().front(),
                                        [&closes](bool answer) { closes = answer; });
    AddNote(*titled, "Fifth");
    ASSERT_TRUE(PumpUntil([&] { return closes.has_value(); }));
    EXPECT_TRUE(*closes);
    EXPECT_NE(Contents(path).find("Fifth"), std::string::npos);
    EXPECT_TRUE(dialogs->asked.empty());
}

// A second open of a file still being read joins the first; Save As onto the file of another
// open document is refused with a message and leaves the file alone.
TEST_F(DocumentControllerTest, AFileIsNeverOpenInTwoDocuments) {
    std::string const path = Write("Journal.klx", ThreeNotes());
    std::vector<std::shared_ptr<KlxDocument>> arrived;
    for (std::string const& spelling : {path, (folder_ / "." / "Journal.klx").string()})
        controller->openDocument(spelling, [&arrived](auto document) { arrived.push_back(document); });
    ASSERT_TRUE(PumpUntil([&] { return arrived.size() == 2; }));
    ASSERT_NE(arrived[0], nullptr);
    EXPECT_EQ(arrived[0], arrived[1]);
    EXPECT_EQ(controller->documents().size(), 1u);
    EXPECT_EQ(shown, 1);

    auto untitled = Untitled();
    AddNote(*untitled, "Other");
    dialogs->saves.push_back(path);
    std::optional<bool> saved;
    controller->saveAs(*untitled, [&saved](bool done) { saved = done; });
    ASSERT_TRUE(PumpUntil([&] { return saved.has_value(); }));
    EXPECT_FALSE(*saved);
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_NE(dialogs->errors[0].find("is open in another document"), std::string::npos) << dialogs->errors[0];
    EXPECT_EQ(Contents(path), ThreeNotes());
    EXPECT_TRUE(untitled->fileURL().empty());
    EXPECT_TRUE(untitled->isDocumentEdited());
}

// A file emptied of its notes is an edit like any other; only a new document holding nothing
// closes without a word.
TEST_F(DocumentControllerTest, DeletingEveryNoteOfAFileThenClosingSavesIt) {
    std::string const path = Write("Journal.klx", ThreeNotes());
    auto titled = Open(path);
    ASSERT_NE(titled, nullptr);
    std::vector<Node*> notes;
    NodeFacade(titled->getHypertext()->Root()).ApplyToChildren([&notes](Node* note) { notes.push_back(note); });
    for (Node* note : notes) Node::Destroy(note);
    EXPECT_TRUE(titled->isDocumentEdited());
    EXPECT_TRUE(CloseLastWindow(*titled));
    auto again = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    ASSERT_TRUE(again->readFromURL(path, KlxDocument::typeForContentsOfURL(path), nullptr));
    EXPECT_TRUE(ChildNames(*again).empty());

    auto untitled = Untitled();
    Node::Destroy(NodeMaker(untitled->getHypertext()).Make("Gone", untitled->getHypertext()->Root(), nullptr));
    EXPECT_FALSE(untitled->isDocumentEdited());
    EXPECT_TRUE(CloseLastWindow(*untitled));
    EXPECT_TRUE(dialogs->asked.empty());
}

// Don't Save while the untitled document's copy is being written: the copy goes once written,
// and the next start recovers nothing.
TEST_F(DocumentControllerTest, DontSaveDuringAnAutosaveLeavesNoCopy) {
    auto document = Untitled();
    AddNote(*document, "Discarded");
    controller->autosave(*document);
    dialogs->answers = {FileDialogs::CloseAnswer::DontSave};
    EXPECT_TRUE(CloseLastWindow(*document));
    std::weak_ptr<KlxDocument> gone = document;
    document.reset();
    ASSERT_TRUE(PumpUntil([&] { return gone.expired(); }));
    EXPECT_EQ(Names(autosaves_), std::vector<std::string>{});
    EXPECT_FALSE(MakeController()->recoverAutosaved());
}

// Revert reads the file again into a new document; a failed read keeps the document as it was.
TEST_F(DocumentControllerTest, RevertReadsTheFileAgainAndAFailedRevertKeepsTheDocument) {
    std::string const path = Write("Journal.klx", ThreeNotes());
    auto document = Open(path);
    ASSERT_NE(document, nullptr);
    AddNote(*document, "Fourth");

    Write("Journal.klx", "<kelpforge>\n<item>");
    controller->revertDocumentToSaved(*document);
    ASSERT_TRUE(PumpUntil([&] { return dialogs->errors.size() == 1; }));
    EXPECT_EQ(controller->documents(), std::vector{document});
    EXPECT_EQ(ChildNames(*document).size(), 4u);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(document->windowControllers().size(), 1u);

    Write("Journal.klx", ThreeNotes());
    controller->revert(*document);
    ASSERT_TRUE(PumpUntil(
        [&] { return controller->documents().size() == 1 && controller->documents()[0] != document; }));
    auto reverted = controller->documents()[0];
    EXPECT_EQ(ChildNames(*reverted), (std::vector<std::string>{"Kelp", "Weft", "Wander"}));
    EXPECT_EQ(reverted->fileURL(), path);
    EXPECT_TRUE(document->windowControllers().empty());
}

// A write that fails before its rename (here at the file-size limit, as on a full disk) is
// reported; the old file stays byte for byte and no temporary file is left.
TEST_F(DocumentControllerTest, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    std::string filler(4000, ' ');
    std::string const path = Write("Journal.klx", ThreeNotes());
    auto titled = Open(path);
    auto untitled = Untitled();
    ASSERT_NE(titled, nullptr);
    AddNote(*untitled, "First");
    controller->autosave(*untitled);
    ASSERT_TRUE(PumpUntil([&] { return !untitled->hasUnautosavedChanges(); }));
    std::string const copy = untitled->autosavedContentsFileURL();
    std::string const before[] = {Contents(path), Contents(copy)};

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    limited.rlim_cur = 1000;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    for (auto const& document : {titled, untitled}) AddNote(*document, "Long" + filler);
    std::optional<bool> saved;
    controller->save(*titled, [&saved](bool done) { saved = done; });
    controller->autosave(*untitled);
    bool const reported = PumpUntil([&] { return saved.has_value() && dialogs->errors.size() == 2; });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(reported) << dialogs->errors.size();
    EXPECT_FALSE(*saved);
    EXPECT_EQ(Contents(path), before[0]);
    EXPECT_EQ(Contents(copy), before[1]);
    EXPECT_TRUE(titled->isDocumentEdited());
    EXPECT_TRUE(untitled->hasUnautosavedChanges());
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"Journal.klx"});
    EXPECT_EQ(Names(autosaves_), std::vector<std::string>{fs::path(copy).filename().string()});
}

// A child process (this test run again, told so by the environment) edits an untitled
// document until its copy is kept, then is killed; the next launch offers the edits once:
// discarded, the copy goes; recovered, they reopen untitled and edited, the copy now its own.
TEST_F(DocumentControllerTest, AnUntitledEditSurvivesAKillAndIsOfferedOnceToRecoverOrDiscard) {
    char const* const role = "WEFTWANDER_TEST_AUTOSAVE_FOLDER";
    if (char const* folder = std::getenv(role)) {
        alarm(30);
        autosaves_ = folder;
        auto running = MakeController(std::chrono::milliseconds(20));
        running->newDocument();
        AddNote(*running->documents().back(), "Survivor");
        test::PumpMainLoopUntil([] { return false; }, std::chrono::seconds(30));
        _exit(1);
    }
    auto leaveCopyOfAKilledRun = [&] {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
        environment.push_back(std::string(role) + "=" + autosaves_.string());
        std::vector<char*> envp;
        for (auto& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = fs::read_symlink("/proc/self/exe").string();
        std::string filter =
            "--gtest_filter=DocumentControllerTest."
            "AnUntitledEditSurvivesAKillAndIsOfferedOnceToRecoverOrDiscard";
        char* argv[] = {program.data(), filter.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int const spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) return false;
        bool const kept = PumpUntil([&] {
            for (auto const& name : Names(autosaves_))
                if (!name.starts_with('.') &&
                    Contents(autosaves_ / name).find("Survivor") != std::string::npos)
                    return true;
            return false;
        });
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        return kept && WIFSIGNALED(status);
    };

    ASSERT_TRUE(leaveCopyOfAKilledRun());
    dialogs->recoverAnswers.push_back(false);
    ASSERT_TRUE(controller->recoverAutosaved());
    ASSERT_TRUE(PumpUntil([&] { return dialogs->recoveries.size() == 1; }));
    EXPECT_EQ(dialogs->recoveries[0], "Untitled");
    EXPECT_TRUE(controller->documents().empty());
    EXPECT_TRUE(
        std::ranges::all_of(Names(autosaves_), [](auto const& name) { return name.starts_with('.'); }));
    EXPECT_FALSE(MakeController()->recoverAutosaved());

    ASSERT_TRUE(leaveCopyOfAKilledRun());
    ASSERT_TRUE(controller->recoverAutosaved());
    ASSERT_TRUE(PumpUntil([&] { return controller->documents().size() == 1; }));
    EXPECT_EQ(dialogs->recoveries.size(), 2u);
    auto recovered = controller->documents()[0];
    EXPECT_EQ(ChildNames(*recovered), std::vector<std::string>{"Survivor"});
    EXPECT_TRUE(recovered->fileURL().empty());
    EXPECT_TRUE(recovered->isDocumentEdited());
    EXPECT_EQ(recovered->windowControllers().size(), 1u);
    std::string const copy = recovered->autosavedContentsFileURL();
    EXPECT_TRUE(fs::path(copy).filename().string().starts_with(std::to_string(getpid()) + "-"));
    // Ours now: not offered a second time.
    EXPECT_FALSE(MakeController()->recoverAutosaved());

    dialogs->answers.push_back(FileDialogs::CloseAnswer::DontSave);
    EXPECT_TRUE(CloseLastWindow(*recovered));
    EXPECT_TRUE(PumpUntil([&] { return !fs::exists(copy); }));
}

}  // namespace
}  // namespace weft

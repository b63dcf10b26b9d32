/*
 * Checks what surrounds the documents: the delegate's work at start and activation, the services
 * that documents share, the trust a document needs before its commands run, and the program's
 * entry on the desktop. Preferences, installed services and environment variables belong to the
 * whole process, so the fixtures and tests set them up first and put them back or clear them
 * afterwards. A restart is played by dropping the preferences in memory and reading their file
 * again. Trust tests run a command on a second thread, let the main loop deliver the refusal, and
 * then answer a fake question; desktop tests write to temporary folders and run command-line tools
 * on them.
 */
#include <glib.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "actions/notes/NodePasteAction.h"
#include "app/document/KlxDocument.h"
#include "app/launch/AppDelegate.h"
#include "app/launch/DesktopIntegration.h"
#include "app/launch/DocumentTrust.h"
#include "app/launch/ProgramServices.h"
#include "exchange/import/Importer.h"
#include "exchange/web/KlxTwitter.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaWriter.h"
#include "formats/settings/Prefs.h"
#include "foundation/files/SFile.h"
#include "language/shell/Shell.h"
#include "model/document/Configuration.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/web/NetworkRefresh.h"
#include "platform/Folders.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

namespace fs = std::filesystem;

// Answers an empty string for a file that is not there; the test of the database tools counts on
// that when no tool ran.
std::string Contents(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the folders above the file too, and replaces what the file held.
void WriteFile(fs::path const& path, std::string const& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary that ends with the statement, so the bytes are written out before
    // the next line reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the program with the extra environment; answers its exit status and, in out, what it
// wrote to standard output.
int RunProgram(std::vector<std::string> arguments,
               std::vector<std::pair<char const*, std::string>> const& environment,
               std::string* out = nullptr) {
    // A copy of the environment for the child alone. Setting a variable may move the array, so the
    // answer of each call has to replace env.
    gchar** env = g_get_environ();
    for (auto const& [name, value] : environment) env = g_environ_setenv(env, name, value.c_str(), TRUE);
    // Points into the strings of arguments, which therefore must not change until the child has
    // run; the null marks the end of the list.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    gchar* output = nullptr;
    gint status = -1;
    GError* error = nullptr;
    // Waits for the child to end. Its standard error is not collected and goes where the tests'
    // own goes.
    bool const ran = g_spawn_sync(nullptr, argv.data(), env, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &output,
                                  nullptr, &status, &error);
    g_strfreev(env);
    if (!ran) {
        ADD_FAILURE() << arguments.front() << ": " << error->message;
        g_error_free(error);
        return -1;
    }
    if (out != nullptr) *out = output;
    g_free(output);
    // A failure answers the wait status as it is, which on Linux is 256 for an exit code of 1. So
    // compare the answer with 0, not with a certain code; -1 means that the program could not be
    // started.
    return g_spawn_check_wait_status(status, nullptr) ? 0 : status;
}

// The global preferences as the program has them, read afresh from their file.
class WithPreferences : public ::testing::Test {
protected:
    // Removes the file before initializing, so that a test starts with nothing from an earlier
    // one, neither on the disk nor in memory.
    WithPreferences() {
        fs::remove(AbstractPrefs::PreferencesFile().UnixPath());
        Prefs::Initialize();
    }
    // Drops the test's values from memory; the file stays, and the next fixture's constructor
    // removes it.
    ~WithPreferences() override { Prefs::Initialize(); }

    // What was set but not written to the file is lost here, as it would be in a real restart.
    static void Restart() {
        Prefs::Initialize();
        Prefs::Get().FromPreferencesFile();
    }
};

// Records what the delegate asks of the windows.
class FakeWindows : public AppDelegate::Windows {
public:
    void showWhatsNew() override { ++whatsNewShown; }
    // Takes a copy of the items, as the menu itself belongs to the caller; each call replaces the
    // last one.
    void templatesMenuChanged(Menu const& menu) override { shownMenu = menu.Items(); }
    void openCopy(std::string const& path) override { copies.push_back(path); }
    void openWithDefaultApplication(std::string const& path) override { opened.push_back(path); }

    int whatsNewShown = 0;
    std::vector<MenuItem> shownMenu;
    std::vector<std::string> copies;
    std::vector<std::string> opened;
};

using Launch = WithPreferences;

TEST_F(Launch, WhatsNewShowsOnTheFirstStartOfEachVersionOnly) {
    struct Start {
        std::string version;
        int shown;
    };
    // The starts share one preferences file: 1.0 is new and shows the news, 1.0 again finds itself
    // recorded, 1.1 differs and shows them, and its second start does not.
    for (Start const& start : {Start{"1.0", 1}, Start{"1.0", 0}, Start{"1.1", 1}, Start{"1.1", 0}}) {
        Restart();
        FakeWindows windows;
        {
            AppDelegate delegate(windows, Prefs::Get(), start.version);
            delegate.applicationDidFinishLaunching();
        }
        // Written beside the start: on the disk once the delegate has gone.
        EXPECT_EQ(windows.whatsNewShown, start.shown) << start.version;
        EXPECT_NE(Contents(AbstractPrefs::PreferencesFile().UnixPath())
                      .find("<LastVersionString > " + start.version),
                  std::string::npos);
    }
}

TEST_F(Launch, LaunchingMakesTheSupportFolders) {
    fs::path const support = platform::SupportFolder();
    // Removed first, so that finding them afterwards shows that the launch made them.
    for (char const* folder : {"fill", "backups", "badges", "favorites", "templates"})
        fs::remove_all(support / folder);
    FakeWindows windows;
    AppDelegate(windows, Prefs::Get(), "1.0").applicationDidFinishLaunching();
    for (char const* folder : {"fill", "backups", "badges", "favorites", "templates"})
        EXPECT_TRUE(fs::is_directory(support / folder)) << folder;
}

TEST_F(Launch, EachActivationListsTheBuiltInTemplatesASeparatorAndTheUsersTemplateFiles) {
    fs::path const templates = SFile::UserTemplateFolder().UnixPath();
    fs::remove_all(templates);
    // The names cover the cases: two ordinary files, a hidden one that must not be listed, and one
    // that shares its name with a built-in template.
    for (char const* name : {"Report.html", "Letter.txt", ".hidden", "OPML"})
        WriteFile(templates / name, "t");
    FakeWindows windows;
    AppDelegate delegate(windows, Prefs::Get(), "1.0");
    for (int activation = 0; activation < 3; ++activation) {
        // One file goes before the third activation, which shows that the folder is read anew each
        // time. Three built-ins, a separator and three files make 7 items, then 6.
        if (activation == 2) fs::remove(templates / "Letter.txt");
        delegate.applicationDidBecomeActive();
        std::vector<MenuItem> const& items = delegate.builtInTemplatesMenu().Items();
        EXPECT_EQ(windows.shownMenu.size(), items.size());
        ASSERT_EQ(items.size(), activation == 2 ? 6u : 7u);
        std::vector<std::string> titles;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The separator is left out of titles, so there the files begin at index 3, straight
            // after the three built-ins.
            if (i == 3) {
                EXPECT_TRUE(items[i].separator);
                continue;
            }
            EXPECT_EQ(items[i].action, AppDelegate::kBuiltInTemplate) << items[i].title;
            titles.push_back(items[i].title);
            // A file named as a built-in template is listed, but cannot be chosen.
            EXPECT_EQ(items[i].enabled, i < 3 || items[i].title != "OPML") << items[i].title;
        }
        EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3),
                  (std::vector<std::string>{"HTML", "OPML", "Scrivener"}));
        // The order of the user's files is not part of the test, so they are sorted before the
        // comparison; the built-ins above were compared in their order.
        std::sort(titles.begin() + 3, titles.end());
        std::vector<std::string> files{"OPML", "Report.html"};
        // Goes in front to keep the expected names sorted too.
        if (activation < 2) files.insert(files.begin(), "Letter.txt");
        EXPECT_EQ(std::vector<std::string>(titles.begin() + 3, titles.end()), files);
    }
}

TEST_F(Launch, AFavouriteOpensAsACopyAndTheGuideOnlyWhenTheBundleHoldsIt) {
    FakeWindows windows;
    AppDelegate delegate(windows, Prefs::Get(), "1.0");
    std::string const favourite = SFile::FavoriteFile("Journal.klx").UnixPath();
    WriteFile(favourite, "<kelpforge />");
    // One of the four may open. The third would lead to the same existing file, but it is a path
    // and not a name in the folder, so it is refused like the missing one and the folder above.
    for (char const* title : {"Journal.klx", "Missing.klx", "../favorites/Journal.klx", ".."})
        delegate.openFavorite(title);
    EXPECT_EQ(windows.copies, std::vector<std::string>{favourite});

    // The bundle the tests run with has no guide, so nothing opens until the variable names a
    // bundle that has one.
    delegate.gettingStarted();
    EXPECT_TRUE(windows.opened.empty());
    fs::path const bundle = test::TemporaryFolder();
    WriteFile(bundle / "Getting Started.pdf", "%PDF-1.4");
    // Copied, because setenv may replace the text that getenv points to. The variable has to be
    // set when the tests run, as a string cannot be made from null.
    std::string const sourceBundle = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    setenv("WEFTWANDER_BUNDLE_FOLDER", bundle.c_str(), 1);
    delegate.gettingStarted();
    // Put back before the next call, so that it and later tests see the usual bundle again.
    setenv("WEFTWANDER_BUNDLE_FOLDER", sourceBundle.c_str(), 1);
    delegate.revealSupportFolder();
    EXPECT_EQ(windows.opened, (std::vector<std::string>{(bundle / "Getting Started.pdf").string(),
                                                        platform::SupportFolder().string()}));
}

TEST(ProgramServicesTest, DocumentsShareTheProgramsConfigurationAndThePreferencesAreReadFromTheirFile) {
    auto previous = DocumentServices::Installed();
    Prefs::Initialize();
    Prefs::Get().SetString("LastVersionString", "7.7");
    Prefs::Get().HasChanged(true);
    ASSERT_TRUE(Prefs::Get().ToPreferencesFile());
    // Forgets the value in memory, so that the 7.7 found below can only have come from the file,
    // read by InstallProgramServices.
    Prefs::Initialize();
    InstallProgramServices();
    EXPECT_EQ(Prefs::Get().GetString("LastVersionString"), "7.7");
    Configuration const* configuration = DocumentServices::Installed()->GetConfiguration();
    ASSERT_NE(configuration, nullptr);
    EXPECT_GT(configuration->UniqueValueLimit(), 0);
    // Statuses are posted, and a note doing its work asks for its fetch first.
    EXPECT_NE(dynamic_cast<KlxTwitter const*>(&StatusPoster::Installed()), nullptr);
    {
        // In a block of its own, so that the document is gone before the services it uses are
        // taken away.
        Veska document(std::make_shared<test::FakeKeyring>());
        Node* note = Node::Create("Fetched", document.Root(), nullptr, 0, 0);
        note->SetBoolean("AutoFetch", true);
        note->Set("AutoFetchCommand", "$Checked=true");
        note->Do(false);
        // No longer never once the note has done its work, though no fetch has to have succeeded
        // for it.
        EXPECT_FALSE(note->GetDate("LastFetched").IsNever());
    }
    // From here on everything the program installed is undone, so that later tests do not meet it.
    StatusPoster::Install(nullptr);
    NetworkRefresh::Install(nullptr);
    // Pastes and drops of other programs' data reach the import manager.
    EXPECT_TRUE(Importer::Installed());
    Importer::Install(nullptr);
    DocumentServices::Install(previous);
    Prefs::Initialize();
}

// The trust question answered by the test.
class FakeTrustDialog : public TrustDialog {
public:
    void ask(KlxDocument& document, std::string const& command,
             std::function<void(Answer)> answered) override {
        // Keeps the question and returns without an answer, so a test can run more commands while
        // the question is still open.
        asked.push_back(document.displayName() + ": " + command);
        pending = std::move(answered);
    }
    // Empties pending before calling it, so that a callback which asks again can leave its own
    // question there. Calling this with no question open throws.
    void answer(Answer answer) { std::exchange(pending, {})(answer); }

    std::vector<std::string> asked;
    std::function<void(Answer)> pending;
};

class Trust : public WithPreferences {
protected:
    // The members are made before this body runs, so path and trust can be used here; the base
    // class has already cleared the records of earlier tests.
    Trust() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        RefusedCommands::Install(trust);
        WriteFile(path, kDocument);
    }
    // Both are taken away again, as they would otherwise stay installed for tests that know
    // nothing of this fixture.
    ~Trust() override {
        RefusedCommands::Install(nullptr);
        DocumentServices::Install(nullptr);
    }

    // Tests compare these bytes and look up their digest, so a change of a single character makes
    // it a different document to the trust records.
    static constexpr char kDocument[] =
        "<kelpforge version=\"2\" revision=\"9\" >\n<item ID=\"10\" Creator=\"me\" >\n"
        "<item ID=\"11\" Creator=\"me\" ><attribute name=\"Name\" >Kelp</attribute></item>\n"
        "</item>\n</kelpforge>\n";

    // Reads the file and then applies the recorded trust, in that order, since the record belongs
    // to the content that was read. No document controller takes part, so the fixture takes this
    // step itself.
    std::shared_ptr<KlxDocument> Open(
        std::shared_ptr<Keyring> keyring = std::make_shared<test::FakeKeyring>()) {
        auto document = KlxDocument::Make(std::move(keyring));
        KlxReadError error;
        EXPECT_TRUE(document->readFromURL(path.string(), kKelpforgeDocument, &error)) << error.message;
        trust->applyRecorded(*document);
        return document;
    }

    // Runs the command for the document on a thread of the work kind, then lets the main loop
    // deliver what was refused; answers what the command wrote.
    std::string Run(KlxDocument& document, std::string const& command) {
        std::ostringstream out;
        // Joined at once, so the output is complete and the document is not used by two threads at
        // the same time.
        std::thread([&] { Shell().Run(document.getHypertext(), command, out); }).join();
        // The condition is never true, so the loop turns for the full 50 milliseconds, also when
        // nothing was refused.
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
        return out.str();
    }

    fs::path const path = test::TemporaryFolder() / "Journal.klx";
    std::shared_ptr<FakeTrustDialog> dialog = std::make_shared<FakeTrustDialog>();
    // Declared after dialog because it is made from it; members are made in the order of their
    // declaration.
    std::shared_ptr<DocumentTrust> trust = std::make_shared<DocumentTrust>(dialog);
};

TEST_F(Trust, ARefusedCommandAsksOnceAndTrustingLetsItRunAndIsRememberedForTheUnchangedFile) {
    auto document = Open();
    EXPECT_FALSE(document->getHypertext()->IsTrusted());
    EXPECT_EQ(Run(*document, "echo first"), "");
    EXPECT_EQ(Run(*document, "echo second"), "");
    // The second refusal came while the question was open and added none; the question shows the
    // command that was refused first.
    EXPECT_EQ(dialog->asked, std::vector<std::string>{"Journal: echo first"});

    dialog->answer(TrustDialog::Answer::Trust);
    EXPECT_EQ(Run(*document, "echo third"), "third\n");
    // The record is in the preferences file, never in the document.
    EXPECT_NE(Contents(AbstractPrefs::PreferencesFile().UnixPath()).find(TrustRecords::Digest(kDocument)),
              std::string::npos);
    EXPECT_EQ(Contents(path), kDocument);

    // Read again, after a restart: trusted without a question.
    Restart();
    // A new object has none of the answers given to the old one, so what follows rests on the
    // preferences file alone.
    trust = std::make_shared<DocumentTrust>(dialog);
    RefusedCommands::Install(trust);
    auto again = Open();
    EXPECT_EQ(Run(*again, "echo fourth"), "fourth\n");
    EXPECT_EQ(dialog->asked.size(), 1u);

    // Changed since: asked again.
    WriteFile(path, std::string(kDocument) + "\n");
    auto changed = Open();
    EXPECT_EQ(Run(*changed, "echo fifth"), "");
    EXPECT_EQ(dialog->asked, (std::vector<std::string>{"Journal: echo first", "Journal: echo fifth"}));
}

TEST_F(Trust, DontTrustKeepsTheDocumentFromRunningWithoutAskingAgainUntilItIsReadAgain) {
    auto document = Open();
    Run(*document, "echo first");
    dialog->answer(TrustDialog::Answer::DontTrust);
    EXPECT_EQ(Run(*document, "echo second"), "");
    EXPECT_EQ(dialog->asked.size(), 1u);
    // A refusal leaves no record; it holds for this document in memory until it is read again.
    EXPECT_EQ(Prefs::Get().GetString("TrustedDocuments"), "");
    // Read again (reverted): asked afresh.
    KlxReadError error;
    // The same document object reads its file once more, which is what clears the earlier refusal.
    ASSERT_TRUE(document->readFromURL(path.string(), kKelpforgeDocument, &error));
    Run(*document, "echo reverted");
    EXPECT_EQ(dialog->asked, (std::vector<std::string>{"Journal: echo first", "Journal: echo reverted"}));
    dialog->answer(TrustDialog::Answer::DontTrust);
    // Another document is asked about on its own.
    auto other = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    other->initializeHypertext();
    // A new document has no file to read, so the untrusted state has to be set by hand.
    other->getHypertext()->SetTrusted(false);
    Run(*other, "echo untitled");
    ASSERT_EQ(dialog->asked.size(), 3u);
    dialog->answer(TrustDialog::Answer::Trust);
    EXPECT_EQ(Run(*other, "echo untitled"), "untitled\n");
}

TEST_F(Trust, ATrustedDocumentUntrustedByPastedNotesAsksAgainAtItsNextRefusedCommand) {
    auto document = Open();
    Run(*document, "echo first");
    dialog->answer(TrustDialog::Answer::Trust);
    ASSERT_EQ(Run(*document, "echo trusted"), "trusted\n");

    // Notes copied from a document no one trusted, pasted in.
    auto elsewhere = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    elsewhere->initializeHypertext();
    std::ostringstream clip;
    // The clip is text made from a note of the other document, so nothing but that text passes
    // between the two.
    VeskaWriter(elsewhere->getHypertext())
        .ToClip(clip, Node::Create("Pasted", elsewhere->getHypertext()->Root()));
    // Making the action is enough: the document has lost its trust by the next line, with no
    // further call.
    NodePasteAction const paste(clip.str(), document->getHypertext()->Root(), nullptr);
    ASSERT_FALSE(document->getHypertext()->IsTrusted());

    EXPECT_EQ(Run(*document, "echo after the paste"), "");
    // The file's record is still in the preferences, but it does not spare the changed document
    // the question.
    EXPECT_EQ(dialog->asked,
              (std::vector<std::string>{"Journal: echo first", "Journal: echo after the paste"}));
    dialog->answer(TrustDialog::Answer::Trust);
    EXPECT_EQ(Run(*document, "echo trusted again"), "trusted again\n");
}

// Counts what is stored in it.
class RecordingKeyring : public test::FakeKeyring {
public:
    // Notes the setting and the account without the secret, then stores as the fake does. A test
    // that calls FakeKeyring::Store by name fills the keyring without leaving a note.
    bool Store(std::string const& setting, std::string const& account, std::string const& secret) override {
        stored.push_back(setting + " " + account);
        return FakeKeyring::Store(setting, account, secret);
    }
    std::vector<std::string> stored;
};

TEST_F(Trust, ADocumentsPasswordsReachTheKeyringOnlyOnceTrustedAndNeverOverAStoredOne) {
    // Holds two passwords for the two cases: one whose account is already in the keyring, and one
    // that the keyring does not know.
    WriteFile(
        path,
        "<kelpforge version=\"2\" revision=\"9\" >\n<item ID=\"10\" Creator=\"me\" />\n<preferences >\n"
        "<MailUser > reader</MailUser>\n<MailPassword > planted</MailPassword>\n"
        "<SimplenoteEmail > writer</SimplenoteEmail>\n<SimplenotePassword > fresh</SimplenotePassword>\n"
        "</preferences>\n</kelpforge>\n");
    auto keyring = std::make_shared<RecordingKeyring>();
    // Goes past the recording, so that stored lists just what the document puts in.
    keyring->FakeKeyring::Store("MailPassword", "reader", "mine");
    auto document = Open(keyring);
    EXPECT_TRUE(keyring->stored.empty());

    Run(*document, "echo first");
    ASSERT_EQ(dialog->asked.size(), 1u);
    // An open question is not enough; the passwords wait for the answer.
    EXPECT_TRUE(keyring->stored.empty());
    dialog->answer(TrustDialog::Answer::Trust);
    // Of the two, just the unknown one goes in. The mail password finds "mine" in its place and
    // leaves it there.
    EXPECT_EQ(keyring->stored, std::vector<std::string>{"SimplenotePassword writer"});
    EXPECT_EQ(keyring->Lookup("SimplenotePassword", "writer"), "fresh");
    EXPECT_EQ(keyring->Lookup("MailPassword", "reader"), "mine");

    // Opened again once trusted: trusted at once, and the stored secrets stay as they are.
    auto again = std::make_shared<RecordingKeyring>();
    // The cases are swapped: now the Simplenote password is held and the mail password is missing,
    // so the latter is the one stored.
    again->FakeKeyring::Store("SimplenotePassword", "writer", "changed since");
    // Enough by itself: the file is unchanged, so its record trusts it while it opens and no
    // command has to run.
    Open(again);
    EXPECT_EQ(again->stored, std::vector<std::string>{"MailPassword reader"});
    EXPECT_EQ(again->Lookup("SimplenotePassword", "writer"), "changed since");
}

class Desktop : public ::testing::Test {
protected:
    fs::path const data = test::TemporaryFolder();
    // The bundle the program itself uses, so the templates and icons tested are the real ones.
    fs::path const bundle = platform::BundleFolder();
};

TEST_F(Desktop, TheEntryNamesTheProgramAndPassesTheValidator) {
    struct Case {
        std::string program;
        std::string exec;
    };
    std::string const entryTemplate = Contents(bundle / DesktopIntegration::kDesktopTemplate);
    // A plain path goes in as it is. The second has a space, a percent sign and a dollar sign: it
    // is put in quotes, the percent is doubled to %% and the dollar gets a backslash, while the %U
    // after it stays outside the quotes.
    for (Case const& c : {Case{"/opt/weft/bin/weftwander", "Exec=/opt/weft/bin/weftwander %U\n"},
                          Case{"/home/j d/100%/$w", "Exec=\"/home/j d/100%%/\\$w\" %U\n"}}) {
        std::string const entry = DesktopIntegration::DesktopEntry(entryTemplate, c.program);
        EXPECT_NE(entry.find(c.exec), std::string::npos) << entry;
        // Outlines dropped on the program open through it too.
        EXPECT_NE(
            entry.find("MimeType=application/x-org.weftwander;text/x-opml+xml;x-scheme-handler/kelpforge;"
                       "x-scheme-handler/openkelpforge;\n"),
            std::string::npos);
        EXPECT_NE(entry.find("Icon=org.weftwander.Weftwander\n"), std::string::npos);
        fs::path const file = data / DesktopIntegration::kDesktopFile;
        WriteFile(file, entry);
        std::string complaints;
        EXPECT_EQ(RunProgram({"desktop-file-validate", file.string()}, {}, &complaints), 0) << complaints;
        // The validator can print a warning and still exit with 0, so its output has to be empty
        // as well.
        EXPECT_EQ(complaints, "");
    }
}

TEST_F(Desktop, WhatNoDataFolderHasIsInstalledForTheUserWithTheIconAndDocumentsGetTheirType) {
    fs::path const user = data / "user";
    fs::path const system = data / "system";
    // True means that something was installed; the same call below answers false because the files
    // are there by then.
    ASSERT_TRUE(DesktopIntegration::EnsureInstalled(user, {system}, bundle, "/usr/bin/weftwander"));
    EXPECT_TRUE(fs::exists(user / "applications" / DesktopIntegration::kDesktopFile));
    EXPECT_TRUE(fs::exists(user / "mime" / "packages" / DesktopIntegration::kMimeFile));
    EXPECT_EQ(Contents(user / DesktopIntegration::kIcon), Contents(bundle / DesktopIntegration::kIcon));
    EXPECT_FALSE(DesktopIntegration::EnsureInstalled(user, {system}, bundle, "/usr/bin/weftwander"));

    // gio finds the type by name, and by content where the name says nothing.
    WriteFile(data / "x.klx", "<kelpforge version=\"2\" >\n</kelpforge>\n");
    // Has no extension, so its type can come only from the content.
    WriteFile(data / "untitled", "<?xml version=\"1.0\" ?>\n<kelpforge version=\"2\" >\n</kelpforge>\n");
    for (char const* name : {"x.klx", "untitled"}) {
        std::string info;
        // The user's data folder is set for the child alone, so gio looks in the test's folder and
        // the tests' own environment stays as it is.
        ASSERT_EQ(RunProgram({"gio", "info", "-a", "standard::content-type", (data / name).string()},
                             {{"XDG_DATA_HOME", user.string()}}, &info),
                  0);
        EXPECT_NE(info.find("standard::content-type: application/x-org.weftwander\n"), std::string::npos)
            << name << ": " << info;
    }

    // Installed elsewhere already: nothing is added for the user.
    fs::path const other = data / "other";
    // Also makes the system folder itself, which the copies of the other two folders need.
    fs::create_directories(system / "applications");
    fs::copy(user / "applications", system / "applications", fs::copy_options::recursive);
    fs::copy(user / "mime", system / "mime", fs::copy_options::recursive);
    fs::copy(user / "icons", system / "icons", fs::copy_options::recursive);
    EXPECT_FALSE(DesktopIntegration::EnsureInstalled(other, {system}, bundle, "/usr/bin/weftwander"));
    // Not even an empty folder may be left behind for the user.
    EXPECT_FALSE(fs::exists(other));
}

// The database tools run on the user's folders with only the standard descriptors: one the
// program holds open (here a pipe's end) never reaches them. Without the tools, the files are
// installed all the same.
TEST_F(Desktop, TheDatabaseToolsRunOnTheUsersFoldersAndInheritNoOtherDescriptor) {
    // A fixed number, so that the tool scripts can look for this very descriptor.
    constexpr int kHeld = 57;
    fs::path const tools = data / "tools";
    fs::path const ran = data / "ran";
    for (char const* tool : {"update-desktop-database", "update-mime-database"}) {
        WriteFile(tools / tool, "#!/bin/sh\necho \"$1\" >> '" + ran.string() + "'\n[ -e /proc/$$/fd/" +
                                    std::to_string(kHeld) + " ] && echo leaked >> '" + ran.string() + "'\n");
        fs::permissions(tools / tool, fs::perms::owner_all);
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // A descriptor made by dup2 stays open across exec, so a child started without further care
    // would inherit it.
    ASSERT_EQ(dup2(ends[1], kHeld), kHeld);
    std::string const path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    struct Case {
        fs::path folder;
        std::string expected;
    };
    // The expected text also fixes the order, applications before mime. The second folder does not
    // exist, so no tool is found there.
    for (Case const& c : {Case{tools, (data / "with" / "applications").string() + "\n" +
                                          (data / "with" / "mime").string() + "\n"},
                          Case{data / "no tools", ""}}) {
        // Starts each case without the file, which then reads as empty unless a tool has run.
        fs::remove(ran);
        // The path holds this folder alone, so the system's own tools cannot be found. The scripts
        // still run, as they name their shell by its full path and use commands built into it.
        setenv("PATH", c.folder.c_str(), 1);
        fs::path const user = data / (c.expected.empty() ? "without" : "with");
        // Answers true in both cases, as the files are installed with or without the tools.
        EXPECT_TRUE(DesktopIntegration::EnsureInstalled(user, {}, bundle, "/usr/bin/weftwander"));
        EXPECT_TRUE(fs::exists(user / "mime" / "packages" / DesktopIntegration::kMimeFile));
        // Read straight after the call, so the tools must have finished by the time it returns.
        EXPECT_EQ(Contents(ran), c.expected) << c.folder;
    }
    setenv("PATH", path.c_str(), 1);
    // The copy is a descriptor of its own and has to be closed along with the pipe's two ends.
    for (int end : {ends[0], ends[1], kHeld}) close(end);
}

}  // namespace
}  // namespace weft

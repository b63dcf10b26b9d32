/*
 * Runs whole exports into a temporary folder, then reads back the pages, the log and the progress
 * bar. Exporter() connects each exporter to the recording panels, which answer at once, so the
 * files can be checked as soon as Export(true) returns. Bar updates come through the main loop and
 * have to be pumped for first. Most notes name no template, and the fallback text in their pages
 * is enough to show that they were written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/AttributeBrowserExporter.h"
#include "export/ExportServices.h"
#include "export/HTMLExporter.h"
#include "export/SingleNoteExporter.h"
#include "foundation/richtext/Rtf.h"
#include "language/Language.h"
#include "model/agents/Stamp.h"
#include "model/nodes/NodeText.h"
#include "tests/export/ExportRun.h"
#include "tests/support/TestSupport.h"

namespace weft::test {
namespace {

// Remembers what a run showed on the window's bar.
class RecordingBar : public StampProgress {
public:
    void SetMax(int value) override { max = value; }
    // Only the label is kept; the value is dropped because no test compares it.
    void Update(std::string const& label, int value) override { labels.push_back(label); }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }

    // Starts at -1, so that a run with 0 notes can be told from a bar that was never used. A false
    // shown alone would not tell them apart.
    int max = -1;
    bool shown = false;
    std::vector<std::string> labels;
};

// An HTML exporter that counts its pages and can stop or fail after a number of them.
class CountingExporter : public HTMLExporter {
public:
    using HTMLExporter::HTMLExporter;
    // The page is written before it is counted, so the page that triggers a stop or a throw is
    // already on disk. With stopAfter at 3, three pages remain. The default of -1 never matches,
    // as the count is at least 1 when compared.
    void ExportToFile(Node const* note) override {
        HTMLExporter::ExportToFile(note);
        if (++pages == stopAfter) Stop();
        if (pages == throwAfter) throw std::runtime_error("disk on fire");
    }
    // Replaces the base version without calling it, and shows that the run reached its cleanup
    // once.
    void Cleanup() override { ++cleanups; }

    int pages = 0;
    int stopAfter = -1;
    int throwAfter = -1;
    int cleanups = 0;
};

class ExportRunTest : public ExportRun {
protected:
    ExportRunTest() {
        InstallLanguage();
        InstallExport();
    }

    // Makes a new exporter on each call, so a test that exports twice carries nothing over in the
    // exporter itself, only in the folder and the document.
    template <class Kind = HTMLExporter>
    std::shared_ptr<Kind> Exporter() {
        auto made = std::make_shared<Kind>(document.get());
        made->SetPanels(panels);
        return made;
    }

    // Tells a replaced page from one left alone: a page written anew shows up under another inode
    // number. A missing file gives 0, because the structure starts zeroed.
    ino_t Inode(std::string const& name) const {
        struct stat about {};
        ::stat((folder / name).c_str(), &about);
        return about.st_ino;
    }
};

TEST_F(ExportRunTest, ASiteHoldsTheExportedNotesWithChildrenInAFolderNamedLikeTheirPage) {
    Node* a = Make("A");
    Make("A1", a);
    Node* b = Make("B");
    // Holds back B's own page only; its child is still written, into a folder B that has no page
    // beside it.
    b->SetBoolean("HTMLDontExport", true);
    Make("B1", b);
    Node* c = Make("C");
    // The reverse case: C's page is written and nothing below it, so no folder C appears.
    c->SetBoolean("HTMLExportChildren", false);
    Make("C1", c);

    auto exporter = Exporter();
    exporter->Export(true);

    EXPECT_EQ(Page("A.html"), "Unable to find this template");
    EXPECT_TRUE(Has("A/A1.html"));
    EXPECT_FALSE(Has("B.html"));
    EXPECT_TRUE(Has("B/B1.html"));
    EXPECT_TRUE(Has("C.html"));
    EXPECT_FALSE(Has("C"));
    // The four entries are A.html, A, B and C.html.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 4);
    // Also true after a run that ended normally; the tests read it as export being available
    // again.
    EXPECT_TRUE(exporter->HasBeenStopped());
    EXPECT_EQ(panels->asked.at(0).title, "HTML Export Folder");
}

TEST_F(ExportRunTest, ANoteNamingATemplateIsWrittenThroughItAndExpressionsSeeThePage) {
    Node* templates = Make("Templates");
    Node* page = Make("page", templates);
    // Both parts must give the name of the note being exported, not of the template note "page",
    // hence "[A|A]".
    NodeText(page).SetText("[^title|^value($Name(current))]");
    Node* a = Make("A");
    a->Set("HTMLExportTemplate", "/Templates/page");
    templates->SetBoolean("HTMLDontExport", true);

    Exporter()->Export(true);

    EXPECT_EQ(Page("A.html"), "[A|A]");
}

TEST_F(ExportRunTest, ANoteEveryPageLeavesOutWritesNothingAndTheBarShowsNoneToDo) {
    Make("A")->SetBoolean("HTMLDontExport", true);
    Make("B")->SetBoolean("HTMLDontExport", true);
    auto bar = std::make_shared<RecordingBar>();
    auto exporter = Exporter();
    exporter->UseProgressBar(bar);

    exporter->Export(true);
    // The bar is updated from the main loop, so its state is settled only after pumping.
    PumpMainLoopUntil([&] { return bar->max == 0 && !bar->shown; }, std::chrono::seconds(5));

    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(bar->max, 0);
    EXPECT_FALSE(bar->shown);
}

TEST_F(ExportRunTest, ACancelledFolderPanelWritesNothingAndLeavesExportEnabled) {
    Make("A");
    // An empty answer is what the exporter gets when the user cancels the panel.
    panels->folder.reset();
    auto exporter = Exporter();
    exporter->Export(true);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(exporter->HasBeenStopped());
}

TEST_F(ExportRunTest, AStopAfterThreePagesKeepsThemRunsCleanupAndEnablesExport) {
    for (char const* name : {"A", "B", "C", "D", "E"}) Make(name);
    auto exporter = Exporter<CountingExporter>();
    exporter->stopAfter = 3;
    exporter->Export(true);
    EXPECT_TRUE(Has("A.html") && Has("B.html") && Has("C.html"));
    EXPECT_FALSE(Has("D.html") || Has("E.html"));
    EXPECT_EQ(exporter->cleanups, 1);
    EXPECT_TRUE(exporter->HasBeenStopped());
}

TEST_F(ExportRunTest, AThrowInsideTheRunIsLoggedHidesTheBarAndEnablesExport) {
    Make("A");
    Make("B");
    auto bar = std::make_shared<RecordingBar>();
    auto exporter = Exporter<CountingExporter>();
    exporter->throwAfter = 1;
    exporter->UseProgressBar(bar);
    LogCapture log;
    exporter->Export(true);
    // The maximum of 2 is set for both notes although the throw after the first page keeps B from
    // being written.
    PumpMainLoopUntil([&] { return bar->max == 2 && !bar->shown; }, std::chrono::seconds(5));
    EXPECT_TRUE(log.Contains("Export failed"));
    EXPECT_FALSE(bar->shown);
    EXPECT_FALSE(Has("B.html"));
    EXPECT_TRUE(exporter->HasBeenStopped());
    EXPECT_EQ(exporter->cleanups, 1);
}

TEST_F(ExportRunTest, ASecondExportRewritesOnlyThePagesOfNotesWithACommand) {
    document->SetTrusted(true);
    Node* plain = Make("Plain");
    NodeText(plain).SetText("some text");
    Node* shouted = Make("Shouted");
    // The command receives the finished page and its output is what gets stored, so even the
    // fallback text comes out in capitals.
    shouted->Set("HTMLExportCommand", "tr a-z A-Z");
    Exporter()->Export(true);
    ino_t const before = Inode("Plain.html");
    ino_t const commanded = Inode("Shouted.html");
    EXPECT_EQ(Page("Shouted.html"), "UNABLE TO FIND THIS TEMPLATE");

    Exporter()->Export(true);

    // An equal inode means the unchanged page was not written again. The page with a command is
    // replaced although its text is the same.
    EXPECT_EQ(Inode("Plain.html"), before);
    EXPECT_NE(Inode("Shouted.html"), commanded);
}

TEST_F(ExportRunTest, AFailingCommandOrAnUnwritablePageKeepsTheOldOneAndTheRunSaysSoOnce) {
    Node* failing = Make("Failing");
    // An exit status other than zero counts as failure, and the old page must survive it.
    failing->Set("HTMLExportCommand", "exit 3");
    Make("Blocked");
    Make("Fine");
    // A folder already holds the page's name, so the file cannot be put there.
    std::filesystem::create_directories(folder / "Blocked.html");
    { SFile((folder / "Failing.html").string()).Create("old page"); }

    struct Case {
        bool trusted;
    } const cases[] = {{true}, {false}};
    // Both values of SetTrusted must give the same result: the old page stays and two files are
    // reported.
    for (Case const& c : cases) {
        document->SetTrusted(c.trusted);
        LogCapture log;
        Exporter()->Export(true);
        EXPECT_EQ(Page("Failing.html"), "old page") << c.trusted;
        EXPECT_TRUE(std::filesystem::is_directory(folder / "Blocked.html"));
        EXPECT_TRUE(Has("Fine.html"));
        int messages = 0;
        for (auto const& line : log.Lines())
            if (line.message.find("Export could not write") != std::string::npos) {
                // Failures are gathered into one message for the run. It names Failing.html, the
                // first to fail, and gives the total of 2.
                ++messages;
                EXPECT_NE(line.message.find("Failing.html"), std::string::npos) << line.message;
                EXPECT_NE(line.message.find("(2 files)"), std::string::npos) << line.message;
            }
        EXPECT_EQ(messages, 1);
    }
}

TEST_F(ExportRunTest, APageWhoseBlankTurnedALetterIsRewritten) {
    Node* page = Make("page");
    page->SetBoolean("HTMLDontExport", true);
    NodeText(page).SetText("^text");
    Node* a = Make("A");
    a->Set("HTMLExportTemplate", "/page");
    NodeText(a).SetText("a b");
    Exporter()->Export(true);
    ASSERT_NE(Page("A.html").find("a b"), std::string::npos);
    // Same length, and the only difference is at a byte that was a blank. A comparison that
    // forgave any difference at a blank would leave the old page in place.
    NodeText(a).SetText("aXb");
    Exporter()->Export(true);
    EXPECT_NE(Page("A.html").find("aXb"), std::string::npos) << Page("A.html");
}

// A tab against a blank, or a newline against a return, counts as no change. A blank against a
// letter does, whichever side holds the letter, and so does any difference in length.
TEST_F(ExportRunTest, AStoredPageCountsAsUnchangedOnlyWhereBothDifferingBytesAreWhiteSpace) {
    struct Case {
        char const* stored;
        char const* page;
        bool same;
    } const cases[] = {
        {"a b", "a b", true},   {"a\tb", "a b", true}, {"a\nb", "a\rb", true},
        {"a b", "aXb", false},  {"aXb", "a b", false}, {"abc", "ab", false},
        {"ab", "abc", false},
    };
    auto exporter = Exporter();
    exporter->SetExportFolder(SFile(folder.string()));
    for (Case const& c : cases) {
        SFile((folder / "p.html").string()).Create(c.stored);
        EXPECT_EQ(exporter->FileContains("/p.html", c.page), c.same) << c.stored << "|" << c.page;
    }
    // A missing file does not equal even an empty page, so an empty page would still be created.
    EXPECT_FALSE(exporter->FileContains("/missing.html", ""));
}

TEST_F(ExportRunTest, NamesThatClimbStayInsideTheFolderAndLinksOutAreNotFollowed) {
    auto exporter = Exporter();
    exporter->SetExportFolder(SFile(folder.string()));
    // Steps up are dropped rather than followed, and colons act as slashes, so all four names end
    // at x directly in the folder.
    for (char const* name : {"../../x", "/../x", ":..:..:x", "./x"})
        EXPECT_EQ(exporter->ExportFile(name).UnixPath(), (folder / "x").string()) << name;

    // The name begins with the export folder's own path, so comparing paths as plain text without
    // a closing slash would take it for a place inside.
    std::filesystem::path const outside = folder.string() + "-outside";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directory_symlink(outside, folder / "out");
    SFile file;
    // The name itself has no step up; only the link leads out, so it has to be noticed on disk. A
    // result other than 0 means the file was not opened.
    EXPECT_NE(exporter->OpenFileFor("/out/p.html", file), 0);
    EXPECT_FALSE(Exporter()->WriteExportFile(SFile("/x.html"), "x")) << "no folder chosen";
    EXPECT_FALSE(exporter->WriteExportFile(exporter->ExportFile("/out/p.html"), "x"));
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    // The fixture removes only its own folder, and this one lies beside it.
    std::filesystem::remove_all(outside);
}

TEST_F(ExportRunTest, MacPathsTurnEveryColonIntoASlashAndNothingElse) {
    auto exporter = Exporter();
    EXPECT_EQ(exporter->MacToUnixPath("a b/c.html"), "a b/c.html");
    // Two colons in a row become two slashes; they are not merged or read as a step up.
    EXPECT_EQ(exporter->MacToUnixPath(":a b:c::d"), "/a b/c//d");
}

TEST_F(ExportRunTest, ProgressNamesTheTopNoteEveryFifthNoteBelowIt) {
    Node* top = Make("Top");
    for (int i = 1; i <= 6; ++i) Make("n" + std::to_string(i), top);
    auto bar = std::make_shared<RecordingBar>();
    auto exporter = Exporter();
    exporter->UseProgressBar(bar);
    exporter->Export(true);
    PumpMainLoopUntil([&] { return bar->labels.size() == 2; }, std::chrono::seconds(5));
    // Counting Top as the first note, n4 is the fifth, and a tenth never comes. The maximum of 7
    // is Top and its six children.
    EXPECT_EQ(bar->labels, (std::vector<std::string>{"Top", "Top ... n4"}));
    EXPECT_EQ(bar->max, 7);
}

TEST_F(ExportRunTest, TheSingleNoteExporterWritesOnlyThatNoteToTheChosenFile) {
    Node* a = Make("A");
    Make("B");
    panels->file = SFile((folder / "chosen.html").string());
    auto exporter = Exporter<SingleNoteExporter>();
    // Hands the exporter the note to write; it has to come before Export().
    exporter->IsExporting(a);
    exporter->Export(true);
    EXPECT_EQ(Page("chosen.html"), "Unable to find this template");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    // The proposed name comes from the note, but the file goes where the panel answered.
    EXPECT_EQ(panels->asked.at(0).proposedName, "A.html");
}

TEST_F(ExportRunTest, TheAttributeBrowserSavesItsTableAsRtf) {
    panels->file = SFile((folder / "data.rtf").string());
    auto exporter = Exporter<AttributeBrowserExporter>();
    exporter->SetResult(platform::AttributedString("Name\tColor\nA\tred\n"));
    exporter->Export(true);
    EXPECT_EQ(panels->asked.at(0).title, "Attribute Browser Export");
    EXPECT_EQ(panels->asked.at(0).proposedName, "data.rtf");
    // Read back as text rather than compared byte by byte, so the test depends on the table's
    // content and not on how the RTF is laid out.
    auto read = platform::ReadRtf(Page("data.rtf"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text(), "Name\tColor\nA\tred\n");
}

}  // namespace
}  // namespace weft::test

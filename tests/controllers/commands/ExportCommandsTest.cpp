/*
 * Checks the export commands against fakes, and the cover page and navigation commands against the
 * fixture's real document and map. ExportRunner hands the commands a FakeDocument, which builds
 * one FakeExporter for each request, keeps it in `made`, and stores in `installed` whatever the
 * command passes back. Tests read the kind, start note and options flag from those two pointers,
 * and end a running export by setting `stopped` themselves. The fixture has to build the map
 * before the runner, and the runner before the actions are registered on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controllers/commands/DocumentExports.h"
#include "foundation/menus/Menu.h"
#include "model/document/WeftwanderFacade.h"
#include "model/links/CLink.h"
#include "model/nodes/NodeSelection.h"
#include "model/reading/History.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

class FakeExporter : public DocumentExporter {
public:
    explicit FakeExporter(ExporterKind kind) : kind(kind) {}
    // Swaps in the new start note and returns the former one, so the first call returns null.
    // Tests read `start` and so see the note of the latest call.
    Node const* IsExporting(Node const* note) override {
        Node const* previous = start;
        start = note;
        return previous;
    }
    // Records the flag before it may throw, so `asked` is set even when the start fails.
    void Export(bool ask) override {
        asked = ask;
        if (fails) throw std::runtime_error("no template");
    }
    bool HasBeenStopped() const override { return stopped; }
    void Stop() override { stopped = true; }
    void UseProgressBar(std::shared_ptr<StampProgress>) override {}

    ExporterKind kind;
    Node const* start = nullptr;
    bool asked = false;
    bool fails = false;
    // Still running once started, until the test stops it.
    bool stopped = false;
};

class FakeDocument : public ExportingDocument {
public:
    // Copies `failing` into the new exporter, so a test has to set it before it runs the command;
    // an exporter already made keeps its own value.
    std::shared_ptr<DocumentExporter> makeExporter(ExporterKind kind) override {
        made = std::make_shared<FakeExporter>(kind);
        made->fails = failing;
        return made;
    }
    void ExportWith(std::shared_ptr<DocumentExporter> value) override { installed = std::move(value); }
    std::shared_ptr<DocumentExporter> exporter() const override { return installed; }
    // Free when nothing is installed or when the last exporter made has stopped. The null test
    // comes first, so `made` is read only after something was installed; this relies on commands
    // installing the exporter they just asked for.
    bool canExport() const override { return installed == nullptr || made->stopped; }
    bool inspectorIsKey() const override { return inspectorKey; }

    std::shared_ptr<FakeExporter> made;
    std::shared_ptr<DocumentExporter> installed;
    bool failing = false;
    bool inspectorKey = false;
};

class ExportRunner : public test::MapRunner {
public:
    using MapRunner::MapRunner;
    // The base declares this const but commands need a document they can change, hence the mutable
    // member.
    ExportingDocument* exportingDocument() const override { return &document; }
    mutable FakeDocument document;
};

// The root holds A, B and C; A links to C.
class ExportCommands : public test::CommandsTest {
protected:
    void SetUp() override {
        // The cover page test counts readings in this attribute, which has to exist as a number.
        document->AttributeStorage()->CreateBasicAttribute("Visits", "General", true, AttributeType::kNumber);
        MakeMap();
        auto exportRunner = std::make_unique<ExportRunner>(map.get());
        // Taken while the concrete type is still known. Moving the unique_ptr below does not move
        // the runner, so the pointer holds for as long as `runner` keeps this object.
        exports = &exportRunner->document;
        runner = std::move(exportRunner);
        actions.registerActions(runner.get());
        a = Node::Create("A", document->Root());
        b = Node::Create("B", document->Root(), a);
        c = Node::Create("C", document->Root(), b);
        new CLink(document.get(), "", "", a, c);
    }

    // Starts from an empty selection; passing true then adds each note to those before it, so an
    // empty vector leaves nothing selected.
    void Select(NodeVector const& notes) {
        document->Selection()->ClearSelection();
        notes.Apply([](Node* note) { NodeSelection(note).Select(true); });
    }

    FakeDocument* exports = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

// One note gives an enabled item and none a disabled one, both with the command's title. With two
// notes the item is disabled and its title is not touched, which the starting title "Before" makes
// visible.
TEST_F(ExportCommands, ExportOfTheSelectedNoteWantsExactlyOneAndKeepsTheTitleForMore) {
    struct Case {
        NodeVector selection;
        bool enabled;
        char const* title;
    };
    NodeVector two(a);
    two.push_back(b);
    // Inside the loop `c` is the case and hides the fixture's note of that name.
    for (Case const& c : {Case{NodeVector(), false, "Export Selected Note"},
                          Case{NodeVector(a), true, "Export Selected Note"}, Case{two, false, "Before"}}) {
        Select(c.selection);
        MenuItem item = MenuItem::Titled("Before");
        EXPECT_EQ(actions.actionFor(Selector::Named("exportNote:"))->validateMenuItem(item), c.enabled)
            << c.selection.size();
        EXPECT_EQ(item.title, c.title) << c.selection.size();
    }
}

TEST_F(ExportCommands, EachExportInstallsItsExporterFromItsNoteAndAsksForOptions) {
    struct Case {
        char const* selector;
        ExporterKind kind;
        Node* start;
    };
    // Only exportNote: takes its start from the selection. With B selected, the outline and text
    // exports still start at the root, and the HTML export is given a null start.
    Select(NodeVector(b));
    for (Case const& c : {Case{"exportNote:", ExporterKind::kSingleNote, b},
                          Case{"exportHTML:", ExporterKind::kHTML, nullptr},
                          Case{"exportOutline:", ExporterKind::kOutline, document->Root()},
                          Case{"exportDocumentRTF:", ExporterKind::kText, document->Root()}}) {
        Run(c.selector);
        // Stops the test here if the command made no exporter, since the lines below dereference
        // it.
        ASSERT_NE(exports->made, nullptr) << c.selector;
        EXPECT_EQ(exports->installed, exports->made) << c.selector;
        EXPECT_EQ(exports->made->kind, c.kind) << c.selector;
        EXPECT_EQ(exports->made->start, c.start) << c.selector;
        EXPECT_TRUE(exports->made->asked) << c.selector;
        // Ends this export so that canExport answers true for the next round. The exporter stays
        // installed, and one that is still running would hold back the next command.
        exports->made->stopped = true;
    }
}

TEST_F(ExportCommands, DocumentExportsWaitForARunningExportAndAreOffWhileTheInspectorIsKey) {
    char const* const selectors[] = {"exportHTML:", "exportOutline:", "exportDocumentRTF:"};
    for (char const* selector : selectors) EXPECT_TRUE(Enabled(selector)) << selector;
    Run("exportHTML:");
    for (char const* selector : selectors) EXPECT_FALSE(Enabled(selector)) << selector;
    // Stopping is enough to offer the exports again; nothing has to be uninstalled.
    exports->made->stopped = true;
    for (char const* selector : selectors) EXPECT_TRUE(Enabled(selector)) << selector;
    // No export is running at this point, so the key inspector alone turns the three commands off.
    exports->inspectorKey = true;
    for (char const* selector : selectors) EXPECT_FALSE(Enabled(selector)) << selector;
}

TEST_F(ExportCommands, AStartThatThrowsIsLoggedAndLeavesExportOffered) {
    exports->failing = true;
    test::LogCapture log;
    Run("exportHTML:");
    EXPECT_TRUE(log.Contains("Export failed"));
    // An exporter was made and never stopped, so canExport can answer true only because nothing
    // remains installed.
    EXPECT_EQ(exports->installed, nullptr);
    EXPECT_TRUE(Enabled("exportHTML:"));
}

TEST_F(ExportCommands, CoverPageClearsVisitsAndSelectsTheFirstNote) {
    // A is read twice, B and C once each. A later count of 1 for A therefore shows a reset to 0
    // followed by one visit; without the reset it would be 3.
    for (Node* note : {a, a, b, c}) WeftwanderFacade(note).Visited();
    Select(NodeVector(c));
    Run("coverPage:");
    for (Node* note : {b, c}) EXPECT_EQ(note->GetLong("Visits"), 0) << note->Name();
    // Selecting the first note counts as the new reading's first visit.
    EXPECT_EQ(a->GetLong("Visits"), 1);
    EXPECT_EQ(map->selectedNotes(), NodeVector(a));
    EXPECT_EQ(map->parent(), document->Root());
}

TEST_F(ExportCommands, NavigationFollowsTheDefaultLinkAndGoesBackAlongTheHistory) {
    // Forward from a note without links does nothing.
    Select(NodeVector(b));
    // The command is offered without looking for a link, so running it on B has to be harmless.
    EXPECT_TRUE(Enabled("navigateForward:"));
    Run("navigateForward:");
    EXPECT_EQ(map->selectedNotes(), NodeVector(b));
    Select(NodeVector(a));
    // A's only link leads to C, which makes it the one to follow.
    Run("navigateForward:");
    EXPECT_EQ(map->selectedNotes(), NodeVector(c));

    // Back with nothing selected is offered but does nothing. Selecting a note reads it.
    document->GetHistory()->Reset();
    // The reset drops what the selections above recorded, and the history becomes A, B with B the
    // latest.
    for (Node* note : {a, b}) document->GetHistory()->Remember(note);
    document->Selection()->ClearSelection();
    EXPECT_TRUE(Enabled("navigateBack:"));
    Run("navigateBack:");
    EXPECT_TRUE(map->selectedNotes().empty());
    // B is already the latest entry, and selecting it again puts no extra stop in the way: one
    // step back lands on A.
    Select(NodeVector(b));
    Run("navigateBack:");
    EXPECT_EQ(map->selectedNotes(), NodeVector(a));
    // At the start of the history there is nowhere to go.
    Run("navigateBack:");
    EXPECT_EQ(map->selectedNotes(), NodeVector(a));
}

}  // namespace
}  // namespace weft

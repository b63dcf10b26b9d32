/*
 * Drives the HTML preview controller against a view that records its loads and an exporter that
 * returns a one-line page. A test passes a selection to updateFor, the controller asks the factory
 * for an exporter, and the finished page arrives as a recorded load once the main loop has been
 * pumped. A gate can hold an export midway, which lets a test close the pane or delete the note at
 * that moment. Tests that make a pane end by calling willClose on it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/textpane/ExportGate.h"
#include "textpane/HTMLPreviewController.h"

namespace weft {
namespace {

class FakePreview : public HTMLPreviewView {
public:
    bool isFirstResponder() const override { return firstResponder; }
    bool isShowing() const override { return showing; }
    void loadHTML(std::string const& html, std::string const& base) override {
        loads.push_back({html, base});
    }

    struct Load {
        std::string html, base;
    };
    bool firstResponder = false;
    bool showing = true;
    std::vector<Load> loads;
};

// Pages are the note's name, read once the gate, if any, lets the export on.
class FakeExporter : public PageExporter {
public:
    explicit FakeExporter(test::ExportGate* gate) : gate_(gate) {}
    bool IsExportable(Node const*) const override { return true; }
    std::string ExportOne(Node* note, AbstractHTMLView*) override {
        // The gate comes before the name is read, so a note deleted while the gate is shut must
        // still be able to give its name afterwards.
        if (gate_ != nullptr) gate_->Pass();
        return "<p>" + note->Name() + "</p>";
    }
    std::string FileFor(Node const* note) const override { return "/tmp/site/" + note->Name() + ".html"; }
    std::vector<std::string> TemplateNames() const override { return {}; }

private:
    // Borrowed: the tests declare their gate before the pane, so the pane is destroyed first.
    test::ExportGate* gate_;
};

class HTMLPreviewTest : public test::DocumentTest {
protected:
    std::shared_ptr<HTMLPreviewController> Make(test::ExportGate* gate = nullptr) {
        return std::make_shared<HTMLPreviewController>(
            preview, [gate](Hypertext*) { return std::make_unique<FakeExporter>(gate); });
    }
    // Pumps the main loop for up to five seconds. Loads that have already arrived count too, since
    // the test is for at least count.
    bool LoadsBecome(std::size_t count) {
        return test::PumpMainLoopUntil([&] { return preview->loads.size() >= count; },
                                       std::chrono::seconds(5));
    }

    std::shared_ptr<FakePreview> preview = std::make_shared<FakePreview>();
};

TEST_F(HTMLPreviewTest, TheFirstSelectedNotesPageLoadsWithItsExportFileAsBase) {
    // Created in the reverse of the order in which they are selected, so the result shows that the
    // selection's order decides.
    Node* c = Node::Create("c", document->Root());
    Node* b = Node::Create("b", document->Root());
    Node* a = Node::Create("a", document->Root());
    auto pane = Make();
    NodeVector three;
    for (Node* note : {a, b, c}) three.push_back(note);
    pane->updateFor(three);
    ASSERT_TRUE(LoadsBecome(1));
    EXPECT_EQ(preview->loads[0].html, "<p>a</p>");
    EXPECT_EQ(preview->loads[0].base, "file:///tmp/site/a.html");

    pane->updateFor(NodeVector());
    // Checked without pumping: an empty selection must load the blank page inside updateFor
    // itself.
    ASSERT_EQ(preview->loads.size(), 2u);
    EXPECT_EQ(preview->loads[1].html, "");
    EXPECT_EQ(preview->loads[1].base, "");
    pane->willClose();
}

TEST_F(HTMLPreviewTest, NothingReloadsWhileThePaneHasTheFocusOrIsHidden) {
    auto pane = Make();
    // Focus and hiding are tried one at a time. An empty selection would otherwise load at once,
    // so the check below needs no wait.
    preview->firstResponder = true;
    pane->updateFor(NodeVector());
    preview->firstResponder = false;
    preview->showing = false;
    pane->updateFor(NodeVector());
    EXPECT_TRUE(preview->loads.empty());
    pane->willClose();
}

TEST_F(HTMLPreviewTest, ClosingDuringAnExportWaitsForItAndLoadsNothing) {
    Node* note = Node::Create("slow", document->Root());
    test::ExportGate gate;
    auto pane = Make(&gate);
    pane->updateFor(NodeVector(note));
    // willClose blocks this thread until the export is over, so another thread has to open the
    // gate.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.open = true;
    });
    pane->willClose();
    opener.join();
    EXPECT_FALSE(LoadsBecome(1));
}

// The export holds its note: deleting it meanwhile only takes it out of reach, and it is freed
// once the export is over.
TEST_F(HTMLPreviewTest, DeletingTheNoteWhileItsPageIsExportedLeavesTheExportWhole) {
    Node* note = Node::Create("doomed", document->Root());
    test::ExportGate gate;
    auto pane = Make(&gate);
    pane->updateFor(NodeVector(note));
    // Makes sure the export has begun, so that the deletion falls inside it and not before it.
    ASSERT_TRUE(gate.Reached());
    NodeDeleter(note).Delete();
    gate.open = true;
    ASSERT_TRUE(LoadsBecome(1));
    EXPECT_EQ(preview->loads[0].html, "<p>doomed</p>");
    EXPECT_EQ(document->Root()->ChildCount(), 0);
    pane->willClose();
}

TEST_F(HTMLPreviewTest, ThePreviewNeverNavigatesAndSendsClickedWebLinksToTheBrowser) {
    using N = HTMLPreviewController::Navigation;
    struct Case {
        bool ownLoad, clicked;
        char const* uri;
        N expected;
    };
    // The pane's own load passes, and a clicked http or https link goes to the browser. Another
    // scheme is refused even when clicked, and so is a web address that nobody clicked.
    Case const cases[] = {
        {true, false, "file:///tmp/site/a.html", N::kAllow},
        {false, true, "https://example.org/", N::kOpenInBrowser},
        {false, true, "http://example.org/", N::kOpenInBrowser},
        {false, true, "file:///etc/passwd", N::kRefuse},
        {false, true, "javascript:alert(1)", N::kRefuse},
        {false, false, "https://example.org/", N::kRefuse},
    };
    for (Case const& c : cases)
        EXPECT_EQ(HTMLPreviewController::decideNavigation(c.ownLoad, c.clicked, c.uri), c.expected) << c.uri;
    EXPECT_EQ(HTMLPreviewController::contextMenuItems({"Copy"}), (std::vector<std::string>{"Copy", "Print"}));
}

}  // namespace
}  // namespace weft

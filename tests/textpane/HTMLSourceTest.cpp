/*
 * Drives the HTML source pane against a view that collects coloured pieces and an exporter that
 * emits five of them. The pane either shows its veil, with a reason and perhaps a template menu,
 * or runs an export whose pieces are appended to the source view. Choosing a template on the veil
 * writes the note's attribute through the undo manager and starts the export. Exported pieces are
 * awaited by pumping the main loop, while the veil's state can be read at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "tests/controllers/editors/EditorsFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/textpane/ElementOfType.h"
#include "tests/textpane/ExportGate.h"
#include "textpane/HTMLViewController.h"

namespace weft {
namespace {

// Stands in for the source widget. Clearing drops the collected pieces, so the list holds what was
// appended since the last clear.
class FakeSource : public HTMLSourceView {
public:
    void clear() override { pieces.clear(); }
    void prepare() override { ++prepared; }
    void append(std::string const& text, PColor const& color) override { pieces.push_back({text, color}); }
    void focus() override {}

    struct Piece {
        std::string text;
        PColor color;
    };
    std::vector<Piece> pieces;
    int prepared = 0;
};

// A page of one piece per element type, the note's name standing for its text, read once the
// gate, if any, lets the export on.
class PieceExporter : public PageExporter {
public:
    PieceExporter(std::vector<std::string> templates, test::ExportGate* gate)
        : templates_(std::move(templates)), gate_(gate) {}
    bool IsExportable(Node const*) const override { return true; }
    std::string ExportOne(Node* note, AbstractHTMLView* pieces) override {
        if (gate_ != nullptr) gate_->Pass();
        if (pieces != nullptr) {
            // The element types run 4, 1, 3, 2, 0, so a colour picked by position and not by type
            // would fail the colour test.
            pieces->Add(test::ElementOfType(4), "<p>");
            pieces->Add(test::ElementOfType(1), note->Name());
            pieces->Add(test::ElementOfType(3), "included");
            pieces->Add(test::ElementOfType(2), "children");
            pieces->Add(test::ElementOfType(0), "</p>");
        }
        // The source travels through the pieces, so the returned page stays empty.
        return {};
    }
    std::string FileFor(Node const*) const override { return {}; }
    std::vector<std::string> TemplateNames() const override { return templates_; }

private:
    std::vector<std::string> templates_;
    test::ExportGate* gate_;
};

class HTMLSourceTest : public test::EditorsTest {
protected:
    HTMLSourceTest() {
        page = Node::Create("Page", document->Root());
        Node::Create("Tmpl", document->Root());
    }
    // The templates are captured by value and copied into each exporter, but the gate is only
    // borrowed and must outlive the export.
    std::shared_ptr<HTMLViewController> Make(std::vector<std::string> templates = {"Tmpl"},
                                             test::ExportGate* gate = nullptr) {
        return HTMLViewController::Make(
            source, [templates, gate](Hypertext*) { return std::make_unique<PieceExporter>(templates, gate); },
            undo);
    }
    // Counts pieces, not exports: one complete export gives five.
    bool Shown(std::size_t count) {
        return test::PumpMainLoopUntil([&] { return source->pieces.size() >= count; },
                                       std::chrono::seconds(5));
    }

    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    Node* page = nullptr;
};

TEST_F(HTMLSourceTest, WithoutOneNoteTheVeilSaysWhyWithoutAPopup) {
    auto pane = Make();
    Node* other = Node::Create("Other", document->Root());
    NodeVector two(page);
    two.push_back(other);
    pane->updateFor(two);
    EXPECT_TRUE(pane->helpView().isShown());
    EXPECT_EQ(pane->helpView().message(), "2 selected notes");
    EXPECT_FALSE(pane->helpView().templateButtonShown());
    pane->updateFor(NodeVector());
    EXPECT_EQ(pane->helpView().message(), "HTML: No selected note");
}

TEST_F(HTMLSourceTest, ChoosingATemplateIsOneUndoAndShowsTheColouredSourceAtOnce) {
    auto pane = Make();
    pane->updateFor(NodeVector(page));
    HTMLViewShader& veil = pane->helpView();
    // The page has no template yet but the document offers one, so the veil asks. The menu holds
    // the prompt, then none, then the exporter's template names.
    EXPECT_EQ(veil.message(), "This note has no HTML Export Template. Would you like to select one?");
    EXPECT_TRUE(veil.templateButtonShown());
    EXPECT_EQ(veil.templateItems(), (std::vector<std::string>{"Choose export template…", "none", "Tmpl"}));

    // No updateFor follows: the choice alone must write the attribute, lift the veil and start the
    // export.
    veil.changeTemplate("Tmpl");
    EXPECT_EQ(NodeFacade(page).GetString("HTMLExportTemplate"), "Tmpl");
    EXPECT_EQ(undo->UndoActionName(), "Change Template");
    EXPECT_FALSE(veil.isShown());
    ASSERT_TRUE(Shown(5));
    // In the order the exporter adds them, these are the colours for types 4, 1, 3, 2 and 0.
    std::vector<std::pair<std::string, PColor>> const expected = {
        {"<p>", PColor(0x6000, 0x6000, 0x6000)},
        {"Page", PColor(0, 0, 0xCCCC)},
        {"included", PColor(0x3000, 0x6000, 0x9000)},
        {"children", PColor(0x8000, 0, 0)},
        {"</p>", PColor(0, 0, 0)}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(source->pieces[i].text, expected[i].first);
        EXPECT_EQ(source->pieces[i].color, expected[i].second) << expected[i].first;
    }

    undo->Undo();
    EXPECT_EQ(NodeFacade(page).GetString("HTMLExportTemplate"), "");
}

// The export holds its note: deleting it meanwhile only takes it out of reach.
TEST_F(HTMLSourceTest, DeletingTheNoteWhileItsSourceIsExportedLeavesTheExportWhole) {
    test::ExportGate gate;
    auto pane = Make({"Tmpl"}, &gate);
    // Starts the export directly, though the page has no template set, so the veil's menu plays no
    // part.
    pane->getHTMLFor(page);
    ASSERT_TRUE(gate.Reached());
    NodeDeleter(page).Delete();
    gate.open = true;
    ASSERT_TRUE(Shown(5));
    // Piece 1 is the note's name, which the exporter reads after the gate and therefore after the
    // deletion.
    EXPECT_EQ(source->pieces[1].text, "Page");
}

TEST_F(HTMLSourceTest, NoneEmptiesTheTemplateAndTheVeilStays) {
    auto pane = Make({});
    pane->updateFor(NodeVector(page));
    EXPECT_EQ(pane->helpView().message(), "This document has no HTML Export Templates.");
    // The menu word is not stored: none is written as an empty attribute, so the page still lacks
    // a template and nothing is exported.
    pane->helpView().changeTemplate("none");
    EXPECT_EQ(NodeFacade(page).GetString("HTMLExportTemplate"), "");
    EXPECT_TRUE(pane->helpView().isShown());
    EXPECT_TRUE(source->pieces.empty());
}

TEST_F(HTMLSourceTest, ANarrowVeilShowsNoMessage) {
    struct Case {
        double width, size;
    };
    // The widths sit on both sides of the first two steps: 119 gives 0, which means no message,
    // while 120 and 219 give 12 and 220 gives 15.
    for (Case c : {Case{119, 0}, Case{120, 12}, Case{219, 12}, Case{220, 15}, Case{320, 18}})
        EXPECT_EQ(HTMLViewShader::MessageFontSize(c.width), c.size) << c.width;
}

}  // namespace
}  // namespace weft

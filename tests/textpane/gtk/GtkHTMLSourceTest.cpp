/*
 * Shows a note's HTML source in a window, with a stub exporter in place of the real one. The
 * source widget asks the factory for an exporter, the exporter hands its pieces to the view, and
 * the pieces end up joined in the text buffer. Until a template is chosen a veil covers the
 * source.
 */
#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/UndoManager.h"
#include "tests/controllers/editors/EditorsFixture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/textpane/ElementOfType.h"
#include "textpane/gtk/GtkHTMLSource.h"

namespace weft {
namespace {

// Delivers its output through the pieces and returns an empty string, so text in the buffer can
// only have come from the pieces.
class TwoPieces : public PageExporter {
public:
    bool IsExportable(Node const*) const override { return true; }
    std::string ExportOne(Node*, AbstractHTMLView* pieces) override {
        pieces->Add(test::ElementOfType(4), "<b>");
        pieces->Add(test::ElementOfType(1), "text");
        return {};
    }
    std::string FileFor(Node const*) const override { return {}; }
    std::vector<std::string> TemplateNames() const override { return {"Tmpl"}; }
};

class GtkHTMLSourceTest : public test::DisplayTest<test::EditorsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        // The factory ignores the document it is given and makes a new exporter for each call.
        source = Gtk::make_managed<GtkHTMLSource>([](Hypertext*) { return std::make_unique<TwoPieces>(); },
                                                  platform::UndoManager::Make());
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(400, 300);
        window->set_child(*source);
        window->present();
    }
    void TearDown() override {
        if (window) window->destroy();
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    }
    GtkHTMLSource* source = nullptr;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(GtkHTMLSourceTest, ChoosingATemplateInThePopupShowsTheSourceAndLiftsTheVeil) {
    Node* note = Node::Create("N", container);
    source->updateFor(NodeVector(note));
    // With no template chosen yet, the popup is offered together with the veil.
    EXPECT_TRUE(source->veil().get_visible());
    EXPECT_TRUE(source->templateButton().get_visible());

    // The template's node appears after the first update, so it has to be found at the moment of
    // choosing.
    Node::Create("Tmpl", document->Root());
    source->templateButton().set_selected(2);
    EXPECT_FALSE(source->veil().get_visible());
    auto buffer = source->htmlView().get_buffer();
    // The veil lifts at once, but the text may follow in a later turn of the main loop.
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return buffer->get_text() == "<b>text"; }, std::chrono::seconds(5)));
    EXPECT_FALSE(source->htmlView().get_editable());
}

}  // namespace
}  // namespace weft

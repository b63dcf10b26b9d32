// The text area in a window of the virtual display, its tabs over a recording map, for tests of
// the panes' widgets.
#pragma once

#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeText.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/gtk/GtkTextPane.h"

namespace weft::test {

class PaneWindowTest : public DisplayTest<EditorsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        std::tie(notebook, tabs) = GtkTextTabs::Make(map, undo);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(500, 400);
        window->set_child(*notebook);
        window->present();
        ASSERT_TRUE(Eventually([this] { return notebook->get_width() > 0; }));
    }
    void TearDown() override {
        if (tabs) tabs->willClose();
        PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
        tabs.reset();
        if (window) window->destroy();
        notebook.reset();
    }
    static bool Eventually(std::function<bool()> const& done) {
        return PumpMainLoopUntil(done, std::chrono::seconds(5));
    }
    // A new note of the container with the text, and the tab stops when given, shown in the pane.
    Node* Shown(std::string const& text, std::string const& tabStops = {}) {
        Node* note = Node::Create("N", container);
        container->AddYoungestSon(note);
        NodeText(note).SetText(text);
        if (!tabStops.empty()) NodeFacade(note).Set("Tabs", tabStops);
        map->selected = NodeVector(note);
        tabs->updateFor(map->selected);
        return note;
    }

    std::shared_ptr<RecordingPaneMap> map = std::make_shared<RecordingPaneMap>();
    std::shared_ptr<GtkTextTabs> notebook;
    std::unique_ptr<KlxTextTabs> tabs;
    std::unique_ptr<Gtk::Window> window;
};

}  // namespace weft::test

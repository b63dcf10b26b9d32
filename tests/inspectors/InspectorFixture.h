#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/document/Veska.h"
#include "inspectors/InspectorController.h"
#include "inspectors/InspectorWindow.h"
#include "model/collections/NodeVector.h"
#include "model/collections/SelectionPolicy.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "tests/formats/keyring/FakeKeyring.h"

namespace weft::test {

// A window that only remembers what the inspector asked of it.
class FakeInspectorWindow : public InspectorWindow {
public:
    bool isOnScreen() const override { return onScreen; }
    void orderFront() override { onScreen = true; }
    void orderOut() override { onScreen = false; }
    void endEditing() override {
        ++endedEdits;
        if (onEndEditing) onEndEditing();
    }
    void refresh() override { ++refreshes; }

    bool onScreen = false;
    int endedEdits = 0;
    int refreshes = 0;
    std::function<void()> onEndEditing;
};

// A document of the XML kind with three notes A, B and C under its root, an undo history, and
// an inspector of its own bound to it through a fake window.
class InspectorTest : public ::testing::Test {
protected:
    InspectorTest() {
        previous_ = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
        for (char const* name : {"A", "B", "C"}) {
            Node* note = Node::Create(name, document->Root());
            document->Root()->AddYoungestSon(note);
            notes.push_back(note);
        }
        inspector->setWindow(&window);
        inspector->setUndoManager(undo);
    }
    ~InspectorTest() override {
        inspector->setWindow(nullptr);
        document.reset();
        DocumentServices::Install(previous_);
    }

    void Select(std::vector<Node*> const& chosen) {
        document->Selection()->SetSelection(NodeVector(chosen), false);
    }
    std::string Value(Node* note, std::string const& name) const { return NodeFacade(note).GetString(name); }
    // Binds the document and shows the inspector on the keyword's pane.
    void Open(std::string const& keyword) { inspector->inspect(keyword, document.get()); }

    std::unique_ptr<Veska> document;
    std::vector<Node*> notes;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    std::shared_ptr<InspectorController> inspector = std::make_shared<InspectorController>();
    FakeInspectorWindow window;

private:
    std::shared_ptr<DocumentServices const> previous_;
};

}  // namespace weft::test

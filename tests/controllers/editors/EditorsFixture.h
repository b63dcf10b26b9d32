#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controllers/editors/EditorPopover.h"
#include "formats/document/Veska.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "platform/UndoManager.h"
#include "tests/formats/keyring/FakeKeyring.h"

namespace weft::test {

// A pop-over that only remembers whether it is up and how often it was refreshed.
class FakePopover : public EditorPopover {
public:
    bool isShown() const override { return shown; }
    void show() override {
        shown = true;
        ++shows;
    }
    void refresh() override { ++refreshes; }

    bool shown = false;
    int shows = 0;
    int refreshes = 0;
};

// A document of the XML kind, with its built-in attributes and settings, holding one
// container, and a window's undo history.
class EditorsTest : public ::testing::Test {
protected:
    EditorsTest() {
        previous_ = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
        container = Node::Create("container", document->Root());
        document->Root()->AddYoungestSon(container);
    }
    ~EditorsTest() override {
        document.reset();
        DocumentServices::Install(previous_);
    }

    std::unique_ptr<Veska> document;
    Node* container = nullptr;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    FakePopover popover;

private:
    std::shared_ptr<DocumentServices const> previous_;
};

}  // namespace weft::test

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "formats/document/Veska.h"
#include "formats/settings/Prefs.h"
#include "inspectors/info/GetInfoPanels.h"
#include "inspectors/info/InfoController.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "platform/UndoManager.h"
#include "tests/formats/keyring/FakeKeyring.h"

namespace weft::test {

// A document of the XML kind with a note "A" under its root, and a Get Info controller made
// for it as a pop-over would be.
class InfoTest : public ::testing::Test {
protected:
    InfoTest() {
        previous_ = DocumentServices::Installed();
        UseServices(std::make_shared<DocumentServices>());
    }
    ~InfoTest() override {
        info.reset();
        document.reset();
        DocumentServices::Install(previous_);
    }

    // A new document made with the services.
    void UseServices(std::shared_ptr<DocumentServices const> services) {
        info.reset();
        document.reset();
        DocumentServices::Install(std::move(services));
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
        note = Add("A", document->Root());
    }

    Node* Add(char const* name, Node* parent) {
        Node* made = Node::Create(name, parent);
        parent->AddYoungestSon(made);
        return made;
    }

    // A new controller for the note, shown.
    InfoController& Open(Node* subject) {
        info = std::make_unique<InfoController>(undo);
        info->forNote(subject);
        info->shown();
        return *info;
    }

    std::unique_ptr<Veska> document;
    Node* note = nullptr;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    std::unique_ptr<InfoController> info;

private:
    std::shared_ptr<DocumentServices const> previous_;
};

}  // namespace weft::test

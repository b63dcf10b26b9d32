/*
 * Sets up and takes down what the reader tests share: the installed document services, a document
 * whose errors are recorded, and one note named "Import" under its root. Tests import into target
 * and then inspect the tree through Names and Child, or the messages through errors.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/document/Veska.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft::test {

// A document of the XML kind, with every built-in attribute, and a note to import into.
class ImportTest : public ::testing::Test {
protected:
    ImportTest() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
        document->SetErrorList(errors);
        target = Node::Create("Import", document->Root(), nullptr, 0, 0);
    }
    // The document goes before the services are taken away. Left to its own destructor, it would
    // outlive them, because members are destroyed after this body.
    ~ImportTest() override {
        document.reset();
        DocumentServices::Install(nullptr);
    }

    static std::vector<std::string> Names(Node const* parent) {
        std::vector<std::string> names;
        for (Node* child = parent->Son(); child != nullptr; child = child->Brother())
            names.push_back(child->Name());
        return names;
    }
    // Gives null when the parent has no child at that index, counted from 0.
    static Node* Child(Node const* parent, std::size_t index) {
        Node* child = parent->Son();
        while (child != nullptr && index-- > 0) child = child->Brother();
        return child;
    }

    std::shared_ptr<RecordingErrors> errors = std::make_shared<RecordingErrors>();
    std::unique_ptr<Veska> document;
    Node* target = nullptr;
};

}  // namespace weft::test

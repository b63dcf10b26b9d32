/*
 * Gives export tests a document and a short way to add notes to it. Fresh document services are
 * installed for each test and the earlier ones put back afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/settings/Prefs.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft::test {

// A document with the built-in attributes and its own settings, for exporting its notes.
class ExportNotes : public ::testing::Test {
protected:
    ExportNotes() {
        previous_ = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
        document->SetChangeablePreferences(std::make_shared<Prefs>(document.get(), nullptr));
    }
    ~ExportNotes() override {
        // The document goes first, while the services it was built with are still installed.
        document.reset();
        DocumentServices::Install(previous_);
    }

    Node* Make(std::string const& name, Node* parent = nullptr) {
        Node* father = parent != nullptr ? parent : document->Root();
        Node* note = Node::Create(name, father);
        // Added as the last child, so siblings keep the order in which a test makes them.
        father->AddYoungestSon(note);
        return note;
    }

    std::unique_ptr<Hypertext> document;

private:
    std::shared_ptr<DocumentServices const> previous_;
};

}  // namespace weft::test

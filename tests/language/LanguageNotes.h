/*
 * Gives a test its own document and match list, with default services installed while it runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/expressions/MatchList.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft::test {

// A document with the built-in attributes, for evaluating expression nodes on its notes.
class LanguageNotes : public ::testing::Test {
protected:
    LanguageNotes() {
        // The services are shared by the whole program, so the earlier ones are kept and put back
        // at the end.
        previous_ = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
    }
    ~LanguageNotes() override {
        // The document goes first, while the services it was made under are still installed.
        document.reset();
        DocumentServices::Install(previous_);
    }

    Node* Make(std::string const& name, Node* parent = nullptr) {
        return Node::Create(name, parent != nullptr ? parent : document->Root());
    }

    std::unique_ptr<Hypertext> document;
    MatchList matches;

private:
    std::shared_ptr<DocumentServices const> previous_;
};

}  // namespace weft::test

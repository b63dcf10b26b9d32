#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "language/Language.h"
#include "model/errors/KlxErrorList.h"
#include "model/nodes/Adornment.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft::test {

// Counts how often the list told of a change.
class CountingController : public ErrorListController {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// A note that is an agent, as far as the error checks can tell.
class TestAgent : public Node {
public:
    // Placed last among the parent's children.
    static Node* Create(std::string const& name, Node* parent) {
        return Join(new TestAgent(parent->GetHypertext()), name, parent, parent->YoungestSon(), 0, 0, true);
    }
    bool IsAgent() const override { return true; }

private:
    explicit TestAgent(Hypertext* document) : Node(document) {}
};

// A document with the built-in attributes and the action language, without a document
// object, so its error list changes at once.
class ErrorsTest : public ::testing::Test {
protected:
    ErrorsTest() {
        previous_ = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        InstallLanguage();
        document = std::make_unique<Hypertext>();
        document->SetErrorList(errors);
    }
    ~ErrorsTest() override {
        document.reset();
        DocumentServices::Install(previous_);
    }

    // A note placed last among its parent's children, so document order is the order of making.
    Node* Make(std::string const& name, Node* parent = nullptr) {
        if (parent == nullptr) parent = document->Root();
        return Node::Create(name, parent, parent->YoungestSon());
    }
    Node* MakeAgent(std::string const& name) { return TestAgent::Create(name, document->Root()); }
    Node* MakeAdornment(std::string const& name) {
        Node* adornment = Adornment::Create(document->Root(), document->Root()->YoungestSon(), 0, 0, true);
        adornment->SetName(name);
        return adornment;
    }

    CountingController controller;
    std::shared_ptr<KlxErrorList> errors = std::make_shared<KlxErrorList>(&controller);
    std::unique_ptr<Hypertext> document;

private:
    std::shared_ptr<DocumentServices const> previous_;
};

}  // namespace weft::test

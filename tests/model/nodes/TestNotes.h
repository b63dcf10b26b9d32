#pragma once

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft::test {

// A map adornment for tests: a plain note that answers as one, put last among the children.
class TestAdornment : public Node {
public:
    static TestAdornment* Create(Node* parent) {
        auto* adornment = new TestAdornment(parent->GetHypertext());
        parent->AddYoungestSon(adornment);
        // As a real one entering the document tells it.
        parent->GetHypertext()->NoteAdornment();
        return adornment;
    }
    bool IsAdornment() const override { return true; }

private:
    explicit TestAdornment(Hypertext* document) : Node(document) {}
};

// An alias for tests: a plain note in the document that stands for its original, placed
// after elder (first without one). It keeps no name of its own.
class TestAlias : public Node {
public:
    static TestAlias* Create(Node* original, Node* parent, Node* elder = nullptr) {
        auto* alias = new TestAlias(original);
        if (elder != nullptr)
            elder->AddBrother(alias);
        else
            parent->AddFirstSon(alias);
        alias->GetHypertext()->AddNode(alias);
        original->AddAlias(alias);
        return alias;
    }
    ~TestAlias() override {
        if (!GetHypertext()->IsClosing()) original_->RemoveAlias(this);
    }
    bool IsAlias() const override { return true; }
    std::string Name() const override { return original_->Name(); }
    Node* GetOriginal() override { return original_; }
    Node const* GetOriginal() const override { return original_; }

private:
    explicit TestAlias(Node* original) : Node(original->GetHypertext()), original_(original) {}
    Node* original_;
};

}  // namespace weft::test

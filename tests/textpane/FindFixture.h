#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "tests/model/nodes/NodesFixture.h"
#include "textpane/KlxLocatable.h"

namespace weft::test {

// A view showing one container, whose children it can locate; it records what it was asked.
class FakeLocatable : public KlxLocatable {
public:
    Node* parent() const override { return container; }
    // Only direct children can be located, not deeper descendants.
    bool canLocate(Node const* note) override { return note->Father() == container; }
    void locate(Node* note) override { located.push_back(note); }
    void setFindString(std::string text) override { findString = std::move(text); }
    void focusOnParentOf(Node* note) override {
        focused.push_back(note);
        // Moves the view as a real change of focus would, so canLocate accepts this note and its
        // siblings from now on.
        container = note->Father();
    }
    void openTextWindow(Node* note) override { textWindows.push_back(note); }
    std::vector<std::string> recentSearches() const override { return searches; }
    void setRecentSearches(std::vector<std::string> texts) override { searches = std::move(texts); }

    Node* container = nullptr;
    std::vector<Node*> located;
    std::vector<Node*> focused;
    std::vector<Node*> textWindows;
    std::string findString;
    std::vector<std::string> searches;
};

// A document whose root holds the view's container "Shown" and a sibling "Elsewhere".
class FindTest : public DocumentTest {
protected:
    FindTest() {
        shown = Node::Create("Shown", document->Root());
        elsewhere = Node::Create("Elsewhere", document->Root());
        view->container = shown;
    }

    // An empty text leaves the note's text untouched. Each new note goes before its existing
    // siblings.
    Node* Make(std::string const& name, Node* container, std::string const& text = {}) {
        Node* note = Node::Create(name, container);
        if (!text.empty()) NodeText(note).SetText(text);
        return note;
    }

    // Member initialisers run before the constructor's body, so the view exists when its container
    // is set there.
    std::shared_ptr<FakeLocatable> view = std::make_shared<FakeLocatable>();
    Node* shown = nullptr;
    Node* elsewhere = nullptr;
};

}  // namespace weft::test

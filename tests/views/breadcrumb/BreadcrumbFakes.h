#pragma once

#include <string>
#include <vector>

#include "model/nodes/Node.h"
#include "views/breadcrumb/BreadcrumbView.h"

namespace weft::test {

// A view that shows one container and records what the bar asks of it.
class FakeBreadcrumbHost : public BreadcrumbHost {
public:
    Node* Parent() const override { return shown; }
    void SetParentSafely(Node* container) override {
        calls.push_back("show " + Name(container));
        shown = container;
    }
    void ScrollTo(Node* note) override { calls.push_back("scroll " + Name(note)); }
    void Select(Node* note, bool extend) override {
        calls.push_back("select " + Name(note) + (extend ? " extending" : ""));
    }
    static std::string Name(Node const* note) { return note != nullptr ? note->Name() : "none"; }

    Node* shown = nullptr;
    std::vector<std::string> calls;
};

}  // namespace weft::test

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/document/Veska.h"
#include "language/Language.h"
#include "model/document/DocumentServices.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"

namespace weft::test {

// A document with every built-in attribute and the action language, for drawing its notes.
class DrawingNotes : public ::testing::Test {
protected:
    DrawingNotes() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        InstallLanguage();
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
    }
    ~DrawingNotes() override {
        document.reset();
        Action::Install(nullptr);
        DocumentServices::Install(nullptr);
    }

    // A new last child of the parent, or of the root.
    Node* Make(std::string const& name, Node* parent = nullptr) {
        if (parent == nullptr) parent = document->Root();
        return Node::Create(name, parent, parent->YoungestSon(), 0, 0);
    }
    // A note with children whose Width gives each value.
    Node* WithChildren(std::string const& name, std::initializer_list<double> widths) {
        Node* parent = Make(name);
        int i = 0;
        for (double width : widths) Make(name + std::to_string(++i), parent)->SetDouble("Width", width);
        return parent;
    }

    // Opaque enough and dark: a chart's own colour rather than its background.
    static bool Dark(OffscreenCanvas::Pixel p) { return p.alpha > 200 && p.red < 100 && p.green < 100; }
    // The half-transparent white background of a plot and nothing on it.
    static bool Background(OffscreenCanvas::Pixel p) { return p.alpha > 100 && p.alpha < 160 && p.red > 100; }

    std::unique_ptr<Veska> document;
};

}  // namespace weft::test

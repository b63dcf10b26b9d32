// The untrusted three-note document the language and template fuzz targets evaluate on: no
// command a text names is ever run from it.
#pragma once

#include <memory>

#include "language/Language.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft::fuzz {

struct SmallDocument {
    SmallDocument() {
        InstallLanguage();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        hypertext = std::make_unique<Hypertext>();
        hypertext->SetTrusted(false);
        Node* parent = Node::Create("Arch", hypertext->Root());
        note = Node::Create("Keystone", parent);
        Node::Create("Voussoir", parent);
        note->SetBoolean("Checked", true);
        note->SetDouble("Width", 3);
    }
    std::unique_ptr<Hypertext> hypertext;
    Node* note = nullptr;
};

}  // namespace weft::fuzz

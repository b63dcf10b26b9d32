#pragma once

#include <string>

#include "language/Language.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/Props.h"
#include "model/expressions/Action.h"
#include "tests/language/LanguageNotes.h"

namespace weft::test {

// A document with the language installed, for running action texts on its notes.
class StatementNotes : public LanguageNotes {
protected:
    StatementNotes() { InstallLanguage(); }
    ~StatementNotes() override { Action::Install(nullptr); }

    void Define(std::string const& name, AttributeType::Type type) {
        document->AttributeStorage()->CreateBasicAttribute(name, "General", true, type);
    }
    // Makes the note the last child of the parent (the root by default).
    Node* Append(std::string const& name, Node* parent = nullptr) {
        Node* container = parent != nullptr ? parent : document->Root();
        Node* last = container->Son();
        while (last != nullptr && last->Brother() != nullptr) last = last->Brother();
        return Node::Create(name, container, last);
    }
};

}  // namespace weft::test

#pragma once

#include <string>

#include "model/nodes/AbstractSpec.h"

namespace weft {

// The behaviour and appearance settings of an ordinary note or separator. The colour
// "normal" stands for the document's default colour and the key attributes "*default" for
// the inherited ones; neither is written onto a note as such.
class NodeSpec : public AbstractSpec {
public:
    NodeSpec() = default;
    explicit NodeSpec(Node* source);
    // The document's defaults.
    explicit NodeSpec(Hypertext* document);

    virtual void Set(Node* target) const;

    std::string name;
    std::string onAdd;
    std::string displayExpression;
    std::string rule;
    std::string color = "normal";
    std::string keyAttributes = "*default";
    bool separator = false;
    bool isTemplate = false;
    Node* note = nullptr;
};

}  // namespace weft

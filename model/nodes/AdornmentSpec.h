#pragma once

#include <string>

#include "model/nodes/AbstractSpec.h"

namespace weft {

// The settings of a map adornment. A name alignment of 0 means the adornment has none of its
// own; 1 is centred, -1 right, -2 left.
class AdornmentSpec : public AbstractSpec {
public:
    AdornmentSpec() { sortTransform = sortAlsoTransform = "normal"; }
    explicit AdornmentSpec(Node* source);

    virtual void Set(Node* target) const;
    virtual bool UsesDefaultValue(Node const* adornment, std::string const& name) const;
    virtual std::string AlignmentString() const;

    Node* note = nullptr;
    std::string color = "normal";
    std::string name;
    std::string nameColor = "automatic";
    std::string onAdd;
    std::string rule;
    int nameAlignment = 0;
    bool lock = false;
    bool sticky = false;
    std::string agentQuery;
    long agentPriority = 1;
    bool agentCaseSensitive = true;
};

}  // namespace weft

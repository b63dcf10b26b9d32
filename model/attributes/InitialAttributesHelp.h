#pragma once

#include "model/attributes/InitialAttributesForVeska.h"
#include "model/document/HypertextConstructionHelp.h"

namespace weft {

// The construction help of a real document: the built-in attributes, then the named colours
// and link types from the configuration files. The program's document services make it.
class InitialAttributesHelp : public HypertextConstructionHelp {
public:
    explicit InitialAttributesHelp(Hypertext* document) : builder_(document) {}

    void InitializeProperties(Props& props) override { builder_.Build(&props); }

private:
    InitialAttributesForVeska builder_;
};

}  // namespace weft

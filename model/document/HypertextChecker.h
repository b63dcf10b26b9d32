#pragma once

#include <cstdint>
#include <string>

#include "model/document/HypertextFacade.h"

namespace weft {

// Repairs a document just read: the attributes that must never be inherited are marked so,
// and no two notes keep the same identity number.
class HypertextChecker : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    virtual void Check();
    // Gives the note a fresh identity; answers its new number.
    virtual std::uint32_t FixID(Node* note);
    virtual void CantInherit(std::string const& name);
};

}  // namespace weft

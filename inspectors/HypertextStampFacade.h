#pragma once

#include "model/document/HypertextFacade.h"

namespace weft {

class StampList;

// Reaches a document's stamps for one operation.
class HypertextStampFacade : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    // None without a valid document.
    StampList* GetStamps() const;
};

}  // namespace weft

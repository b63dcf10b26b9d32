/*
 * Hands out the stamp list as a bare pointer, without sharing in its ownership.
 */
#include "inspectors/HypertextStampFacade.h"

#include "model/agents/StampList.h"
#include "model/document/Hypertext.h"

namespace weft {

StampList* HypertextStampFacade::GetStamps() const {
    if (!Valid()) return nullptr;
    return GetHypertext()->GetStamps().get();
}

}  // namespace weft

/*
 * Pairs each Save with one Restore, Reset included, and does nothing at all for a null context.
 */
#include "foundation/graphics/StDrawingState.h"

#include "foundation/graphics/DC.h"

namespace weft {

StDrawingState::StDrawingState(DC* dc) : dc_(dc) {
    if (dc_) dc_->Save();
}

StDrawingState::~StDrawingState() {
    if (dc_) dc_->Restore();
}

void StDrawingState::Reset() {
    if (!dc_) return;
    dc_->Restore();
    dc_->Save();
}

}  // namespace weft

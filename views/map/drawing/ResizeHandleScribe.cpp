/*
 * Draws a handle as a box 2 units inside the given rectangle, flat white when inactive and
 * otherwise a gradient from white to gray.
 */
#include "views/map/drawing/ResizeHandleScribe.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

void ResizeHandleScribe::DrawResizeHandle(int handle, SRect const& rect, bool active) {
    SRect r = rect;
    r.Inset(2, 2);
    StDrawingState state(dc_);
    if (!active) {
        r.Fill(dc_, PColor::White());
        PColor::Gray(4).Stroke(dc_);
        r.Frame(dc_);
        return;
    }
    // The null test comes first, so without a record Look is not reached either and the frame
    // stays gray.
    bool const tracked = record_ != nullptr && record_->Tracking() == handle;
    Gradient(PColor::White(), PColor::Gray(4), r, r.MidTop(), r.MidBottom()).Draw(dc_);
    (tracked ? record_->Look().TrackingColor() : PColor::Gray(8)).Stroke(dc_);
    r.Frame(dc_);
}

}  // namespace weft

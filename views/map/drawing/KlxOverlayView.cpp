/*
 * Passes the overlay's drawing on to its coordinator and offers two checks on the overlay itself,
 * a visible diagonal and a list of stacking messages.
 */
#include "views/map/drawing/KlxOverlayView.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

void KlxOverlayView::drawRect(DC& dc) {
    // The lock keeps the coordinator alive for the length of the call; once it is gone, nothing is
    // drawn.
    if (std::shared_ptr<Painter> coordinator = coordinator_.lock()) coordinator->drawRubberBand(dc, *this);
}

void KlxOverlayView::debug(DC& dc, SRect const& bounds) const {
    cairo_t* cg = dc.GetCG();
    if (cg == nullptr) return;
    StDrawingState state(&dc);
    PColor::GuideColor().Stroke(&dc, 0.2);
    cairo_move_to(cg, bounds.Left(), bounds.Top());
    cairo_line_to(cg, bounds.Right(), bounds.Bottom());
    dc.StrokePath();
}

std::vector<std::string> KlxOverlayView::validate(std::vector<std::string> const& frontToBack,
                                                  int overlayIndex) {
    std::vector<std::string> messages;
    if (overlayIndex < 0) {
        messages.push_back("overlay is missing.");
        return messages;
    }
    // One message for each sibling in front: index 2 gives two, index 0 none. The size test guards
    // against an index past the list.
    for (int i = 0; i < overlayIndex && i < static_cast<int>(frontToBack.size()); ++i)
        messages.push_back("overlay is beneath " + frontToBack[static_cast<std::size_t>(i)]);
    return messages;
}

}  // namespace weft

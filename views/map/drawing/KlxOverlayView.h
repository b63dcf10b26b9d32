#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;

// The transparent layer over a map in which the window's coordinator draws the rubber band of
// a link being dragged. It takes no clicks: they reach the view below. The GTK shell holds it.
class KlxOverlayView {
public:
    // Whoever draws into the overlay: the window's coordinator.
    class Painter {
    public:
        virtual ~Painter() = default;
        virtual void drawRubberBand(DC& dc, KlxOverlayView& overlay) = 0;
    };

    void setCoordinator(std::weak_ptr<Painter> coordinator) { coordinator_ = std::move(coordinator); }
    void drawRect(DC& dc);
    // A faint diagonal over the bounds, in the guide colour.
    void debug(DC& dc, SRect const& bounds) const;
    // The messages for an overlay that is not the frontmost of its siblings, given their names
    // from the frontmost back and where the overlay stands among them (none when missing).
    static std::vector<std::string> validate(std::vector<std::string> const& frontToBack, int overlayIndex);

private:
    std::weak_ptr<Painter> coordinator_;
};

}  // namespace weft

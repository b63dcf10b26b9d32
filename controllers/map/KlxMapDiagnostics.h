#pragma once

#include <memory>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "views/map/MapParts.h"

namespace weft {

class DC;
class KlxMap;

// Draws over a map a grid of small labelled crosses at whole map coordinates around the
// origin, to show how map coordinates fall on the view; and, on request, the bounding box of
// the laid-out notes and the view's bounds. Main thread only.
class KlxMapDiagnostics : public MapDiagnostics {
public:
    void initFor(std::weak_ptr<KlxMap> map) { mapView_ = std::move(map); }

    // Only in a map view.
    void draw(DC& dc) override;
    // The 8 by 8 square centred on the map point's place in the view.
    SRect locate(SPoint const& mapPoint) const;
    void tic(SPoint const& mapPoint);
    void label(SPoint const& mapPoint, SRect const& square);
    void origin(SPoint const& mapPoint);
    // These two take their context: no drawing pass of the view calls them.
    void drawBoundingBox(DC& dc);
    void drawMapBounds(DC& dc);

private:
    // Both diagonals, and the oval inscribed in the rectangle inset by a quarter each way.
    void crossAndOval(SRect const& rect);

    std::weak_ptr<KlxMap> mapView_;
    DC* dc_ = nullptr;
};

}  // namespace weft

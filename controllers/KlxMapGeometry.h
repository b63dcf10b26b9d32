#pragma once

#include <memory>

#include "controllers/KlxMapHelper.h"
#include "controllers/KlxMapLocator.h"
#include "views/map/MapParts.h"

namespace weft {

// Converts between the view's coordinates and the map's, and finds the notes under a point.
// The offset, the view position of the map's origin, is the view's.
class KlxMapGeometry : public KlxMapHelper, public MapGeometry {
public:
    SPoint offset() const;
    void setOffset(SPoint const& offset) const;

    SPoint mapPointFor(SPoint const& viewPoint) const override;
    SPoint screenPointFor(SPoint const& mapPoint) const override;
    // True when the point lies outside the visible part of the view.
    bool notInView(SPoint const& viewPoint) const;
    std::unique_ptr<KlxMapLocator> createLocator() const;
    Node* nodeAtScreen(SPoint const& viewPoint, NodeVector const& excluding) const override;
    Node* linkableNodeAtScreen(SPoint const& viewPoint, Node* excluding) const override;
    Node* potentialContainerAt(SPoint const& mapPoint, NodeVector const& excluding) const override;
};

}  // namespace weft

#pragma once

#include "controllers/KlxMapHelper.h"
#include "views/map/MapParts.h"

namespace weft {

// Keeps the stacking order of the map's item views (adornments behind every note, siblings
// by outline order, the eldest on top, views that show no note in front) and redraws them.
class KlxMapValet : public KlxMapHelper, public MapValet {
public:
    void redrawItems() override;
    void updateAndRedraw();
    void restoreItemOrder() override;
    void restoreItemOrderAfterChange() override;
    // Checks only that adornments lie behind the other notes.
    bool itemsInOrder() const;
    void placeDraggedItemInFront();

private:
    Node* dragging() const;
};

}  // namespace weft

#pragma once

#include <functional>
#include <span>

#include "controllers/KlxMapHelper.h"
#include "views/map/MapParts.h"

namespace weft {

// Keeps the stacking order of the map's item views (adornments behind every note, siblings
// by outline order, the eldest on top, views that show no note in front) and redraws them.
class KlxMapValet : public KlxMapHelper, public MapValet {
public:
    void redrawItems() override;
    void redrawItemsOf(std::span<Node const* const> notes) override;
    void redrawOwedItems() override;
    // Gives new values to the item views that pass the test, and redraws them.
    void updateAndRedraw(std::function<bool(ItemView const&)> const& which);
    void restoreItemOrder() override;
    void restoreItemOrderAfterChange() override;
    // Checks only that adornments lie behind the other notes.
    bool itemsInOrder() const;
    void placeDraggedItemInFront();

private:
    void redrawWhere(std::function<bool(ItemView const&)> const& which);
    Node* dragging() const;
};

}  // namespace weft

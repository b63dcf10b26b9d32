/*
 * Opens the badge picker beside the anchor's item view and passes its pop-over on, so that clicks
 * are given back when it closes; without an item, null is passed.
 */
#include "app/windows/gtk/GtkBadgePanel.h"

#include "app/windows/gtk/ViewClicks.h"
#include "inspectors/gtk/GtkBadgePicker.h"
#include "views/map/items/MapItemView.h"

namespace weft {

GtkBadgePanel::GtkBadgePanel() : picker_(std::make_shared<GtkBadgePicker>()) {}

void GtkBadgePanel::forIn(NodeVector const& notes, PanelAnchor const& anchor) {
    auto* item = dynamic_cast<MapItemView*>(anchor.item);
    if (item != nullptr) picker_->forIn(notes, *item);
    GiveClicksBackWhenClosed(item != nullptr ? &picker_->popover() : nullptr, anchor);
}

}  // namespace weft

#include "app/windows/gtk/GtkBadgePanel.h"

#include "inspectors/gtk/GtkBadgePicker.h"
#include "views/map/items/MapItemView.h"

namespace weft {

GtkBadgePanel::GtkBadgePanel() : picker_(std::make_shared<GtkBadgePicker>()) {}

void GtkBadgePanel::forIn(NodeVector const& notes, PanelAnchor const& anchor) {
    if (auto* item = dynamic_cast<MapItemView*>(anchor.item)) picker_->forIn(notes, *item);
}

}  // namespace weft

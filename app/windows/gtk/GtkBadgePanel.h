#pragma once

#include <memory>

#include "controllers/commands/CommandPanels.h"

namespace weft {

class GtkBadgePicker;

// The badge picker as the map's commands and badge clicks open it: beside the note's item.
// An anchor without an item opens nothing.
class GtkBadgePanel : public BadgePanel {
public:
    GtkBadgePanel();
    void forIn(NodeVector const& notes, PanelAnchor const& anchor) override;

private:
    std::shared_ptr<GtkBadgePicker> picker_;
};

}  // namespace weft

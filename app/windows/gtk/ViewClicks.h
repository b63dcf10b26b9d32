#pragma once

#include <memory>

#include <gtkmm/popover.h>

#include "controllers/commands/CommandPanels.h"

namespace weft {

// The map the panel was asked for over: the anchor's own, else its item's.
std::shared_ptr<KlxMap> MapOfAnchor(PanelAnchor const& anchor);

// The command that opens a panel keeps the view's clicks off it while the panel is up; they reach
// the view again once the shown pop-over closes, or as soon as the command is done when nothing
// could be shown. Main thread only.
void GiveClicksBackWhenClosed(Gtk::Popover* shown, PanelAnchor const& anchor);

}  // namespace weft

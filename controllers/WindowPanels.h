#pragma once

#include <memory>

#include "controllers/commands/CommandPanels.h"

namespace weft {

class MapCoordinator;

// The pop-over panels a window's view opens. The timeline settings open over the view as the
// selected tab's settings widget opens them; the other panels are not built yet, so their
// commands open nothing.
class WindowPanels : public MapPanels {
public:
    explicit WindowPanels(MapCoordinator& coordinator);

    std::shared_ptr<LinkBrowser> linkViewController() override { return nullptr; }
    std::shared_ptr<NotePanel> infoController() override { return nullptr; }
    std::shared_ptr<NotePanel> summaryViewEditor() override { return nullptr; }
    std::shared_ptr<NotePanel> roadmapController() override { return nullptr; }
    std::shared_ptr<NotePanel> explodeController() override { return nullptr; }
    std::shared_ptr<NotePanel> timelineSettingsViewController() override;
    std::shared_ptr<NotePanel> backgroundEditor() override { return nullptr; }
    std::shared_ptr<BadgePanel> badgePicker() override { return nullptr; }

private:
    MapCoordinator& coordinator_;
};

}  // namespace weft

#include "controllers/WindowPanels.h"

#include "controllers/MapCoordinator.h"
#include "views/tabs/CorvelView.h"

namespace weft {

namespace {

// The settings of the view the selected tab shows, for the container it shows.
class TabSettingsPanel : public NotePanel {
public:
    explicit TabSettingsPanel(MapCoordinator& coordinator) : coordinator_(coordinator) {}

    void forIn(Node*, PanelAnchor const&) override {
        CorvelView* tabs = coordinator_.tabView();
        CorvelTab* tab = tabs != nullptr ? tabs->selectedTab() : nullptr;
        if (tab != nullptr) tabs->EditSettings(*tab);
    }

private:
    MapCoordinator& coordinator_;
};

}  // namespace

WindowPanels::WindowPanels(MapCoordinator& coordinator) : coordinator_(coordinator) {}

std::shared_ptr<NotePanel> WindowPanels::timelineSettingsViewController() {
    return std::make_shared<TabSettingsPanel>(coordinator_);
}

}  // namespace weft

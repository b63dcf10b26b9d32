#include "app/windows/gtk/ViewClicks.h"

#include <glibmm/main.h>

#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

std::shared_ptr<KlxMap> MapOfAnchor(PanelAnchor const& anchor) {
    if (anchor.map != nullptr) return anchor.map->weak_from_this().lock();
    auto* item = dynamic_cast<MapItemView*>(anchor.item);
    return item != nullptr ? item->mapView() : nullptr;
}

void GiveClicksBackWhenClosed(Gtk::Popover* shown, PanelAnchor const& anchor) {
    std::weak_ptr<KlxMap> map = MapOfAnchor(anchor);
    auto giveBack = [map] {
        auto view = map.lock();
        if (MapViewController* controller = view != nullptr ? view->viewController() : nullptr)
            controller->setIgnoreClicks(false);
    };
    // The command holds the clicks back only once the panel has been asked for.
    if (shown == nullptr || !shown->get_visible()) {
        Glib::signal_idle().connect_once(giveBack);
        return;
    }
    auto connection = std::make_shared<sigc::connection>();
    *connection = shown->signal_closed().connect([giveBack, connection] {
        // Disconnecting ends this very handler: what it still needs is copied first.
        auto const give = giveBack;
        auto const once = connection;
        once->disconnect();
        give();
    });
}

}  // namespace weft

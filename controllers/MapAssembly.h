#pragma once

#include <functional>
#include <string>
#include <memory>

#include "controllers/KlxMapItemManager.h"
#include "controllers/KlxMapViewControllerParts.h"
#include "controllers/WindowParts.h"
#include "controllers/commands/CommandPanels.h"
#include "views/map/MapParts.h"

namespace weft {

class KlxMap;
class KlxMapCoordinator;
class KlxMapViewController;
class MapTabView;

// The text tabs beside a view, made over the view once it exists.
struct MadeTextTabs {
    std::unique_ptr<MapTextTabs> tabs;
    // The tabs' view, which the view borrows; the tabs own it.
    MapTabView* tabView = nullptr;
};
// The text pane lies above this library, so the window's owner supplies it.
using TextTabsMaker = std::function<MadeTextTabs(std::weak_ptr<KlxMap> const& map)>;

// What the window's document side brings to its view; each may be none.
struct MapOwnerParts {
    // The document's pool of items, shared by all its views.
    std::weak_ptr<RecyclingPool> recyclingPool;
    std::unique_ptr<MapToolbar> toolbar;
    std::unique_ptr<MapWindowOpener> windowOpener;
    // Opens the shared inspector on the named pane for the window's document.
    std::function<void(std::string const& pane)> openInspector;
};

// What a window brings to the view it shows.
struct MapAssemblyRequest {
    MapServices services;
    // The view's widget; it outlives the view.
    MapSurface* surface = nullptr;
    // Makes an item, with its widgets, when the pool has none to give.
    KlxMapItemManager::ControllerMaker itemMaker;
    // The window's parts the coordinator ties together.
    WindowParts window;
    // The window's link pop-over, for links dragged out of the view's link widget.
    LinkPopoverOpener openLinkPopover;
    // None: the view's text area stays empty.
    TextTabsMaker makeTextTabs;
    MapOwnerParts owner;
};

// A window's view with its helpers bound to it, its controller and the controller's
// coordinator. The controller owns the coordinator; the view owns its helpers.
struct AssembledMap {
    std::shared_ptr<KlxMap> map;
    std::unique_ptr<KlxMapViewController> controller;
    KlxMapCoordinator* coordinator = nullptr;
    // The empty text area's tab view when no text tabs were made, which the view only borrows.
    std::unique_ptr<MapTabView> textTabView;
};

// The one place that makes a real view for a window: every helper is made, the view is made
// over them, and each helper is bound to the view before the view wakes.
AssembledMap AssembleMap(MapAssemblyRequest request);

}  // namespace weft

/*
 * Builds a working map for a window out of parts that refer to one another. AssembleMap moves the
 * helpers into the map's parts, creates the map and binds them to it; the coordinator and
 * controller follow, and awake() comes last. A part that needs something made later is reached
 * through a raw pointer taken before its move, or given a shared box holding a weak pointer that
 * is filled in afterwards. Several members of the request are moved out on the way, while its
 * services stay for each later use.
 */
#include "controllers/MapAssembly.h"

#include "actions/notes/NodeCreateAction.h"
#include "controllers/KlxMapCommands.h"
#include "controllers/KlxMapCoordinator.h"
#include "controllers/KlxMapDrop.h"
#include "controllers/KlxMapGeometry.h"
#include "controllers/KlxMapHighlighter.h"
#include "controllers/KlxMapScale.h"
#include "controllers/KlxMapSelector.h"
#include "controllers/KlxMapValet.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/KlxMapViewNoteCreator.h"
#include "controllers/MapStandIns.h"
#include "controllers/Typer.h"
#include "controllers/commands/Actionable.h"
#include "controllers/commands/CommandPanels.h"
#include "controllers/linking/KlxLinkWidgetDrag.h"
#include "controllers/map/KlxMapDiagnostics.h"
#include "controllers/map/KlxMapLayout.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"
#include "views/map/KlxMapChanges.h"
#include "views/map/items/MapItemView.h"
#include "views/map/links/LinkAnimator.h"
#include "views/map/items/MapItemView.h"
#include "views/map/links/MapGuides.h"

namespace weft {

AssembledMap AssembleMap(MapAssemblyRequest request) {
    auto layout = std::make_unique<KlxMapLayout>();
    auto items =
        std::make_unique<KlxMapItemManager>(std::move(request.itemMaker), request.owner.recyclingPool);
    auto valet = std::make_unique<KlxMapValet>();
    auto selector = std::make_unique<KlxMapSelector>();
    auto highlighter = std::make_unique<KlxMapHighlighter>();
    auto scale = std::make_unique<KlxMapScale>();
    auto geometry = std::make_unique<KlxMapGeometry>();
    auto diagnostics = std::make_unique<KlxMapDiagnostics>();
    auto agents = std::make_unique<DocumentAgents>();
    auto commands = std::make_unique<KlxMapCommands>();
    auto changes = std::make_shared<KlxMapChanges>(request.services);
    // Each helper is bound once the view exists; the view owns them from here on.
    KlxMapLayout* layoutHelper = layout.get();
    // The addresses are taken before the moves below empty the unique pointers; a move leaves the
    // object in place, so they stay good. Layout, diagnostics and agents are absent here because
    // calls of their own bind them.
    KlxMapHelper* const helpers[] = {items.get(), valet.get(),    selector.get(), highlighter.get(),
                                     scale.get(), geometry.get(), commands.get()};
    KlxMapCommands* commandHelper = commands.get();
    KlxMapDiagnostics* diagnosticsHelper = diagnostics.get();
    DocumentAgents* agentsAdapter = agents.get();

    MapParts parts;
    parts.layoutDriver = std::move(layout);
    parts.itemManager = std::move(items);
    parts.valet = std::move(valet);
    parts.selector = std::move(selector);
    parts.highlighter = std::move(highlighter);
    parts.scale = std::move(scale);
    parts.geometry = std::move(geometry);
    parts.diagnostics = std::move(diagnostics);
    parts.agents = std::move(agents);
    parts.linkAnimator = std::make_unique<LinkAnimator>(request.services);
    // Replaced by the window's text tabs once the view exists.
    parts.textTabs = std::make_unique<TextTabsStandIn>();
    parts.guides = std::make_unique<MapGuides>();
    parts.commands = std::move(commands);
    parts.toolbar = std::move(request.owner.toolbar);
    parts.windowOpener = std::move(request.owner.windowOpener);
    parts.changes = changes;
    // The controller that follows a link widget's drags is made after the view.
    auto linkHost = std::make_shared<std::weak_ptr<LinkTrackerHost>>();
    // A badge's click opens the badge picker of the view's controller, as Edit Badge does.
    parts.pickBadge = [](NodeVector const& notes, MapItemView& view) {
        auto map = view.mapView();
        auto* controller = map != nullptr ? dynamic_cast<KlxMapViewController*>(map->viewController()) : nullptr;
        MapPanels* panels = controller != nullptr ? controller->panels() : nullptr;
        std::shared_ptr<BadgePanel> picker = panels != nullptr ? panels->badgePicker() : nullptr;
        if (picker == nullptr) return;
        picker->forIn(notes, PanelAnchor{.item = &view});
        controller->ignoreClicksDuringPopover();
    };
    // Copies the shared box, not what it holds: the box is empty now and gets the controller's
    // host near the end of the function, so a drag reads whatever host is there when it starts.
    parts.dragLink = [linkHost](Node* source, SPoint const& start) -> std::unique_ptr<MapLinkDrag> {
        return std::make_unique<KlxLinkWidgetDrag>(*linkHost, source, start);
    };
    // Get Info and the grid editor are the document's panels, reached through the view's
    // controller while it is the view's.
    auto mapHost = std::make_shared<std::weak_ptr<KlxMap>>();
    // The callback goes into the map's own parts, so it reaches the map weakly; a strong pointer
    // would let the map keep itself alive. Once the map is gone, lock() gives null and the call
    // does nothing.
    parts.showInfo = [mapHost](Node* note, bool agentPanel) {
        auto map = mapHost->lock();
        auto* controller = map != nullptr ? dynamic_cast<Actionable*>(map->viewController()) : nullptr;
        MapPanels* panels = controller != nullptr ? controller->panels() : nullptr;
        std::shared_ptr<InfoPanel> info = panels != nullptr ? panels->infoController() : nullptr;
        if (info == nullptr) return;
        // The panel can only have been reached through a live map, so map is not null from here
        // on.
        LayoutInfo* record = map->InfoFor(note);
        PanelAnchor anchor{.map = map.get()};
        // Anchors to the note's item when it has one, else to the map as a whole. The assignment
        // replaces the entire anchor, so the map set above does not remain beside the item.
        if (record != nullptr && record->View() != nullptr) anchor = {.item = record->View()};
        info->forIn(note, anchor);
        if (agentPanel) info->editAgent();
    };
    parts.editGrid = [mapHost](Node* note, MapItemView& view) {
        auto map = mapHost->lock();
        auto* controller = map != nullptr ? dynamic_cast<Actionable*>(map->viewController()) : nullptr;
        MapPanels* panels = controller != nullptr ? controller->panels() : nullptr;
        if (std::shared_ptr<NotePanel> editor = panels != nullptr ? panels->gridEditor() : nullptr)
            editor->forIn(note, {.item = &view});
    };

    AssembledMap assembled;
    assembled.map = std::make_shared<KlxMap>(std::move(parts), request.services, request.surface);
    std::weak_ptr<KlxMap> const map = assembled.map;
    *mapHost = map;
    layoutHelper->initForMap(map);
    for (KlxMapHelper* helper : helpers) helper->initForMap(map);
    diagnosticsHelper->initFor(map);
    changes->initForMap(map);
    agentsAdapter->initForMap(map);
    // The maker needs the map, so it cannot run earlier. Moving made.tabs leaves the tabs at their
    // address, so the tabView pointer handed over first still holds. Without a maker, the
    // TextTabsStandIn placed in the parts stays.
    if (request.makeTextTabs) {
        MadeTextTabs made = request.makeTextTabs(map);
        assembled.map->setTextTabView(made.tabView);
        assembled.map->setTextTabs(std::move(made.tabs));
    } else {
        assembled.textTabView = std::make_unique<TabViewStandIn>();
        assembled.map->setTextTabView(assembled.textTabView.get());
    }

    auto coordinator = std::make_unique<KlxMapCoordinator>(std::move(request.window), request.services);
    // Kept as a raw pointer because ownership moves into the controller's parts, while the
    // coordinator is still needed below and by the caller.
    assembled.coordinator = coordinator.get();
    KlxMapViewControllerParts controllerParts;
    controllerParts.services = request.services;
    controllerParts.coordinator = std::move(coordinator);
    controllerParts.marquee = std::make_unique<MarqueeSeam>();
    controllerParts.mapCursor = std::make_unique<CursorSeam>();
    controllerParts.typer = std::make_unique<Typer>(request.services);
    controllerParts.commandHelper = commandHelper;
    // Each request gets a fresh creator, so no setting carries over to the next note. The setters
    // come before forEvent, and the action is taken last. The parameter hides the outer request,
    // which is not captured.
    controllerParts.noteCreator = [](NoteCreatorRequest const& request) -> std::unique_ptr<LAction> {
        KlxMapViewNoteCreator creator;
        creator.setIsMap(request.isMap);
        creator.setSelected(request.selected);
        creator.setViewParent(request.viewParent);
        creator.setActor(request.actor);
        creator.forEvent(request.held);
        return creator.action();
    };
    controllerParts.openLinkPopover = std::move(request.openLinkPopover);
    controllerParts.openInspector = std::move(request.owner.openInspector);
    // The drop handler and the controller need each other: the handler is one of the controller's
    // parts, so it starts with null and is given the controller once that exists.
    auto drop = std::make_unique<KlxMapDrop>(nullptr);
    KlxMapDrop* dropHandler = drop.get();
    controllerParts.dragPolicy = std::move(drop);
    assembled.controller = std::make_unique<KlxMapViewController>(std::move(controllerParts));
    dropHandler->setController(assembled.controller.get());
    *linkHost = assembled.controller->linkTrackerHost();
    // The coordinator learns its controller before the controller is given the map; awake() waits
    // for both.
    assembled.coordinator->forMapController(assembled.controller.get());
    assembled.controller->setMapView(assembled.map);
    assembled.map->awake();
    return assembled;
}

}  // namespace weft

/*
 * Opens pop-over panels for a note or for the view's container. A command settles on its subject,
 * asks the controller for its panels through PanelsOf, and hands the chosen panel the subject with
 * an anchor saying where to appear. Show does that last step for single-note panels, while the
 * link browser and the badge picker need extra setup and do it themselves. The commands test for a
 * missing subject or missing panels again instead of counting on validateMenuItem, and then return
 * without doing anything.
 */
#include "controllers/commands/PanelCommands.h"

#include <libintl.h>

#include <memory>
#include <string>

#include "actions/undo/UndoableAttributeBundle.h"
#include "controllers/MapCoordinator.h"
#include "controllers/commands/CommandPanels.h"
#include "foundation/menus/Menu.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeName.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

bool IsTreemap(KlxMapViewControllerAction const& command) {
    // With no map view the answer is false, so callers fall back to the selection or the
    // container.
    KlxMap* map = command.mapView();
    return map != nullptr && map->isTreemap();
}

bool IsUsable(Node* note) {
    return note != nullptr && NodeFacade(note).Valid();
}

// The note's layout record in the view; none where the view keeps only its null record.
LayoutInfo* RecordOf(KlxMapViewControllerAction& command, Node* note) {
    LayoutInfo* record = note != nullptr ? command.InfoFor(note) : nullptr;
    return record != nullptr && record->IsValid() ? record : nullptr;
}

// The item's view of the note when it has a record and a view, otherwise the map view.
PanelAnchor AnchorFor(KlxMapViewControllerAction& command, Node* note) {
    LayoutInfo* record = RecordOf(command, note);
    if (record != nullptr && record->View() != nullptr) return {.item = record->View()};
    return {.map = command.mapView()};
}

MapPanels* PanelsOf(KlxMapViewControllerAction const& command) {
    // A non-null result also proves that the command has a controller, which Show and the commands
    // below then use without testing it.
    Actionable* runner = command.controller();
    return runner != nullptr ? runner->panels() : nullptr;
}

// Shows the panel, then keeps the view's clicks off until it closes.
void Show(KlxMapViewControllerAction const& command, NotePanel* panel, Node* subject,
          PanelAnchor const& anchor) {
    // Callers get the panel by way of PanelsOf, so the controller used below exists. A missing
    // panel must return here, or the view would start ignoring clicks with no pop-over up.
    if (panel == nullptr) return;
    panel->forIn(subject, anchor);
    command.controller()->ignoreClicksDuringPopover();
}

bool HasOneSelected(KlxMapViewControllerAction const& command) {
    return command.selectedNotes().size() == 1;
}

}  // namespace

Node* KlxMapViewControllerPanelAction::target() const {
    // Validation and command both ask target(), so an item is judged on the same kind of subject
    // that it acts on. Subclasses change the subject by overriding this alone.
    if (IsTreemap(*this)) return controller()->menuClickNote();
    return selectedNote();
}

bool KlxMapViewControllerBrowseLinks::validateMenuItem(MenuItem&) {
    Node* subject = target();
    return IsUsable(subject) && NodeLinks(subject).HasLinks();
}

void KlxMapViewControllerBrowseLinks::doCommand(CommandSender const*) {
    Node* subject = target();
    MapPanels* panels = PanelsOf(*this);
    if (subject == nullptr || panels == nullptr) return;
    PanelAnchor anchor;
    if (MapCoordinator* window = coordinator()) anchor.tabs = window->tabView();
    LayoutInfo* record = RecordOf(*this, subject);
    // Assigning replaces the whole anchor, so the tabs set above are dropped: the browser gets the
    // item or the tabs, not both.
    if (record != nullptr && record->View() != nullptr) anchor = {.item = record->View()};
    std::shared_ptr<LinkBrowser> browser = panels->linkViewController();
    if (browser == nullptr) return;
    browser->setMapView(mapView());
    browser->forIn(subject, anchor);
    // A link left pending on the controller is selected once the browser has its subject, then
    // cleared so that the next opening does not select it again.
    if (LinkInfo* link = controller()->currentLink()) {
        browser->select(link);
        controller()->setCurrentLink(nullptr);
    }
    controller()->ignoreClicksDuringPopover();
}

Node* KlxMapViewControllerGetInfoParent::target() const {
    if (IsTreemap(*this)) return controller()->menuClickNote();
    return parent();
}

bool KlxMapViewControllerGetInfoParent::validateMenuItem(MenuItem& item) {
    Node* subject = target();
    // The root is turned down here, so a view whose container is the root does not offer the item.
    if (!IsUsable(subject) || NodeFacade(subject).IsRoot()) return false;
    // The format is shown as it is, without a translation.
    std::string title = "Get Info for: %@";
    // The literal above contains the marker, so find succeeds, at position 14. A note named Plan
    // gives "Get Info for: Plan".
    title.replace(title.find("%@"), 2, NodeName(subject).DisplayName());
    item.title = title;
    return true;
}

void KlxMapViewControllerGetInfoParent::doCommand(CommandSender const*) {
    Node* subject = target();
    MapPanels* panels = PanelsOf(*this);
    if (subject == nullptr || panels == nullptr) return;
    // The smart pointer returned by infoController() lasts until this whole statement ends, so the
    // raw pointer stays good throughout Show.
    Show(*this, panels->infoController().get(), subject, {.map = mapView()});
}

Node* KlxMapViewControllerGetInfo::target() const {
    // Overrides the treemap rule of the parent class. The inherited doCommand calls target()
    // virtually and so opens the panel on the selected note.
    return selectedNote();
}

bool KlxMapViewControllerGetInfo::validateMenuItem(MenuItem& item) {
    // The treemap test comes first, so elsewhere the item's title is left alone. The qualified
    // call still reaches this class's target(), so the title names the selected note.
    return IsTreemap(*this) && KlxMapViewControllerGetInfoParent::validateMenuItem(item);
}

void KlxMapViewControllerEditSummaryTable::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    MapPanels* panels = PanelsOf(*this);
    if (panels == nullptr || RecordOf(*this, note) == nullptr) return;
    // The undo step is taken before the editor opens, while the table still has its old contents.
    // RecordOf has already ruled out a null note.
    UndoableSummaryTable::UndoFor(NodeVector(note), undoManager(), gettext("Edit Table"));
    Show(*this, panels->summaryViewEditor().get(), note, AnchorFor(*this, note));
}

Node* KlxMapViewControllerRoadmap::target() const {
    if (IsTreemap(*this)) return controller()->menuClickNote();
    Node* note = selectedNote();
    return note != nullptr ? note : parent();
}

bool KlxMapViewControllerRoadmap::validateMenuItem(MenuItem&) {
    return HasOneSelected(*this);
}

void KlxMapViewControllerRoadmap::doCommand(CommandSender const*) {
    Node* subject = target();
    MapPanels* panels = PanelsOf(*this);
    LayoutInfo* record = RecordOf(*this, subject);
    // No separate test of the subject is needed, as RecordOf gives null for a null note.
    if (record == nullptr || panels == nullptr) return;
    Show(*this, panels->roadmapController().get(), record->GetNode(), AnchorFor(*this, subject));
}

bool KlxMapViewControllerExplodeAction::validateMenuItem(MenuItem&) {
    // The count is tested first, so the facade is made only when there is a selected note.
    return HasOneSelected(*this) && NodeFacade(selectedNote()).CanReceiveChildren();
}

void KlxMapViewControllerExplodeAction::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    MapPanels* panels = PanelsOf(*this);
    if (panels == nullptr || RecordOf(*this, note) == nullptr) return;
    Show(*this, panels->explodeController().get(), note, AnchorFor(*this, note));
}

bool KlxMapViewControllerChangeTimelineSettings::validateMenuItem(MenuItem&) {
    KlxMap* map = mapView();
    return map != nullptr && map->isTimeline();
}

void KlxMapViewControllerChangeTimelineSettings::doCommand(CommandSender const*) {
    MapPanels* panels = PanelsOf(*this);
    if (panels == nullptr || parent() == nullptr) return;
    Show(*this, panels->timelineSettingsViewController().get(), parent(), {.map = mapView()});
}

bool KlxMapViewControllerEditBackground::validateMenuItem(MenuItem& item) {
    KlxMap* map = mapView();
    // The title is set only for a view of one of these three kinds; otherwise the item is refused
    // unchanged.
    if (map == nullptr || !(map->isMap() || map->isOutline() || map->isChart())) return false;
    item.title = gettext("Edit Background…");
    return true;
}

void KlxMapViewControllerEditBackground::doCommand(CommandSender const*) {
    MapPanels* panels = PanelsOf(*this);
    if (panels == nullptr || parent() == nullptr) return;
    Show(*this, panels->backgroundEditor().get(), parent(), {.map = mapView()});
}

bool KlxMapViewControllerEditBadge::validateMenuItem(MenuItem&) {
    return HasOneSelected(*this);
}

void KlxMapViewControllerEditBadge::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    MapPanels* panels = PanelsOf(*this);
    if (note == nullptr || panels == nullptr) return;
    std::shared_ptr<BadgePanel> picker = panels->badgePicker();
    if (picker == nullptr) return;
    // The picker takes the whole selection while the anchor needs a single note. Show passes one
    // note only, so its null test and click guard are repeated here.
    picker->forIn(selectedNotes(), AnchorFor(*this, note));
    controller()->ignoreClicksDuringPopover();
}

}  // namespace weft

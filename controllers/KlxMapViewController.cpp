/*
 * Runs a document view's commands, keeps its selection changes undoable and follows up the notes
 * that edits create. A selector enters through tryToPerform, which tries the view-type switches,
 * then the selected item's Get Info, then the command registry by way of perform, and last the
 * base responder. New notes come back through the actor link to DidCreate, which moves the menu
 * position along for the next one and, for createNewNote, leaves handles to be announced after
 * change notices resume. The view is held weakly, so the methods that use it check for null.
 */
#include "controllers/KlxMapViewController.h"

#include <algorithm>
#include <cassert>

#include "actions/undo/UndoableLAction.h"
#include "actions/undo/UndoableSelection.h"
#include "controllers/MapCoordinator.h"
#include "controllers/commands/CommandSender.h"
#include "controllers/commands/KeyCommands.h"
#include "foundation/menus/Menu.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StIgnoreChanges.h"
#include "model/document/HypertextFacade.h"
#include "model/edits/LAction.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodePosition.h"
#include "platform/MainQueue.h"
#include "platform/UndoManager.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/hints/KlxHintView.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemView.h"

namespace weft {

// Edits keep their actor for as long as their undo records live; the link lets go of the
// controller when it goes.
class KlxMapViewController::ActorLink : public KlxActor {
public:
    // The pointer is plain, not owning: the controller's destructor must call detach, after which
    // a replayed edit that reports a note here has no effect.
    explicit ActorLink(KlxMapViewController* controller) : controller_(controller) {}
    void DidCreate(Node* note, bool editName) override {
        if (controller_ != nullptr) controller_->DidCreate(note, editName);
    }
    void detach() { controller_ = nullptr; }

private:
    KlxMapViewController* controller_;
};

// What the link widget tracker asks of the controller.
class KlxMapViewController::LinkWidgets : public LinkWidgetController {
public:
    explicit LinkWidgets(KlxMapViewController& controller) : controller_(controller) {}
    std::shared_ptr<KlxMap> mapView() const override { return controller_.mapView_.lock(); }
    Hypertext* hypertext() const override { return controller_.hypertext(); }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return controller_.undoManager(); }
    // The record is the tracker's copy, gone after the release: the browser is told it at once.
    void browseLinksAndSelect(LinkInfo& record) override {
        controller_.setCurrentLink(&record);
        controller_.perform(KeyCommands::kBrowseLinks);
        controller_.setCurrentLink(nullptr);
    }

private:
    KlxMapViewController& controller_;
};

// Links dragged out of the view: the rubber band and parking go to the coordinator, the
// destination is the geometry's, the link pop-over the window's.
class KlxMapViewController::LinkDrags : public LinkTrackerHost {
public:
    explicit LinkDrags(KlxMapViewController& controller) : controller_(controller) {}
    void trackLink(SLine const& line, LinkAnchor const& anchor) override {
        // The flag is set even without a coordinator, so isTrackingLink answers true in either
        // case.
        controller_.isTrackingLink_ = true;
        if (controller_.coordinator_ != nullptr) controller_.coordinator_->trackLink(line, anchor);
    }
    Node* linkableNodeAt(SPoint const& point) override {
        KlxMap* map = controller_.mapView();
        MapGeometry const* geometry = map != nullptr ? map->geometry() : nullptr;
        return geometry != nullptr ? geometry->linkableNodeAtScreen(point, nullptr) : nullptr;
    }
    // Clicks on the view wait until the window tells the pop-over's closing.
    void openLinkPopover(LinkRecord const& record, std::shared_ptr<KlxLinkTracker> requester) override {
        // Without an opener no pop-over would ever close and turn clicks on again, so the test has
        // to come before clicks are ignored.
        if (!controller_.openLinkPopover_) return;
        controller_.ignoreClicksDuringPopover();
        controller_.openLinkPopover_(record, std::move(requester), undoManager());
    }
    void dontTrackLink() override { controller_.dontTrackLink(); }
    void park(LinkRecord const& record) override {
        if (controller_.coordinator_ != nullptr) controller_.coordinator_->park(&record);
    }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return controller_.undoManager(); }
    void updateTextAndLayout() override {
        if (KlxMap* map = controller_.mapView()) map->updateTextAndLayout();
    }

private:
    KlxMapViewController& controller_;
};

// The helper objects built here receive this controller while it is still under construction;
// their constructors only store the reference or pointer and call nothing on it.
KlxMapViewController::KlxMapViewController(KlxMapViewControllerParts parts)
    : isTest_(parts.isTest),
      services_(std::move(parts.services)),
      coordinator_(std::move(parts.coordinator)),
      typer_(std::move(parts.typer)),
      marquee_(std::move(parts.marquee)),
      mapCursor_(std::move(parts.mapCursor)),
      dragPolicy_(std::move(parts.dragPolicy)),
      textPane_(parts.textPane),
      commandHelper_(parts.commandHelper),
      noteCreator_(std::move(parts.noteCreator)),
      openInspector_(std::move(parts.openInspector)),
      panels_(parts.panels),
      linkWidgets_(std::make_unique<LinkWidgets>(*this)),
      linkWidgetTracker_(std::make_unique<KlxMapViewLinkWidgetTracker>()),
      openLinkPopover_(std::move(parts.openLinkPopover)),
      linkDrags_(std::make_shared<LinkDrags>(*this)),
      actorLink_(std::make_shared<ActorLink>(this)),
      alive_(std::make_shared<KlxMapViewController*>(this)) {
    assert(platform::IsMainThread());
    if (typer_ != nullptr) typer_->setTellable(this);
    registerActions();
}

KlxMapViewController::~KlxMapViewController() {
    // The liveness token goes first, so that whatever holds it weakly finds it expired, and the
    // actor link is cut next, since edits in the undo history may keep the link itself alive.
    alive_.reset();
    actorLink_->detach();
    if (typer_ != nullptr) typer_->clear();
    // The view may have been given another controller meanwhile; only a link back to this one is
    // cleared.
    if (auto map = mapView_.lock(); map != nullptr && map->viewController() == this)
        map->setViewController(nullptr);
}

std::vector<std::string_view> const& KlxMapViewController::commandSelectors() {
    // Built once, on the first call, from the command classes; later calls return the same list.
    static std::vector<std::string_view> const selectors = [] {
        std::vector<std::string_view> all;
        for (CommandClass const& entry : KlxMapViewControllerAction::classes()) all.push_back(entry.selector);
        return all;
    }();
    return selectors;
}

void KlxMapViewController::registerActions() {
    // A new registry replaces the old one whole, as when the view is connected.
    actions_ = std::make_unique<KlxMapViewActions>();
    actions_->registerActions(this);
}

// A null map is accepted: the coordinator is told and the commands are registered anew, but there
// is no view to stand behind.
void KlxMapViewController::setMapView(std::shared_ptr<KlxMap> const& map) {
    mapView_ = map;
    if (coordinator_ != nullptr) coordinator_->setMapView(map);
    registerActions();
    if (map != nullptr) map->setViewController(this);
}

// Dispatch.

namespace {

// Pairs a selector with the coordinator method it calls. The control's segment number indexes the
// table directly, so the order of the rows is part of its meaning.
struct ViewSwitch {
    std::string_view selector;
    void (MapCoordinator::*become)();
};

// In the order of the view-type control's segments.
constexpr ViewSwitch kViewSwitches[] = {
    {"becomeMap:", &MapCoordinator::becomeMap},
    {"becomeOutline:", &MapCoordinator::becomeOutline},
    {"becomeChart:", &MapCoordinator::becomeChart},
    {"becomeAttributeBrowser:", &MapCoordinator::becomeAttributeBrowser},
    {"becomeTimeline:", &MapCoordinator::becomeTimeline},
    {"becomeTreemap:", &MapCoordinator::becomeTreemap},
};

// Used for menu validation, where these selectors count as known even if the registry has no
// command for them. It must accept the same selectors that switchView handles.
bool IsViewSwitch(std::string_view selector) {
    return selector == KlxMapViewController::kSelectViewType || selector == Responder::kCancelOperation ||
           std::any_of(std::begin(kViewSwitches), std::end(kViewSwitches),
                       [selector](ViewSwitch const& entry) { return entry.selector == selector; });
}

}  // namespace

// The flag is cleared after the command, not before, so the command can still ask whether it came
// from a contextual menu. With no command registered, the last two steps run all the same.
void KlxMapViewController::perform(std::string_view selector, CommandSender const* sender) {
    if (auto* command = actions_->actionFor(Selector::Named(selector))) command->doCommand(sender);
    usingContextualMenu_ = false;
    documentHasChanged();
}

// A selector in the static table is answered even when nothing is registered for it, so perform
// may be reached without a command to run.
bool KlxMapViewController::answers(std::string_view selector) const {
    auto const& table = commandSelectors();
    return std::find(table.begin(), table.end(), selector) != table.end() ||
           actions_->actionFor(Selector::Named(selector)) != nullptr;
}

// Answers null at the first missing link: no map, a treemap, no selected note, no record, or a
// view that is not a map item's. Callers take null to mean that the ordinary command should run.
MapItemController* KlxMapViewController::selectedItem() const {
    KlxMap* map = mapView();
    Node* note = selectedNote();
    if (map == nullptr || map->isTreemap() || note == nullptr) return nullptr;
    LayoutInfo* record = map->InfoFor(note);
    auto* view = record != nullptr ? dynamic_cast<MapItemView*>(record->View()) : nullptr;
    return view != nullptr ? view->controller() : nullptr;
}

bool KlxMapViewController::tryToPerform(std::string_view selector, CommandSender const* sender) {
    if (switchView(selector, sender)) return true;
    // A command may change what the map's items show without a change of a note.
    if (KlxMap* map = mapView()) map->notesMayHaveChanged();
    // The selected note's item stands first in the chain: Get Info opens beside it.
    if (MapItemController* item = selector == "getInfo:" ? selectedItem() : nullptr) {
        // This way round perform means that Get Info beside an item neither counts a document
        // change nor clears the contextual-menu flag.
        item->getInfo();
        return true;
    }
    if (!answers(selector)) return Responder::tryToPerform(selector, sender);
    perform(selector, sender);
    return true;
}

// The answer tells whether the selector was one of the switches, not whether the view changed: it
// is true even without a coordinator, which stops the search for another handler.
bool KlxMapViewController::switchView(std::string_view selector, CommandSender const* sender) {
    ViewSwitch const* chosen = nullptr;
    if (selector == kSelectViewType) {
        int const segment = sender != nullptr ? sender->tag : -1;
        // Tag 2 picks becomeChart: from the table; tag 6, or the -1 that stands for no sender, is
        // out of range and leaves nothing chosen.
        if (segment >= 0 && segment < static_cast<int>(std::size(kViewSwitches)))
            chosen = &kViewSwitches[segment];
    } else if (selector == kCancelOperation) {
        if (coordinator_ != nullptr) coordinator_->cancelOperation();
        return true;
    } else {
        auto found = std::find_if(std::begin(kViewSwitches), std::end(kViewSwitches),
                                  [selector](ViewSwitch const& entry) { return entry.selector == selector; });
        // Only here is the selector passed on, letting tryToPerform go on to the item and the
        // registry.
        if (found == std::end(kViewSwitches)) return false;
        chosen = found;
    }
    // An unknown segment does nothing.
    if (chosen == nullptr) return true;
    // A map shown anew places notes from menus relative to the selection again.
    if (chosen->become == &MapCoordinator::becomeMap) menuPos_ = SPoint(0, 0);
    if (coordinator_ != nullptr) (coordinator_.get()->*chosen->become)();
    return true;
}

// Unknown selectors go to the base responder. For known ones a view without a container disables
// the item, then a registered command decides for itself; a known selector with no command is
// enabled, except getInfoParent: at the root, which has no parent to show.
std::optional<bool> KlxMapViewController::validateMenuItem(MenuItem& item) {
    if (!answers(item.action) && !IsViewSwitch(item.action)) return Responder::validateMenuItem(item);
    Node* shown = parent();
    if (shown == nullptr) return false;
    if (item.action == "getInfo:" && selectedItem() != nullptr) return true;
    if (auto* command = actions_->actionFor(Selector::Named(item.action)))
        return command->validateMenuItem(item);
    return !(item.action == "getInfoParent:" && NodeFacade(shown).IsRoot());
}

void KlxMapViewController::documentHasChanged() {
    HypertextFacade(hypertext()).DocumentHasChanged();
}

// Selection.

void KlxMapViewController::selectUndoably(NodeVector const& after) {
    UndoableSelection::UndoFor(selectedNotes(), after, undoManager(), "Select");
}

// The undo step takes the selection as it stands for its former state, so it must be recorded
// before the map selects the note.
void KlxMapViewController::select(Node* note) {
    selectUndoably(NodeVector(note));
    if (KlxMap* map = mapView()) map->select(note);
}

void KlxMapViewController::select(Node* note, bool extend) {
    if (!extend) {
        select(note);
        return;
    }
    NodeVector after = selectedNotes();
    after.Insert(note);
    selectUndoably(after);
    if (KlxMap* map = mapView()) map->select(note, true);
}

// Unlike select, this records no undo step of its own.
void KlxMapViewController::clearSelection() {
    if (KlxMap* map = mapView()) map->clearSelection();
}

Node* KlxMapViewController::selectedNote() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->selectedNote() : nullptr;
}

// Read through the map, so without one the selection counts as empty, and undo steps made then
// start from an empty selection.
NodeVector KlxMapViewController::selectedNotes() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->selectedNotes() : NodeVector();
}

// Note creation.

void KlxMapViewController::createNewNote(KeyEvent const& event) {
    if (HypertextFacade(hypertext()).Invalid() || !noteCreator_) return;
    // Zero marks the menu position as unset, so DidCreate will take it from the new note's own
    // place instead of from an earlier menu click.
    menuPos_ = SPoint(0, 0);
    KlxMap* map = mapView();
    NoteCreatorRequest const request{
        .isMap = map != nullptr && map->viewState() != nullptr && map->viewState()->isMap(),
        .selected = selectedNote(),
        .viewParent = parent(),
        .actor = actor(),
        .held = event.held};
    // DidCreate also collects notes made by other edits that use the actor; those are dropped here
    // so that only this edit's notes are reported.
    created_.clear();
    {
        // Notices are ignored only inside this block. It has to close before reportCreated, or the
        // notices sent there would be ignored too.
        StIgnoreChanges const ignore(parent());
        if (auto action = noteCreator_(request))
            UndoableLAction::UndoFor(std::move(action), undoManager(), "Create note");
    }
    reportCreated();
}

std::shared_ptr<KlxActor> KlxMapViewController::actor() const {
    return actorLink_;
}

void KlxMapViewController::reportCreated() {
    // Other windows and panes heard nothing while notices were ignored.
    auto made = std::move(created_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly; notes reported
    // from now on start a fresh list.
    created_.clear();
    for (NoteHandle const& handle : made) {
        // Notes are held by handle rather than by pointer, and one that no longer resolves is
        // skipped.
        Node* note = handle.Get();
        if (note == nullptr) continue;
        NodeFacade(note).Changed(ChangedNode);
        if (Node* container = NodeFacade(note).Father()) NodeFacade(container).Changed(ChangedChildren);
    }
}

// Called by the edit for each note it makes. The steps build on each other: the container is
// opened first, then the place for the next note is worked out, then the helper is told, and name
// editing starts last.
void KlxMapViewController::DidCreate(Node* note, bool editName) {
    if (note == nullptr) return;
    created_.push_back(NoteHandle(note));
    KlxMap* map = mapView();
    Node* container = NodeFacade(note).Father();
    LayoutInfo* record = map != nullptr && container != nullptr ? map->InfoFor(container) : nullptr;
    // A collapsed container is opened. The expand command is given no note, so the container is
    // selected first to make it the one acted on.
    if (record != nullptr && record->IsValid() && !record->Expanded()) {
        map->select(container);
        perform(KeyCommands::kExpand);
    }
    // Both coordinates at zero mean that no place has been set, so the first note's own position
    // is the starting point.
    if (menuPos_.x == 0 && menuPos_.y == 0) {
        NodePosition const position(note);
        menuPos_ = SPoint(position.GetDouble("Xpos"), position.GetDouble("Ypos"));
    }
    // The next note goes to the right of this one with a gap of half a unit: a note at 10, 4 with
    // width 3 leaves the position at 13.5, 4. The vertical place stays, so a run of notes forms a
    // row.
    menuPos_.x += NodePosition(note).GetWidth() + 0.5;
    if (commandHelper_ != nullptr) commandHelper_->didCreate(note);
    if (editName) perform(KeyCommands::kEditName);
}

// Hints, expansion and editing.

void KlxMapViewController::updateHints() {
    if (coordinator_ == nullptr) return;
    coordinator_->showHints(KlxHintView::HintsWanted(parent()));
}

NodeVector KlxMapViewController::expandedNotes() const {
    Node* shown = parent();
    if (shown == nullptr) return NodeVector();
    return NodeFacade(shown).Collect([this](Node const* note) {
        // Childless notes are left out whatever their record says, and so are notes without a
        // record in this view.
        if (NodeFacade(note).Son() == nullptr) return false;
        LayoutInfo const* record = infoFor(note);
        return record != nullptr && record->Expanded();
    });
}

// The expanded notes must be stored in the view state before the coordinator is handed that state.
void KlxMapViewController::updateExpansionState() {
    ViewState* state = viewState();
    if (state == nullptr) return;
    state->expanded(expandedNotes());
    if (coordinator_ != nullptr) coordinator_->updateViewState(state);
}

// Does nothing without a selected note or when the view has no record for it.
void KlxMapViewController::closeEditingSession() {
    if (Node* note = selectedNote()) {
        if (LayoutInfo* record = infoFor(note)) record->Edited();
    }
}

// Brings what surrounds the view up to date before layout: hints, then tabs, and the attribute
// browser only when the map is using it. Without a coordinator there is nothing to update.
void KlxMapViewController::willUpdateLayout() {
    updateHints();
    if (coordinator_ == nullptr) return;
    coordinator_->updateTabs();
    if (KlxMap* map = mapView(); map != nullptr && map->usingAttributeBrowser())
        coordinator_->updateAttributeBrowser();
}

}  // namespace weft

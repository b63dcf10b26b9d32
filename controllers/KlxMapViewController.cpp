#include "controllers/KlxMapViewController.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cassert>
#include <cctype>

#include "actions/undo/UndoableLAction.h"
#include "actions/undo/UndoableSelection.h"
#include "controllers/MapCoordinator.h"
#include "controllers/commands/CommandSender.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/menus/Menu.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StIgnoreChanges.h"
#include "model/document/HypertextFacade.h"
#include "model/edits/LAction.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodePosition.h"
#include "platform/MainQueue.h"
#include "platform/UndoManager.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

namespace weft {

// Edits keep their actor for as long as their undo records live; the link lets go of the
// controller when it goes.
class KlxMapViewController::ActorLink : public KlxActor {
public:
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
    void browseLinksAndSelect(LinkInfo const&) override { controller_.perform("browseLinks:"); }

private:
    KlxMapViewController& controller_;
};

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
      linkWidgets_(std::make_unique<LinkWidgets>(*this)),
      linkWidgetTracker_(std::make_unique<KlxMapViewLinkWidgetTracker>()),
      actorLink_(std::make_shared<ActorLink>(this)),
      alive_(std::make_shared<KlxMapViewController*>(this)) {
    assert(platform::IsMainThread() && "[NSThread currentThread]==[NSThread mainThread]");
    registerActions();
}

KlxMapViewController::~KlxMapViewController() {
    alive_.reset();
    actorLink_->detach();
    if (typer_ != nullptr) typer_->clear();
    if (auto map = mapView_.lock(); map != nullptr && map->viewController() == this)
        map->setViewController(nullptr);
}

std::vector<std::string_view> const& KlxMapViewController::commandSelectors() {
    // clang-format off
    static std::vector<std::string_view> const selectors = {
        "createNote:", "createChildNote:", "createAgent:", "createAlias:", "createSeparator:",
        "createAdornment:", "duplicate:", "delete:", "deleteForward:", "moveUp:", "moveDown:", "moveLeft:",
        "moveRight:", "pageUp:", "pageDown:", "moveToStart:", "moveToEnd:", "moveUpAndExtendSelection:",
        "moveDownAndExtendSelection:", "alignTops:", "alignBottoms:", "alignLefts:", "alignRights:",
        "alignHorizontalCenters:", "alignVerticalCenters:", "distributeHorizontally:",
        "distributeVertically:", "expandHorizontal:", "expandVertical:", "expandProportional:",
        "equalHeights:", "equalWidths:", "shrinkToFit:", "changeFont:", "cleanup:", "cleanupToRow:",
        "cleanupToColumn:", "cleanupToBox:", "hoist:", "expand:", "collapse:", "expandAll:", "collapseAll:",
        "browseLinks:", "getInfo:", "getInfoParent:", "editSummaryTable:", "roadmap:", "explode:",
        "changeSettings:", "editBackground:", "editBadge:", "copyAsImage:", "newTab:", "nextTab:",
        "previousTab:", "copy:", "cut:", "paste:", "selectAll:", "deselectAll:", "magnify:", "shrink:",
        "standardScale:", "focus:", "expandView:", "editName:", "showOriginal:", "showOriginalInNewTab:",
        "strikeThrough:", "smartQuotes:", "useCheckbox:", "useColumns:", "nextColumn:", "previousColumn:",
        "builtInPrototype:", "builtInTemplate:", "applyStamp:", "performFindPanelAction:", "textOnly:",
        "viewOnly:", "textAndView:", "hideKeyAttributes:", "textWindow:", "useGuides:", "exportNote:",
        "exportHTML:", "exportOutline:", "exportDocumentRTF:", "copyURL:", "navigateForward:",
        "navigateBack:", "coverPage:", "moveNoteUp:", "moveNoteDown:", "moveToFront:", "sendToBack:",
        "indentSelectedNotes:", "outdentSelectedNotes:"};
    // clang-format on
    return selectors;
}

void KlxMapViewController::registerActions() {
    // A new registry replaces the old one whole, as when the view is connected.
    actions_ = std::make_unique<KlxMapViewActions>();
    actions_->registerActions(this);
}

void KlxMapViewController::setMapView(std::shared_ptr<KlxMap> const& map) {
    mapView_ = map;
    if (coordinator_ != nullptr) coordinator_->setMapView(map);
    registerActions();
    if (map != nullptr) map->setViewController(this);
}

// Dispatch.

namespace {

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

bool IsViewSwitch(std::string_view selector) {
    return selector == "selectViewType:" || selector == "cancelOperation:" ||
           std::any_of(std::begin(kViewSwitches), std::end(kViewSwitches),
                       [selector](ViewSwitch const& entry) { return entry.selector == selector; });
}

}  // namespace

void KlxMapViewController::perform(std::string_view selector, CommandSender const* sender) {
    if (auto* command = actions_->actionFor(Selector::Named(selector))) command->doCommand(sender);
    usingContextualMenu_ = false;
    documentHasChanged();
}

bool KlxMapViewController::answers(std::string_view selector) const {
    auto const& table = commandSelectors();
    return std::find(table.begin(), table.end(), selector) != table.end() ||
           actions_->actionFor(Selector::Named(selector)) != nullptr;
}

bool KlxMapViewController::tryToPerform(std::string_view selector, CommandSender const* sender) {
    if (switchView(selector, sender)) return true;
    if (!answers(selector)) return Responder::tryToPerform(selector, sender);
    perform(selector, sender);
    return true;
}

bool KlxMapViewController::switchView(std::string_view selector, CommandSender const* sender) {
    ViewSwitch const* chosen = nullptr;
    if (selector == "selectViewType:") {
        int const segment = sender != nullptr ? sender->tag : -1;
        if (segment >= 0 && segment < static_cast<int>(std::size(kViewSwitches)))
            chosen = &kViewSwitches[segment];
    } else if (selector == "cancelOperation:") {
        if (coordinator_ != nullptr) coordinator_->cancelOperation();
        return true;
    } else {
        auto found = std::find_if(std::begin(kViewSwitches), std::end(kViewSwitches),
                                  [selector](ViewSwitch const& entry) { return entry.selector == selector; });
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

std::optional<bool> KlxMapViewController::validateMenuItem(MenuItem& item) {
    if (!answers(item.action) && !IsViewSwitch(item.action)) return Responder::validateMenuItem(item);
    Node* shown = parent();
    if (shown == nullptr) return false;
    if (auto* command = actions_->actionFor(Selector::Named(item.action)))
        return command->validateMenuItem(item);
    return !(item.action == "getInfoParent:" && NodeFacade(shown).IsRoot());
}

void KlxMapViewController::documentHasChanged() {
    HypertextFacade(hypertext()).DocumentHasChanged();
}

// Keys.

namespace {

bool Typeable(char32_t c) {
    return c == U' ' ||
           (c < 0x80 ? std::isalnum(static_cast<int>(c)) != 0 : u_isalnum(static_cast<UChar32>(c)));
}

}  // namespace

bool KlxMapViewController::keyDown(KeyEvent const& event) {
    std::u32string const& characters = event.characters;
    if (characters.empty()) return Responder::keyDown(event);
    char32_t const c = characters.front();
    Modifiers const& held = event.held;
    if (characters == U"\t") {
        if (held.control && held.shift)
            perform("previousTab:");
        else if (held.control)
            perform("nextTab:");
        else if (held.option) {
            if (textPane_ != nullptr) textPane_->switchToTextPane();
        } else
            perform("indentSelectedNotes:");
        return true;
    }
    // The controller itself is the sender of the extending and paging keys.
    CommandSender const self{.title = "", .tag = 0, .isTest = isTest_};
    if (held.shift) {
        switch (c) {
            case keys::kPageDown:
                perform("moveToEnd:", &self);
                return true;
            case keys::kPageUp:
                perform("moveToStart:", &self);
                return true;
            case keys::kDownArrow:
                perform("moveDownAndExtendSelection:", &self);
                return true;
            case keys::kUpArrow:
                perform("moveUpAndExtendSelection:", &self);
                return true;
            default:
                break;
        }
    }
    if (characters == U"\r") {
        if (textPane_ != nullptr && textPane_->isReading())
            perform("navigateForward:");
        else
            createNewNote(event);
        return true;
    }
    if (c == keys::kEnter && !held.command) {
        int const action = parent() != nullptr ? NodeSettings(parent()).EnterKeyAction() : -1;
        if (action == 0)
            perform("editName:");
        else if (action == 1 && openInspector_)
            openInspector_("action");
        return true;
    }
    if (c == keys::kForwardDelete || c == keys::kDelete || c == keys::kBackTab) {
        CommandSender const key{.title = "", .tag = 0, .isTest = isTest_};
        perform(c == keys::kForwardDelete ? "deleteForward:"
                : c == keys::kDelete      ? "delete:"
                                          : "outdentSelectedNotes:",
                &key);
        return true;
    }
    if (!held.command && !held.option && Typeable(c) && typer_ != nullptr && typer_->keyDown(c)) return true;
    if (characters == U" ") {
        if (textPane_ != nullptr) textPane_->switchToTextPane();
        return true;
    }
    return Responder::keyDown(event);
}

void KlxMapViewController::flagsChanged(Modifiers const& held) {
    if (mapCursor_ != nullptr) mapCursor_->flagsChanged(held, mapView());
}

// The pointer.

SPoint KlxMapViewController::mapPointFor(SPoint const& viewPoint) const {
    KlxMap* map = mapView();
    MapGeometry const* geometry = map != nullptr ? map->geometry() : nullptr;
    return geometry != nullptr ? geometry->mapPointFor(viewPoint) : SPoint(0, 0);
}

bool KlxMapViewController::mouseDown(MouseEvent const& event) {
    if (ignoreClicks_) return true;
    KlxMap* map = mapView();
    if (map == nullptr) return false;
    menuPos_ = mapPointFor(event.point);
    if (LinkInfo* link = map->linkClicked(event.point)) {
        map->stopAnimation();
        linkWidgetTracker_->trackLinkWidgets(link, *linkWidgets_);
        map->startAnimation();
        return true;
    }
    if (dragPolicy_ != nullptr) dragPolicy_->startDrag(event.point);
    if (coordinator_ != nullptr) coordinator_->hideHoverExpression();
    if (map->isTreemap()) {
        treemapMouseDown(event);
        return true;
    }
    if (event.clickCount == 2) {
        perform("createNote:");
    } else if (event.held.option) {
        if (marquee_ != nullptr) marquee_->startAt(event, map);
    } else {
        setDragScrolling(true);
    }
    map->resetCursorRects();
    return true;
}

void KlxMapViewController::treemapMouseDown(MouseEvent const& event) {
    KlxMap* map = mapView();
    LayoutInfo* item = map->itemAt(event.point);
    if (item == nullptr) return;
    if (event.held.shift)
        map->rangeSelect(item->GetNode());
    else if (event.held.command)
        item->Select(true);
    else
        item->Select();
    if (event.clickCount == 2) setParent(item->GetNode());
}

bool KlxMapViewController::mouseDragged(MouseEvent const& event) {
    if (linkWidgetTracker_->tracking()) {
        linkWidgetTracker_->mouseDragged(event.point);
        return true;
    }
    KlxMap* map = mapView();
    if (map == nullptr) return false;
    if (marquee_ != nullptr) marquee_->mouseDragged(event, map);
    if ((marquee_ == nullptr || !marquee_->active()) && dragPolicy_ != nullptr)
        map->doAutoscroll(dragPolicy_->drag(event.point, map));
    return true;
}

bool KlxMapViewController::mouseUp(MouseEvent const& event) {
    if (linkWidgetTracker_->tracking()) {
        linkWidgetTracker_->mouseUp(event.point);
        return true;
    }
    KlxMap* map = mapView();
    if (map == nullptr) return false;
    if (marquee_ != nullptr) marquee_->mouseUp(event, map);
    menuPos_ = mapPointFor(event.point);
    bool const scrolling = dragScrolling();
    bool const click = dragPolicy_ != nullptr && dragPolicy_->dragDistance(event.point) < kClickDistance;
    if (!event.held.shift && !event.held.command && click && scrolling) {
        selectUndoably(NodeVector());
        map->clearSelection();
    }
    StAnimationDuration const immediate(0);
    if (scrolling) {
        map->redraw();
        setDragScrolling(false);
        map->resetCursorRects();
    }
    return true;
}

bool KlxMapViewController::scrollWheel(ScrollEvent const&) {
    scrollDeadline_ = services_.now ? services_.now() + kScrollSettle : 0;
    if (!scrollTimerPending_) scheduleScrollTimer(kScrollSettle);
    setDragScrolling(true);
    if (coordinator_ != nullptr) coordinator_->hideHoverExpression();
    return false;
}

void KlxMapViewController::scheduleScrollTimer(double seconds) {
    if (!services_.after) return;
    scrollTimerPending_ = true;
    services_.after(seconds, [alive = std::weak_ptr(alive_)] {
        if (auto self = alive.lock()) (*self)->scrollTimerFired();
    });
}

void KlxMapViewController::scrollTimerFired() {
    // A later wheel event moved the deadline on: wait for the rest.
    double const left = scrollDeadline_ - services_.now();
    if (left > 0) {
        scheduleScrollTimer(left);
        return;
    }
    scrollTimerPending_ = false;
    setDragScrolling(false);
    if (KlxMap* map = mapView()) map->redraw();
}

// Selection.

void KlxMapViewController::selectUndoably(NodeVector const& after) {
    UndoableSelection::UndoFor(selectedNotes(), after, undoManager(), "Select");
}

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

void KlxMapViewController::clearSelection() {
    if (KlxMap* map = mapView()) map->clearSelection();
}

Node* KlxMapViewController::selectedNote() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->selectedNote() : nullptr;
}

NodeVector KlxMapViewController::selectedNotes() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->selectedNotes() : NodeVector();
}

// Note creation.

void KlxMapViewController::createNewNote(KeyEvent const& event) {
    if (HypertextFacade(hypertext()).Invalid() || !noteCreator_) return;
    menuPos_ = SPoint(0, 0);
    KlxMap* map = mapView();
    NoteCreatorRequest const request{
        .isMap = map != nullptr && map->viewState() != nullptr && map->viewState()->isMap(),
        .selected = selectedNote(),
        .viewParent = parent(),
        .actor = actor(),
        .held = event.held};
    created_.clear();
    {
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
    created_.clear();
    for (NoteHandle const& handle : made) {
        Node* note = handle.Get();
        if (note == nullptr) continue;
        NodeFacade(note).Changed(ChangedNode);
        if (Node* container = NodeFacade(note).Father()) NodeFacade(container).Changed(ChangedChildren);
    }
}

void KlxMapViewController::DidCreate(Node* note, bool editName) {
    if (note == nullptr) return;
    created_.push_back(NoteHandle(note));
    KlxMap* map = mapView();
    Node* container = NodeFacade(note).Father();
    LayoutInfo* record = map != nullptr && container != nullptr ? map->InfoFor(container) : nullptr;
    if (record != nullptr && record->IsValid() && !record->Expanded()) {
        map->select(container);
        perform("expand:");
    }
    if (menuPos_.x == 0 && menuPos_.y == 0) {
        NodePosition const position(note);
        menuPos_ = SPoint(position.GetDouble("Xpos"), position.GetDouble("Ypos"));
    }
    menuPos_.x += NodePosition(note).GetWidth() + 0.5;
    if (commandHelper_ != nullptr) commandHelper_->didCreate(note);
    if (editName) perform("editName:");
}

// Hints, expansion and editing.

void KlxMapViewController::updateHints() {
    if (coordinator_ == nullptr) return;
    Node* shown = parent();
    bool const hints = shown != nullptr && NodeFacade(shown).Valid() && NodeFacade(shown).IsRoot() &&
                       NodeFacade(shown).ChildCount() < 3;
    coordinator_->showHints(hints);
}

NodeVector KlxMapViewController::expandedNotes() const {
    Node* shown = parent();
    if (shown == nullptr) return NodeVector();
    return NodeFacade(shown).Collect([this](Node const* note) {
        if (NodeFacade(note).Son() == nullptr) return false;
        LayoutInfo const* record = infoFor(note);
        return record != nullptr && record->Expanded();
    });
}

void KlxMapViewController::updateExpansionState() {
    ViewState* state = viewState();
    if (state == nullptr) return;
    state->expanded(expandedNotes());
    if (coordinator_ != nullptr) coordinator_->updateViewState(state);
}

void KlxMapViewController::closeEditingSession() {
    if (Node* note = selectedNote()) {
        if (LayoutInfo* record = infoFor(note)) record->Edited();
    }
}

void KlxMapViewController::willUpdateLayout() {
    updateHints();
    if (coordinator_ == nullptr) return;
    coordinator_->updateTabs();
    if (KlxMap* map = mapView(); map != nullptr && map->usingAttributeBrowser())
        coordinator_->updateAttributeBrowser();
}

// Forwarding to the view, the coordinator and the helpers.

KlxMap* KlxMapViewController::mapView() const {
    return mapView_.lock().get();
}

ViewState* KlxMapViewController::viewState() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->viewState() : nullptr;
}

Hypertext* KlxMapViewController::hypertext() const {
    Node* shown = parent();
    return shown != nullptr ? NodeFacade(shown).GetHypertext() : HypertextFacade::NoHypertext();
}

Node* KlxMapViewController::parent() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->parent() : nullptr;
}

void KlxMapViewController::setParent(Node* note) {
    if (KlxMap* map = mapView()) map->setParentSafely(note);
}

LayoutInfo* KlxMapViewController::infoFor(Node const* note) const {
    KlxMap* map = mapView();
    return map != nullptr ? map->InfoFor(note) : nullptr;
}

std::shared_ptr<platform::UndoManager> KlxMapViewController::undoManager() const {
    KlxMap* map = mapView();
    if (map != nullptr && map->undoManager() != nullptr) return map->undoManager();
    if (undoManagerForTesting_ == nullptr) undoManagerForTesting_ = platform::UndoManager::Make();
    return undoManagerForTesting_;
}

void KlxMapViewController::focusOn(Node* note) {
    if (auto undo = undoManager()) {
        undo->Register([alive = std::weak_ptr(alive_), former = NoteHandle(parent())] {
            auto self = alive.lock();
            if (self != nullptr && former) (*self)->focusOn(former.Get());
        });
    }
    setParent(note);
}

double KlxMapViewController::margin() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->margin() : 0;
}

void KlxMapViewController::viewStateHasChanged(ViewState* state) {
    if (coordinator_ != nullptr) coordinator_->viewStateHasChanged(state);
    updateHints();
}

void KlxMapViewController::needsBackdrop(bool flag) {
    if (coordinator_ != nullptr) coordinator_->needsBackdrop(flag);
}

void KlxMapViewController::updateBackdrop(bool flag) {
    if (coordinator_ != nullptr) coordinator_->updateBackdrop(parent(), flag);
}

void KlxMapViewController::useAttributeBrowser(bool flag) {
    if (coordinator_ != nullptr) coordinator_->useAttributeBrowser(flag);
}

Node* KlxMapViewController::dragging() const {
    return dragPolicy_ != nullptr ? dragPolicy_->dragging() : nullptr;
}

void KlxMapViewController::setDragging(Node* note) {
    if (dragPolicy_ != nullptr) dragPolicy_->setDragging(note);
}

bool KlxMapViewController::dragScrolling() const {
    return dragPolicy_ != nullptr && dragPolicy_->dragScrolling();
}

void KlxMapViewController::setDragScrolling(bool flag) {
    if (dragPolicy_ != nullptr) dragPolicy_->setDragScrolling(flag);
}

void KlxMapViewController::drawMarquee(DC& dc) {
    if (marquee_ != nullptr) marquee_->draw(dc);
}

void KlxMapViewController::willSetParent() {
    if (coordinator_ != nullptr) coordinator_->removeHoverView();
}

void KlxMapViewController::didSetParent() {
    if (coordinator_ != nullptr) coordinator_->didSetParent(parent());
}

void KlxMapViewController::updateCurrentThumbnail() {
    if (coordinator_ != nullptr) coordinator_->updateCurrentThumbnail();
}

void KlxMapViewController::didSelectTextTabAtIndex(std::int64_t index) {
    if (coordinator_ != nullptr) coordinator_->didSelectTextTabAtIndex(index);
}

void KlxMapViewController::willRestoreViewState(ViewState& state) {
    closeEditingSession();
    useAttributeBrowser(state.viewType() == ViewState::kAttributeBrowser);
    if (coordinator_ != nullptr) coordinator_->willRestoreViewState(state);
}

double KlxMapViewController::splitViewRatio() const {
    return coordinator_ != nullptr ? coordinator_->splitViewRatio() : 0;
}

void KlxMapViewController::splitViewDidResize() {
    if (coordinator_ != nullptr) coordinator_->splitViewDidResize();
}

void KlxMapViewController::attributesHaveChanged() {
    if (textPane_ != nullptr) textPane_->attributesHaveChanged();
}

int KlxMapViewController::draggingEntered(DropData const& drop) {
    return dragPolicy_ != nullptr ? dragPolicy_->draggingEntered(drop) : 0;
}

bool KlxMapViewController::performDragOperation(DropData const& drop) {
    return dragPolicy_ != nullptr && dragPolicy_->performDragOperation(drop);
}

void KlxMapViewController::concludeDragOperation(DropData const& drop) {
    if (dragPolicy_ != nullptr) dragPolicy_->concludeDragOperation(drop);
}

void KlxMapViewController::draggingExited() {
    if (dragPolicy_ != nullptr) dragPolicy_->draggingExited();
}

void KlxMapViewController::dontTrackLink() {
    if (coordinator_ != nullptr) coordinator_->dontTrackLink();
    isTrackingLink_ = false;
    if (KlxMap* map = mapView(); map != nullptr && map->isTreemap()) map->redraw();
}

void KlxMapViewController::showErrors() {
    if (coordinator_ != nullptr) coordinator_->showErrors();
}

void KlxMapViewController::editBackground() {
    perform("editBackground:");
}

void KlxMapViewController::moveUp() {
    perform("moveUp:");
}

void KlxMapViewController::moveDown() {
    perform("moveDown:");
}

void KlxMapViewController::renamed(Node* note) {
    KlxMap* map = mapView();
    if (map == nullptr || parent() == nullptr) return;
    LayoutInfo* record = map->InfoFor(note);
    switch (NodeSettings(parent()).ExpandMode()) {
        case 2:
            map->expandHorizontally(record);
            break;
        case 3:
            map->expandVertically(record);
            break;
        case 4:
            map->expandProportionately(record);
            break;
        case 5:
            map->doShrinkToFit(record);
            break;
        default:
            break;
    }
}

void KlxMapViewController::resized(Node* note) {
    KlxMap* map = mapView();
    if (map == nullptr || parent() == nullptr) return;
    if (NodeSettings(parent()).ExpandMode() == 5) map->doShrinkToFit(map->InfoFor(note));
}

std::string KlxMapViewController::chosenCursor() const {
    return mapCursor_ != nullptr ? mapCursor_->chosenCursor(dragScrolling()) : std::string("default");
}

void KlxMapViewController::addParkingSpace(KlxParkingSpaceView* space) {
    if (coordinator_ != nullptr) coordinator_->addParkingSpace(space);
}

Node* KlxMapViewController::attributeBrowserNodeAt(SPoint const& point) const {
    return coordinator_ != nullptr ? coordinator_->attributeBrowserNodeAt(point) : nullptr;
}

Node* KlxMapViewController::treemapNodeAt(SPoint const& point) const {
    KlxMap* map = mapView();
    LayoutInfo* record = map != nullptr ? map->itemAt(point) : nullptr;
    return record != nullptr ? record->GetNode() : nullptr;
}

}  // namespace weft

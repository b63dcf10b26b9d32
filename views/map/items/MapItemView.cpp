/*
 * Ties one note's record to the widgets that show it and the map it lies on. Once awake has built
 * the helpers, willInstall takes a record, places the view and fills the fields; willBeSetAside or
 * willBeRecycled ends that use. A press runs from hitTest to mouseDown, which picks a part, and on
 * to mouseDragged and mouseUp, which feed that part unless the press was routed to another item's
 * view. Map, policies, state and commands are looked up through the controller each time, so they
 * are null after willClose and their users check for it.
 */
#include "views/map/items/MapItemView.h"

#include <cmath>
#include <optional>
#include <utility>

#include "actions/undo/UndoableSelection.h"
#include "foundation/graphics/DC.h"
#include "model/changes/StChanges.h"
#include "model/nodes/Node.h"
#include "platform/Log.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemAdjuster.h"
#include "views/map/items/MapItemCaptionFormatter.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemEditing.h"
#include "views/map/items/MapItemFormatter.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/outline/ColumnView.h"
#include "views/undo/UndoableViewState.h"

namespace weft {

namespace {

constexpr double kNoMapMargin = 32;
constexpr double kTrackingSlack = 8;
// A size change of at most this many points leaves the fields where they are.
constexpr double kAdjustSlack = 1.0;

// The event as another item view sees it.
ItemMouseEvent Relocated(ItemMouseEvent event, SRect const& from, SRect const& to) {
    // The point on the map stays the same while the origin changes: with from at (100, 50) and to
    // at (300, 80), a location of (10, 10) becomes (-190, -20), outside the other view.
    event.location =
        SPoint(event.location.x + from.Left() - to.Left(), event.location.y + from.Top() - to.Top());
    return event;
}

}  // namespace

MapItemView::MapItemView(SRect const& frame, ItemWidgets widgets)
    : widgets_(std::move(widgets)), frame_(frame) {
    if (name() != nullptr) name()->SetDelegate(this);
}

MapItemView::~MapItemView() {
    // The field lives in widgets_, which is destroyed after this body has run, so it must not keep
    // a pointer to the view.
    if (name() != nullptr) name()->SetDelegate(nullptr);
}

void MapItemView::awake() {
    draggedPart_.reset();
    captionFormatter_ = std::make_unique<MapItemCaptionFormatter>(this);
    formatter_ = std::make_unique<MapItemFormatter>(this);
    adjuster_ = std::make_unique<MapItemAdjuster>(this);
    editing_ = std::make_unique<MapItemEditing>(this);
    geometry_ = std::make_unique<MapItemGeometry>(this);
    for (ItemField* field : {name(), subtitle(), caption()})
        if (field != nullptr) field->SetDelegate(this);
    if (surface() != nullptr) surface()->FrameChanged(frame_);
}

// The view and its frame.

void MapItemView::SetFrame(SRect const& frame) {
    // The change is the length of the size difference, taken before the old frame is overwritten.
    // From 100 by 40 to 103 by 44 it is 5 and the fields are placed again; to 100 by 41 it is
    // exactly 1 and they stay. A pure move gives 0.
    double const change = std::hypot(static_cast<float>(frame.Width() - frame_.Width()),
                                     static_cast<float>(frame.Height() - frame_.Height()));
    doSetFrame(frame);
    if (change > kAdjustSlack) adjust();
}

void MapItemView::doSetFrame(SRect const& frame) {
    frame_ = frame;
    if (surface() != nullptr) surface()->FrameChanged(frame_);
}

void MapItemView::SetAlpha(double alpha) {
    alpha_ = alpha;
    if (surface() != nullptr) surface()->AlphaChanged(alpha_);
}

ItemView& MapItemView::Animator() {
    return animated_;
}

void MapItemView::Animated::animate(std::function<void(MapItemView&, double)> step) {
    // The weak hold guards the raw pointer beside it. It expires when the view is destroyed and
    // also when willBeSetAside swaps alive_ for a new one, so steps begun for one note stop even
    // though the view lives on.
    std::weak_ptr<int> alive = view_.alive_;
    MapItemView* view = &view_;
    AnimationContext::Animate([alive, view, step = std::move(step)](double t) {
        if (!alive.expired()) step(*view, t);
    });
}

void MapItemView::Animated::SetFrame(SRect const& frame) {
    SRect const from = view_.Frame();
    animate([from, frame](MapItemView& view, double t) {
        // The last step sets the target itself, free of rounding, through SetFrame, which may
        // place the fields again. The steps before it use doSetFrame and leave the fields alone.
        if (t >= 1) {
            view.SetFrame(frame);
            return;
        }
        view.doSetFrame(SRect(from.Left() + (frame.Left() - from.Left()) * t,
                              from.Top() + (frame.Top() - from.Top()) * t,
                              from.Right() + (frame.Right() - from.Right()) * t,
                              from.Bottom() + (frame.Bottom() - from.Bottom()) * t));
    });
}

void MapItemView::Animated::SetAlpha(double alpha) {
    double const from = view_.Alpha();
    animate([from, alpha](MapItemView& view, double t) { view.SetAlpha(from + (alpha - from) * t); });
}

void MapItemView::RemoveFromSuperview() {
    // The host is asked to let go before the weak link is cleared. A repeated call still reaches
    // the surface but no longer the host.
    if (auto host = superview_.lock()) host->RemoveItemView(this);
    superview_.reset();
    if (surface() != nullptr) surface()->Removed();
}

void MapItemView::SetNeedsDisplay() {
    if (surface() != nullptr) surface()->SetNeedsDisplay();
}

// What the view reaches.

std::shared_ptr<KlxMap> MapItemView::mapView() const {
    return controller_ != nullptr ? controller_->mapView() : nullptr;
}

DrawingPolicy* MapItemView::drawingPolicy() const {
    auto map = mapView();
    return map != nullptr ? map->drawingPolicy() : nullptr;
}

ViewState* MapItemView::viewState() const {
    auto map = mapView();
    return map != nullptr ? map->viewState() : nullptr;
}

LayoutPolicy* MapItemView::layoutPolicy() const {
    auto map = mapView();
    return map != nullptr ? map->layoutPolicy() : nullptr;
}

MapCommands* MapItemView::commands() const {
    auto map = mapView();
    return map != nullptr ? map->commands() : nullptr;
}

SRect MapItemView::bodyRect() const {
    return geometry_ != nullptr ? geometry_->bodyRect() : SRect();
}

SRect MapItemView::titleBarRect() const {
    return geometry_ != nullptr ? geometry_->titleBarRect() : SRect();
}

KlxPartCode MapItemView::partHitBy(SPoint const& point) const {
    return geometry_ != nullptr ? geometry_->partHitBy(point) : 0;
}

std::unique_ptr<MapItemPart> MapItemView::makePart(KlxPartCode code) {
    auto map = mapView();
    // Callers use the part without a null check, so partFor has to return one. Without a map a
    // plain part is made.
    return map != nullptr ? map->partFor(code, *this) : std::make_unique<MapItemPart>(code, *this);
}

double MapItemView::margin() const {
    auto map = mapView();
    if (info_ == nullptr || info_->GetNode() == nullptr || map == nullptr) return kNoMapMargin;
    return map->margin();
}

bool MapItemView::editingName() const {
    return editing_ != nullptr && editing_->editingName();
}
bool MapItemView::editingSubtitle() const {
    return editing_ != nullptr && editing_->editingSubtitle();
}
bool MapItemView::editingCaption() const {
    return editing_ != nullptr && editing_->editingCaption();
}
bool MapItemView::editingColumn() const {
    return editing_ != nullptr && editing_->editingColumn();
}

bool MapItemView::isKeyWindow() const {
    return surface() != nullptr && surface()->IsKeyWindow();
}

// Installation and refreshing.

void MapItemView::willInstall(LayoutInfo* record) {
    // The record goes in before the frame, because a change of size runs adjust, which casts the
    // shadow from info_. The refresh comes last, when both are in place.
    setInfo(record);
    setViewFrame(record);
    updateValues();
    // If the name still reads as willBeRecycled left it, the refresh did not reach the field, and
    // one more is tried.
    if (name() != nullptr && name()->Text() == kRecycledString) updateValues();
}

void MapItemView::setViewFrame(LayoutInfo* record) {
    if (record != nullptr && frame_ != record->Frame()) SetFrame(record->Frame());
}

void MapItemView::adjust() {
    ViewState* state = viewState();
    if (drawingPolicy() == nullptr || state == nullptr || state->viewType() == ViewState::kNone) return;
    if (adjuster_ != nullptr) adjuster_->adjust();
    castShadow();
}

void MapItemView::castShadow() {
    ItemSurface* shown = surface();
    DrawingPolicy* policy = drawingPolicy();
    if (shown == nullptr || policy == nullptr) return;
    // An empty answer, here or for the blur below, leaves the surface with what it already has;
    // willBeRecycled is where both go back to their defaults.
    if (std::optional<ItemShadow> cast = shadow_.withShadow(*policy, info_, bodyRect()))
        shown->SetShadow(std::move(*cast));
    if (std::optional<double> radius = shadow_.updateFilters(info_, info_ != nullptr && info_->IsSelected()))
        shown->SetTitleBlur(*radius);
}

void MapItemView::changedScale() {
    if (info_ != nullptr) info_->ResetTitleCache();
    valuesHaveChanged();
}

void MapItemView::updateValues() {
    if (formatter_ == nullptr) return;
    // There are three outcomes. When updating is allowed, the fields are filled, placed and
    // redrawn. When it is refused but the formatter is not editing, as while another note is
    // dragged, the texts are refreshed without being placed and owesValues_ stays true. While the
    // formatter is editing nothing is touched, so typing is not overwritten.
    owesValues_ = !canUpdateValues();
    if (!owesValues_) {
        formatter_->update();
        captionFormatter_->update();
        adjust();
        SetNeedsDisplay();
    } else if (!formatter_->isEditing()) {
        formatter_->update();
        captionFormatter_->update();
    }
}

bool MapItemView::canUpdateValues() const {
    auto map = mapView();
    if (info_ == nullptr || !info_->InUse() || map == nullptr || map->drawingPolicy() == nullptr)
        return false;
    // Both helpers are used unchecked. updateValues tests formatter_ before calling, and editing_
    // is made and dropped along with it; another caller must come after awake and before
    // willClose.
    if (formatter_->isEditing() || editing_->isEditing()) return false;
    MapCommands* helper = map->commands();
    Node* dragged = helper != nullptr ? helper->dragging() : nullptr;
    // A drag holds back the other notes' views, while the dragged note's own goes on refreshing.
    return dragged == nullptr || dragged == info_->GetNode();
}

void MapItemView::willBeRecycled() {
    willBeSetAside();
    if (name() != nullptr) name()->SetText(kRecycledString);
    if (editing_ != nullptr) editing_->willBeRecycled();
    // The next note it shows casts its own shadow, or none.
    shadow_.setBlurred(false);
    if (ItemSurface* shown = surface()) {
        shown->SetShadow(ItemShadow{});
        shown->SetTitleBlur(0);
    }
}

void MapItemView::willBeSetAside() {
    RemoveFromSuperview();
    // What was begun for the note it showed (animations, parts, columns) ends here: none of it
    // may reach the next note it shows.
    alive_ = std::make_shared<int>(0);
    // zoomIn fades the view to 0, so the alpha is put back for the next use. This comes after
    // alive_ is replaced, when no earlier step can fade it again.
    SetAlpha(1);
    draggedPart_.reset();
    pressRoute_.reset();
    hasMoved_ = false;
}

void MapItemView::willClose() {
    // The controller is told while the view still has its helpers; dropping the pointer then cuts
    // the view off from the map.
    if (controller_ != nullptr) controller_->willClose();
    controller_ = nullptr;
    adjuster_.reset();
    formatter_.reset();
    editing_.reset();
    geometry_.reset();
}

// Pointer and keys.

MapItemView::Hit MapItemView::hitTest(SPoint const& inSuperview) const {
    if (controller_ == nullptr) return Hit::kNone;
    SPoint const point(inSuperview.x - frame_.Left(), inSuperview.y - frame_.Top());
    KlxPartCode const part = partHitBy(point);
    // A locked note gives up its body here, yet its other parts can still be hit.
    if (part == kBodyPart && isLocked()) return Hit::kNone;
    if (part != 0) return Hit::kItem;
    if (!bodyRect().HitBy(point)) return Hit::kNone;
    // No part in the body is a body click, which a locked note leaves to the map.
    if (isLocked()) return Hit::kNone;
    for (ItemField* field : {name(), subtitle(), caption()})
        if (field != nullptr && field->Shown() && field->Frame().HitBy(point)) return Hit::kField;
    return Hit::kItem;
}

SRect MapItemView::trackingRect() const {
    SRect area = bodyRect();
    area.Inflate(kTrackingSlack, kTrackingSlack);
    return area;
}

void MapItemView::mouseEntered() {
    if (MapCommands* helper = commands()) helper->displayHoverExpressionFor(info_);
}

void MapItemView::mouseExited() {
    if (MapCommands* helper = commands()) helper->hideHoverExpressionFor(info_);
}

bool MapItemView::mouseDown(ItemMouseEvent const& event) {
    auto map = mapView();
    MapCommands* helper = commands();
    if (helper != nullptr) helper->hideHoverExpressionFor(info_);
    if (helper != nullptr && helper->ignoreClicks()) return false;
    if (map != nullptr) map->didClickOnItem();
    // A click on a link is left to the map, which has been told of the click by now, and no part
    // or drag is set up for it.
    if (clickedOnLinkWidget(event.location)) return false;
    pressRoute_.reset();
    draggedPart_ = makePart(partHitBy(event.location));
    // The dragged note is named before the part sees the press, so a refresh set off by the part
    // already finds the drag in canUpdateValues. A locked note is not named.
    if (!isLocked() && helper != nullptr && info_ != nullptr) helper->setDragging(info_->GetNode());
    hasMoved_ = false;
    if (draggedPart_->MouseDown(event)) return true;
    // A part that declined the press is not asked again: a second send would repeat what the
    // first did, such as toggling a locked note's selection back.
    if (draggedPart_->Code() != kNoPart) return false;
    // A press that gets here hit no part, and is tried once more as a press on the body.
    draggedPart_ = makePart(kBodyPart);
    return draggedPart_->MouseDown(event);
}

void MapItemView::rightMouseDown(ItemMouseEvent const& event) {
    MapCommands* helper = commands();
    if (helper != nullptr && helper->ignoreClicks()) return;
    KlxPartCode const code = partHitBy(event.location);
    // The part is a local, so a secondary press leaves draggedPart_ and any press in progress as
    // they were.
    std::unique_ptr<MapItemPart> part = makePart(code != kNoPart ? code : kBodyPart);
    if (part->MenuForEvent(event) == MapItemPart::Menu::kPrototype) {
        if (controller_ != nullptr) controller_->choosePrototype();
        return;
    }
    auto map = mapView();
    if (map != nullptr && map->surface() != nullptr)
        map->surface()->showItemMenu(
            SPoint(event.location.x + frame_.Left(), event.location.y + frame_.Top()));
}

bool MapItemView::mouseDragged(ItemMouseEvent const& event) {
    if (auto promoted = pressRoute_.lock()) {
        MapItemView* other = promoted->itemView();
        return other->mouseDragged(Relocated(event, frame_, other->Frame()));
    }
    // An open editor is closed even if the note then proves to be locked and the drag is left to
    // the map.
    if (editing_ != nullptr) editing_->closeEditor();
    if (isLocked()) return false;
    auto map = mapView();
    if (map != nullptr) map->didBeginDrag();
    // This and the batch below act by being built and destroyed, so their scopes count: this one
    // lasts to the end of the call, the batch just for the part's move.
    StAnimationDuration immediate(0);
    if (draggedPart_ != nullptr && info_ != nullptr) {
        StChanges batch(info_->GetNode());
        draggedPart_->MouseDragged(event);
    }
    return true;
}

void MapItemView::mouseUp(ItemMouseEvent const& event) {
    if (auto promoted = pressRoute_.lock()) {
        // The route is cleared before the release is passed on, so nothing the release sets off
        // finds it still standing. Clearing the drag and telling the map are left to the other
        // view's mouseUp.
        pressRoute_.reset();
        // This view's own part handed the press over and takes no release.
        draggedPart_.reset();
        MapItemView* other = promoted->itemView();
        other->mouseUp(Relocated(event, frame_, other->Frame()));
        SetNeedsDisplay();
        return;
    }
    pressRoute_.reset();
    // The drag is cleared before the part acts; otherwise canUpdateValues would go on refusing
    // other notes' refreshes during the release.
    if (MapCommands* helper = commands()) helper->setDragging(nullptr);
    // The release's move may give this view back before the part is done with it (a note
    // dropped into another becomes its child, drawn inside it): the part, and the map, are held
    // till then.
    std::unique_ptr<MapItemPart> const part = std::move(draggedPart_);
    auto map = mapView();
    if (part != nullptr) part->MouseUp(event);
    if (map != nullptr) map->didEndDrag();
    if (part != nullptr && part->Code() != 0) SetNeedsDisplay();
}

void MapItemView::doMouseUp(ItemMouseEvent const& event, MapItemPart* part) {
    if (DrawingPolicy* policy = drawingPolicy(); policy != nullptr && part != nullptr)
        policy->MouseUp(event, *part);
}

bool MapItemView::clickedOnLinkWidget(SPoint const& point) const {
    auto map = mapView();
    if (info_ == nullptr || !info_->IsAdornment() || map == nullptr) return false;
    return map->linkClicked(SPoint(point.x + frame_.Left(), point.y + frame_.Top())) != nullptr;
}

bool MapItemView::isLocked() const {
    // A missing or invalid record counts as unlocked.
    if (info_ == nullptr || info_->Invalid()) return false;
    return info_->IsLocked();
}

void MapItemView::didPromote() {
    if (draggedPart_ != nullptr) draggedPart_->DidPromote();
}

void MapItemView::select(Modifiers const& held) {
    auto map = mapView();
    if (info_ == nullptr || map == nullptr || controller_ == nullptr) return;
    // A press without command on a selected note changes nothing, so a selection of several notes
    // survives it. Shift makes no difference here.
    if (info_->IsSelected() && !held.command) return;
    // The undo step takes the selection as it stands, so it has to come before the controller
    // changes it.
    UndoableSelection::UndoFor(map->selectedNotes(), NodeVector(info_->GetNode()), map->undoManager(),
                               "Select");
    controller_->select(info_, held.shift, held.command);
}

void MapItemView::becomeFirstResponder() {
    if (auto map = mapView()) map->updateBackdrop(true);
}

void MapItemView::resignFirstResponder() {
    if (auto map = mapView()) map->updateBackdrop(false);
}

void MapItemView::makeFirstResponder() {
    if (surface() != nullptr) surface()->MakeFirstResponder();
}

// Editing.

void MapItemView::beginEditingName() {
    // The refresh goes first, because canUpdateValues refuses while an edit is under way. The
    // title is prepared next, and the field takes the keys last.
    valuesHaveChanged();
    updateTitleForEditing();
    if (name() != nullptr) name()->Begin();
}

void MapItemView::updateTitleForEditing() {
    if (editing_ != nullptr) editing_->setEditingName(true);
    if (formatter_ != nullptr) formatter_->updateTitleForEditing();
    updateInsertionPointColor(name());
}

void MapItemView::updateInsertionPointColor(ItemField* field) {
    if (field != nullptr && formatter_ != nullptr) field->SetInsertionPointColor(formatter_->textColor());
}

bool MapItemView::doCommand(ItemField& field, FieldCommand command) {
    MapCommands* helper = commands();
    LayoutPolicy* layout = layoutPolicy();
    bool const canIndent = layout != nullptr && layout->CanIndent();
    ViewState* state = viewState();
    bool const columns = state != nullptr && state->hasColumns();
    switch (command) {
        case FieldCommand::kInsertTab:
            if (canIndent) {
                // Tab counts as handled even without commands to carry it out. With columns it
                // moves between them instead of changing the indent; the backtab case mirrors
                // this.
                if (helper != nullptr) columns ? helper->nextColumn() : helper->indent();
                return true;
            }
            // Where the layout cannot indent, Tab in the name brings up the subtitle, and the key
            // is then handed back for the field to act on.
            if (&field == name() && subtitle() != nullptr) subtitle()->SetShown(true);
            return false;
        case FieldCommand::kInsertBacktab:
            if (!canIndent) return false;
            if (helper != nullptr) columns ? helper->previousColumn() : helper->outdent();
            return true;
        case FieldCommand::kDeleteBackward:
            // Backspace asks for a deletion when the field is empty and the note has no text;
            // otherwise it stays an ordinary key in the field.
            if (!field.Text().empty() || info_ == nullptr || info_->HasText()) return false;
            if (helper != nullptr) helper->deleteForward();
            return true;
        case FieldCommand::kInsertNewline:
            if (controller_ != nullptr) {
                // The field's text is handed over before the editor closes. Without a controller
                // the key is still taken, so no line break is typed.
                controller_->edited(field);
                controller_->closeEditor();
            }
            return true;
        case FieldCommand::kOther:
            return false;
    }
    return false;
}

void MapItemView::editColumn(int column) {
    ColumnView* cell = info_ != nullptr ? info_->GetColumnView(column) : nullptr;
    if (cell != nullptr && editing_ != nullptr) editing_->setEditingColumn(cell->DoClick());
}

void MapItemView::editedColumn(int column, std::string const& text) {
    ViewState* state = viewState();
    if (info_ == nullptr || state == nullptr) return;
    // The view state turns the column number into the attribute to write, and the text is stored
    // before the keys go back to the surface.
    info_->Set(state->columnAttribute(column), text);
    makeFirstResponder();
}

// Drawing and zooming.

void MapItemView::draw(DC& dc) {
    if (info_ == nullptr) return;
    auto map = mapView();
    if (map == nullptr) {
        platform::Log(platform::LogLevel::Warning, "Map item " + info_->DebugName() + " has no mapView");
        return;
    }
    DrawingPolicy* policy = map->drawingPolicy();
    ViewState* state = map->viewState();
    if (policy == nullptr || state == nullptr) return;
    dc.Save();
    state->willDraw(map->bounds());
    // The policy's Draw is given no DC, so the view state carries it. It is lent for this one
    // drawing and cleared below, or the state would keep a pointer past the DC's use.
    state->setDC(&dc);
    bool const selected = info_->IsSelected();
    SRect const body = bodyRect();
    info_->SetDrawingRect(body);
    policy->Draw(info_, body, map->GetLayout(), selected, isKeyWindow());
    state->setDC(nullptr);
    dc.Restore();
}

void MapItemView::zoomIn() {
    auto map = mapView();
    if (map == nullptr || info_ == nullptr) return;
    // The undo step is taken now, before the focus moves at the end of the animation.
    UndoableViewState::UndoFor(std::weak_ptr<UndoableViewTarget>(map), map->undoManager(), "Focus View");
    SRect grown = frame_;
    // The frame grows by its own width and height on every side, to three times its size each way:
    // 100 by 40 at (200, 100) ends as 300 by 120 at (100, 60).
    grown.Inflate(frame_.Width(), frame_.Height());
    // The closing step looks up the note and the map again and does not use the view, since any of
    // them may be gone by then. A note deleted or hidden meanwhile leaves the focus where it is.
    NoteHandle const note(info_->GetNode());
    std::weak_ptr<KlxMap> const weakMap = map;
    MapItemView* view = this;
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault,
        [view, grown] {
            view->Animator().SetFrame(grown);
            view->Animator().SetAlpha(0);
        },
        [weakMap, note] {
            auto map = weakMap.lock();
            Node* container = note.Get();
            if (map == nullptr || container == nullptr || container->IsHidden()) return;
            NodeFacade const facade(container);
            SPoint scroll(facade.GetDouble("MapScrollX"), facade.GetDouble("MapScrollY"));
            // The parent changes before scale and offset are read, so both are those of the map as
            // it now stands.
            map->setParentSafely(container);
            double const scale = map->mapScale();
            // The stored scroll is multiplied by the scale: a stored x of 50 at scale 2 with an
            // offset of 20 gives 50 * 2 + 20 / 2 = 110.
            scroll = SPoint(scroll.x * scale + map->offset().x / 2, scroll.y * scale + map->offset().y / 2);
            map->scrollToPoint(scroll);
        });
}

void MapItemView::zoomOut() {
    auto map = mapView();
    if (map == nullptr || info_ == nullptr || info_->IsRoot()) return;
    UndoableViewState::UndoFor(std::weak_ptr<UndoableViewTarget>(map), map->undoManager(), "Focus View");
    // The new parent is the father of the note the map shows now, not of this item's note.
    map->setParentSafely(NodeFacade(map->parent()).Father());
}

}  // namespace weft

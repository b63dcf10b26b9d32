#include "views/map/KlxMap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/graphics/DC.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/document/WeftwanderFacade.h"
#include "model/links/Link.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeSelection.h"
#include "platform/UndoManager.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ChangeableView.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/WebAddress.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

namespace {

constexpr double kTreemapTrackingOpacity = 0.4;
constexpr double kSlowLinks = 0.01;
constexpr double kSlowLinksWhileDragging = 1.0 / 30;
constexpr double kSplitRatioSlack = 0.01;
constexpr double kScrollMargin = 8;

}  // namespace

KlxMap::KlxMap(MapParts parts, MapServices services, MapSurface* surface)
    : parts_(std::move(parts)),
      services_(std::move(services)),
      surface_(surface),
      undoManager_(platform::UndoManager::Make()) {
    viewState_ = std::make_unique<ViewState>();
    viewState_->beMap();
    parts_.linkAnimator->attach(*this);
}

KlxMap::~KlxMap() {
    // The document's delivery may still hold the bridge for a moment; it skips a bridge no
    // longer registered, and the last holder lets it go.
    removeFromDocument();
    layout_.Clear();
}

void KlxMap::awake() {
    margin_ = kMapMargin;
    if (viewState_ == nullptr) viewState_ = std::make_unique<ViewState>();
    viewState_->setScale(mapScale());
    viewState_->beMap();
    parts_.linkAnimator->start();
    setChangeable(std::make_shared<ChangeableView>(parts_.changes));
    if (document_ != nullptr) HypertextFacade(document_).AddView(changeable_);
    layoutAfterResizing_ = true;
    updatePolicies();
}

void KlxMap::setDocument(Hypertext* document) {
    document_ = document;
    if (document_ != nullptr && changeable_ != nullptr) HypertextFacade(document_).AddView(changeable_);
}

void KlxMap::removeFromDocument() {
    if (document_ != nullptr && changeable_ != nullptr)
        HypertextFacade(document_).RemoveView(changeable_.get());
}

void KlxMap::setChangeable(std::shared_ptr<ChangeableView> bridge) {
    if (bridge == changeable_) return;
    changeable_ = std::move(bridge);
}

void KlxMap::willClose() {
    if (closing_) return;
    parts_.layoutDriver->resetLayout();
    closing_ = true;
    parts_.textTabs->willClose();
    parts_.itemManager.reset();
    removeFromDocument();
    changeable_.reset();
    setViewState(nullptr);
    setViewController(nullptr);
    // The other helpers stay until the view goes, so that a late call finds them.
    parts_.highlighter->detach();
    parts_.linkAnimator->willClose();
    document_ = nullptr;
}

void KlxMap::setViewController(MapViewController* controller) {
    if (viewController_ != nullptr && viewController_ != controller) {
        Responder::setNextResponder(viewController_->nextResponder());
        viewController_->setNextResponder(nullptr);
    }
    viewController_ = controller;
    if (controller != nullptr && nextResponder() != controller) {
        Responder* former = nextResponder();
        Responder::setNextResponder(controller);
        controller->setNextResponder(former);
    }
}

void KlxMap::setNextResponder(Responder* next) {
    if (viewController_ != nullptr)
        viewController_->setNextResponder(next);
    else
        Responder::setNextResponder(next);
}

// View state and policies.

void KlxMap::setViewState(std::unique_ptr<ViewState> state) {
    notesMayHaveChanged();
    // Another tab's state has a place of its own.
    leftMapAt_.reset();
    returnTo_.reset();
    viewState_ = std::move(state);
    if (viewState_ == nullptr) {
        if (viewController_ != nullptr) viewController_->viewStateHasChanged(nullptr);
        return;
    }
    updateViewState();
}

void KlxMap::updateViewState() {
    if (viewState_ == nullptr) return;
    viewState_->activate();
    // The controller may scroll while it takes the state; the state keeps its own position.
    SPoint const scroll = viewState_->scrollPos();
    if (viewController_ != nullptr) viewController_->viewStateHasChanged(viewState_.get());
    viewState_->setScrollPos(scroll);
}

void KlxMap::viewStateHasChanged() {
    updatePolicies();
    documentHasChanged();
}

void KlxMap::updatePolicies() {
    updateViewState();
    if (viewState_ == nullptr || HypertextFacade(hypertext()).Invalid()) return;
    if (layoutPolicy() == nullptr || drawingPolicy() == nullptr) return;
    if (viewController_ != nullptr) viewController_->needsBackdrop(usesBackdrop());
    margin_ = viewState_->viewMargin();
    parts_.scale->setScale(viewState_->scale());
    updateColumnLayout();
    viewState_->updateScale(mapScale());
}

DrawingPolicy* KlxMap::drawingPolicy() const {
    return viewState_ != nullptr ? viewState_->drawingPolicy() : nullptr;
}

LayoutPolicy* KlxMap::layoutPolicy() const {
    return viewState_ != nullptr ? viewState_->layoutPolicy() : nullptr;
}

CommandPolicy* KlxMap::commandPolicy() const {
    return viewState_ != nullptr ? viewState_->commandPolicy() : nullptr;
}

std::int32_t KlxMap::viewType() const {
    return viewState_ != nullptr ? viewState_->viewType() : ViewState::kNone;
}

bool KlxMap::isMap() const {
    return viewType() == ViewState::kMap;
}
bool KlxMap::isOutline() const {
    return viewType() == ViewState::kOutline;
}
bool KlxMap::isChart() const {
    return viewType() == ViewState::kChart;
}
bool KlxMap::isTimeline() const {
    return viewType() == ViewState::kTimeline;
}
bool KlxMap::isTreemap() const {
    return viewType() == ViewState::kTreemap;
}
bool KlxMap::hasAdornments() const {
    return viewState_ != nullptr && viewState_->hasAdornments();
}
int KlxMap::columnCount() const {
    return viewState_ != nullptr ? viewState_->columnCount() : 0;
}
bool KlxMap::isExpanded(Node const* note) const {
    return viewState_ != nullptr && viewState_->isExpanded(note);
}
SFont KlxMap::getFont(LayoutInfo const* record) const {
    return viewState_ != nullptr ? viewState_->fontFor(record) : SFont();
}
void KlxMap::updateColumnLayout() {
    if (viewState_ != nullptr) viewState_->updateColumnLayout();
}
NodeLook KlxMap::parentLook() const {
    return NodeLook(parent());
}
bool KlxMap::usingAttributeBrowser() const {
    return viewType() == ViewState::kAttributeBrowser;
}
bool KlxMap::usesBackdrop() const {
    return viewState_ != nullptr && viewState_->usesBackdrop();
}

void KlxMap::updateBackdrop(bool flag) {
    if (usesBackdrop() && viewController_ != nullptr) viewController_->updateBackdrop(flag);
}

void KlxMap::become(void (ViewState::*change)(), bool attributeBrowser, double margin) {
    bool const toMap = change == &ViewState::beMap;
    bool const leavingMap = isMap() && !toMap;
    if (leavingMap) {
        if (parts_.itemManager != nullptr) parts_.itemManager->keepItemsAside();
        SPoint const corner = visible_.TopLeft();
        leftMapAt_ = Place{parent(), mapScale(), SPoint(corner.x - offset_.x, corner.y - offset_.y)};
    }
    // The other view scrolls as it must: back on the map, the person finds it where they left it,
    // and its items as they were.
    returnTo_.reset();
    bool const returning = !isMap() && toMap && leftMapAt_ && leftMapAt_->container == parent() &&
                           leftMapAt_->scale == mapScale();
    if (returning) returnTo_ = leftMapAt_->at;
    if (viewController_ != nullptr) viewController_->useAttributeBrowser(attributeBrowser);
    if (viewState_ != nullptr) {
        // The map's policies and records are kept apart while another view shows. Back at the
        // same container and scale before any note changed, the map shows as it was left, with
        // no layout; a port resized meanwhile keeps it, as a map resized while it shows keeps its
        // layout. Policies given up otherwise hold a row or a place for every note: they are let
        // go once the view they gave way to shows.
        std::uint64_t const changes = document_ != nullptr ? document_->ChangesReported() : 0;
        ViewState::Policies left = viewState_->policies();
        if (leavingMap) {
            layout_.SetAside();
            keptMap_ = KeptMap{std::move(left.drawing),
                               std::move(left.layout),
                               frame_,
                               offset_,
                               stacksInSiblingOrder_,
                               changes};
        }
        surface_->afterFrame([gone = std::move(left)] {});
        std::optional<KeptMap> kept = toMap ? std::exchange(keptMap_, std::nullopt) : std::nullopt;
        if (returning && kept && kept->changes == changes && layout_.TakeBack()) {
            frame_ = kept->frame;
            offset_ = kept->offset;
            stacksInSiblingOrder_ = kept->stacksInSiblingOrder;
            viewState_->beMapWith({std::move(kept->drawing), std::move(kept->layout)});
            backAsLeft_ = true;
        } else {
            if (kept) forgetKeptMap(std::move(*kept));
            (viewState_.get()->*change)();
        }
    }
    surface_->showsMap(isMap());
    margin_ = margin;
    updatePolicies();
    documentHasChanged();
}

void KlxMap::beMap() {
    become(&ViewState::beMap, false, kMapMargin);
}
void KlxMap::beOutline() {
    become(&ViewState::beOutline, false, 0);
}
void KlxMap::beChart() {
    become(&ViewState::beChart, false, 0);
}
void KlxMap::beAttributeBrowser() {
    become(&ViewState::beAttributeBrowser, true, 0);
}
void KlxMap::beTimeline() {
    become(&ViewState::beTimeline, false, 0);
}
void KlxMap::beTreemap() {
    become(&ViewState::beTreemap, false, 0);
}

void KlxMap::notesMayHaveChanged() {
    if (parts_.itemManager != nullptr) parts_.itemManager->notesMayHaveChanged();
    recordsMayChange();
}

void KlxMap::recordsMayChange() {
    backAsLeft_ = false;
    if (keptMap_) forgetKeptMap(*std::exchange(keptMap_, std::nullopt));
}

void KlxMap::forgetKeptMap(KeptMap kept) {
    layout_.ForgetAside();
    surface_->afterFrame([gone = std::move(kept)] {});
}

void KlxMap::documentHasChanged() {
    if (unmarkedEdits_ == 0) HypertextFacade(hypertext()).DocumentHasChanged();
}

void KlxMap::withoutMarkingEdited(std::function<void()> const& block) {
    ++unmarkedEdits_;
    struct Restore {
        int& count;
        ~Restore() { --count; }
    } const restore{unmarkedEdits_};
    block();
}

void KlxMap::updateToolbar() {
    MapToolbar* toolbar = parts_.toolbar.get();
    if (toolbar == nullptr) return;
    for (int item = 0; item < toolbar->itemCount(); ++item) {
        if (toolbar->identifier(item) != "Views") continue;
        toolbar->setSelectedSegment(item, viewType());
        return;
    }
}

Hypertext* KlxMap::hypertext() const {
    Node* container = parent();
    return container != nullptr ? container->GetHypertext() : nullptr;
}

// The shown container.

Node* KlxMap::parent() const {
    return viewState_ != nullptr ? viewState_->parent() : nullptr;
}

void KlxMap::setupLayoutPolicy() {
    if (viewState_ == nullptr || layoutPolicy() == nullptr) return;
    viewState_->layoutPolicy()->ForView(shared_from_this());
}

void KlxMap::willSetParent(Node* note) {
    setupLayoutPolicy();
    if (viewState_ != nullptr) viewState_->setParent(note);
}

void KlxMap::setParent(Node* note) {
    setupLayoutPolicy();
    if (note != parent()) doSetParent(note);
}

void KlxMap::setParentSafely(Node* note) {
    setupLayoutPolicy();
    if (note == parent()) return;
    NodeFacade(note).WithAgentsSuspended([this, note] { doSetParent(note); });
}

void KlxMap::setParentSafely(Node* note, Node* selected) {
    setupLayoutPolicy();
    if (note == parent()) return;
    NodeFacade(note).WithAgentsSuspended([this, note, selected] {
        doSetParent(note);
        select(selected);
    });
}

void KlxMap::doSetParent(Node* note) {
    setupLayoutPolicy();
    StChanges batch(note);
    if (viewController_ != nullptr) viewController_->setDragging(nullptr);
    parts_.guides->Reset();
    if (mapScale() == 0) setMapScale(kDefaultScale);
    if (viewState_ != nullptr && viewState_->scale() == 0) viewState_->setScale(kDefaultScale);
    if (note != nullptr) NodeActions(note).SortAdornments();
    changeParentAndLayout(note);
    updatePolicies();
    if (viewController_ != nullptr) viewController_->updateCurrentThumbnail();
    parts_.valet->restoreItemOrder();
    parts_.linkAnimator->willSetParent();
    if (viewState_ != nullptr) {
        parts_.textTabs->selectTab(viewState_->textTab());
        if (viewController_ != nullptr) viewController_->didSelectTextTabAtIndex(viewState_->textTab());
    }
}

void KlxMap::changeParentAndLayout(Node* note) {
    if (viewController_ != nullptr) viewController_->willSetParent();
    if (viewState_ != nullptr) viewState_->setParent(note);
    resetLayout();
    parts_.layoutDriver->updateGeometry();
    manageItemsAfterLayout();
    if (viewController_ != nullptr) viewController_->didSetParent();
    parts_.selector->clearSelectionWithoutRedrawing();
}

Node* KlxMap::validatedParent(Node* note) const {
    // The view state reads a container that has left its document as none.
    if (note != nullptr && !note->IsHidden()) return note;
    return document_ != nullptr ? HypertextFacade(document_).Root() : note;
}

void KlxMap::restoreSavedViewState(ViewState* state) {
    if (state == nullptr) return;
    StChanges batch(parent());
    bool const resizing = layoutAfterResizing_;
    layoutAfterResizing_ = false;
    SPoint scroll = state->scrollPos();
    // The view's own state, restored as it becomes another type of view: its place was saved at
    // the offset the view had, and the new layout's offset moves the same place as much, as a
    // layout that moves the notes scrolls the view. Taken raw, each return to the map, which
    // follows the change of offset, left it a page further on.
    bool const own = state == viewState_.get();
    SPoint const offsetBefore = offset_;
    if (viewController_ != nullptr) viewController_->willRestoreViewState(*state);
    if (state != viewState_.get()) setViewState(state->copy());
    if (viewState_->isTreemap()) {
        surface_->scrollToPoint(SPoint(0, 0));
        viewState_->beTreemap();
    }
    viewState_->setPolicies();
    updatePolicies();
    updateToolbar();
    LayoutPolicy* policy = layoutPolicy();
    bool const animating = policy != nullptr && !policy->DontAnimate();
    if (policy != nullptr) policy->DontAnimate(true);
    NodeVector selection = viewState_->selection();
    parts_.selector->clearSelection();
    parts_.selector->validateAndSelect(selection);
    {
        StAnimationDuration immediate(0);
        doSetParent(validatedParent(viewState_->parent()));
    }
    documentHasChanged();
    parts_.selector->validateAndSelect(selection);
    NodeVector selected = parts_.selector->selectedNotes();
    parts_.selector->makeFirstResponderButDontScroll(selected.First());
    layoutAfterResizing_ = resizing;
    if (layoutPolicy() != nullptr) layoutPolicy()->DontAnimate(!animating);
    if (own) scroll = SPoint(scroll.x + offset_.x - offsetBefore.x, scroll.y + offset_.y - offsetBefore.y);
    SRect box = layout_.BoundingBox();
    scroll = SPoint(std::clamp(scroll.x, box.Left(), std::max(box.Left(), box.Right())),
                    std::clamp(scroll.y, box.Top(), std::max(box.Top(), box.Bottom())));
    services_.post([weak = weak_from_this(), scroll] {
        auto view = weak.lock();
        if (view == nullptr || view->closing_) return;
        view->surface_->scrollToPoint(scroll);
        if (view->viewState_ != nullptr) view->viewState_->setScrollPos(scroll);
        view->manageViews(view->visible_);
        view->surface_->setNeedsDisplay();
    });
}

void KlxMap::followLink(Node* note) {
    if (note == nullptr) return;
    if (!InfoFor(note)->IsValid()) setParentSafely(NodeFacade(note).Father());
    select(note);
}

void KlxMap::navigate(Link const* link) {
    if (link == nullptr) return;
    std::string const address = link->URL();
    if (!address.empty() && HasScheme(address)) {
        if (IsWebAddress(address)) services_.openAddress(address);
        return;
    }
    visit(WeftwanderFacade(link->Dest()).CardShark());
}

void KlxMap::newWindowFor(ViewState const* state) {
    if (state != nullptr && parts_.windowOpener != nullptr) parts_.windowOpener->newWindowFor(*state);
}

void KlxMap::visit(Node* note) {
    if (note == nullptr) return;
    setParent(NodeFacade(note).Father());
    scrollTo(note);
    NodeSelection(note).Select();
}

// Drawing and layout passes.

bool KlxMap::dragging() const {
    return viewController_ != nullptr && viewController_->dragging() != nullptr;
}

bool KlxMap::canDrawLinks() const {
    return !dragging() || parts_.linkAnimator->lastDrawingTime() < kSlowLinksWhileDragging;
}

bool KlxMap::shouldDrawGuides() const {
    CommandPolicy* policy = commandPolicy();
    return policy != nullptr && policy->HasGuides() && dragging() && parts_.highlighter->note() == nullptr &&
           NodeLook(parent()).UsingGuides();
}

void KlxMap::draw(DC& dc, SRect const& dirty) {
    DrawingPolicy* policy = drawingPolicy();
    if (policy == nullptr) return;
    bool const slowLinks = parts_.linkAnimator->lastDrawingTime() > kSlowLinks;
    if (viewController_ != nullptr && viewController_->dragScrolling() && slowLinks) return;
    bool const links = !(dragging() && slowLinks);
    if (HypertextFacade(hypertext()).Invalid()) return;
    dc.Save();
    viewState_->willDraw(bounds());
    viewState_->setDC(&dc);
    if (isTreemap() && viewController_ != nullptr && viewController_->trackingLink())
        dc.Opacity(kTreemapTrackingOpacity);
    policy->Finish(layout_, parent(), bounds());
    if (links) drawLinks(dc, dirty);
    if (shouldDrawGuides()) parts_.guides->DrawFor(&dc, InfoFor(viewController_->dragging()));
    if (parts_.highlighter->note() == nullptr && viewController_ != nullptr) viewController_->drawMarquee(dc);
    viewState_->setDC(nullptr);
    dc.Restore();
}

void KlxMap::drawLinks(DC& dc, SRect const& rect) {
    if (viewState_ != nullptr && viewState_->drawingLinks() && canDrawLinks())
        parts_.linkAnimator->draw(dc, rect);
}

void KlxMap::redraw() {
    // A note's new look may uncover notes that were left without items under it.
    if (parts_.itemManager != nullptr) parts_.itemManager->looksMayHaveChanged();
    redrawWith([this] { redrawItems(); });
}

void KlxMap::redrawSelectionOf(std::span<Node const* const> notes) {
    if (parts_.itemManager != nullptr) parts_.itemManager->selectionMayHaveChanged();
    // While a note is dragged the other items decline, and owe the values until it ends.
    redrawWith([this, notes] {
        parts_.valet->redrawItemsOf(notes);
        focusSelectedItem();
    });
}

void KlxMap::redrawWith(std::function<void()> const& redrawTheItems) {
    if (isMap() && parts_.itemManager != nullptr && parts_.itemManager->hidesNotes()) manageViews(visible_);
    redrawTheItems();
    parts_.linkAnimator->updateLinks();
    if (viewController_ != nullptr) viewController_->attributesHaveChanged();
    surface_->setNeedsDisplay();
}

void KlxMap::redrawItems() {
    if (itemsInstalledAnew_) {
        parts_.valet->restoreItemOrder();
    } else if (!dragging()) {
        parts_.valet->redrawItems();
        itemsOwed_ = false;
    } else {
        itemsOwed_ = true;
    }
    focusSelectedItem();
}

void KlxMap::redrawOwedItems() {
    if (itemsOwed_ || dragging()) return redrawItems();
    parts_.valet->redrawOwedItems();
    focusSelectedItem();
}

void KlxMap::focusSelectedItem() {
    if (viewController_ == nullptr || !viewController_->windowIsFirstResponder()) return;
    NodeVector selected = parts_.selector->selectedNotes();
    if (!selected.empty()) parts_.selector->makeFirstResponder(selected.First());
}

void KlxMap::updateGeometry() {
    parts_.layoutDriver->updateGeometry();
}

void KlxMap::updateTextAndLayout() {
    parts_.linkAnimator->stop();
    updateTextPane();
    updateGeometry();
    parts_.linkAnimator->start();
}

void KlxMap::updateTextAndLayoutImmediately() {
    LayoutPolicy* policy = layoutPolicy();
    if (policy == nullptr) return updateTextAndLayout();
    bool const dontAnimate = policy->DontAnimate();
    policy->DontAnimate(true);
    updateTextAndLayout();
    if (LayoutPolicy* after = layoutPolicy()) after->DontAnimate(dontAnimate);
}

void KlxMap::doLayout() {
    NodeVector selected = parts_.selector->selectedNotes();
    // Each item is given back and installed again, showing its note as it is: updated again as
    // the layout ends, it would be drawn again.
    bool const held = itemsInstalledAnew_;
    itemsInstalledAnew_ = true;
    resetLayout();
    parts_.layoutDriver->updateGeometry();
    manageItemsAfterLayout();
    itemsInstalledAnew_ = held;
    parts_.selector->selectNodes(selected, false);
}

void KlxMap::doLayoutAndRedraw() {
    if (std::exchange(backAsLeft_, false))
        showAsLeft();
    else
        doLayout();
    // The layout's pass gave the notes their items under the looks they have now: the redraw's
    // own pass would find nothing to do, over every note of the map, nor its update of the items.
    bool const held = dontManageViews_;
    dontManageViews_ = true;
    itemsInstalledAnew_ = true;
    redraw();
    itemsInstalledAnew_ = false;
    dontManageViews_ = held;
}

void KlxMap::showAsLeft() {
    // The map's size again, and the scroll back to the place left, make no pass of their own:
    // the one after them gives the notes near the place their items. The scroll overrides the
    // drawing's following of its offset, which was another view's. The drawing takes the size
    // only as the window is next laid out, and a scroll beyond the other view's size waits for
    // it: the pass is made where the view is going.
    SPoint const corner(leftMapAt_->at.x + offset_.x, leftMapAt_->at.y + offset_.y);
    SRect const there(corner.x, corner.y, corner.x + visible_.Width(), corner.y + visible_.Height());
    returnTo_.reset();
    bool const held = dontManageViews_;
    dontManageViews_ = true;
    surface_->layoutNow();
    surface_->scrollToPoint(corner);
    dontManageViews_ = held;
    visible_ = there;
    manageViews(visible_);
}

void KlxMap::itemHasMoved() {
    if (!usingAttributeBrowser()) documentHasChanged();
    parts_.layoutDriver->updateGeometry();
}

void KlxMap::itemOrderHasChanged() {
    stacksInSiblingOrder_ = false;
    parts_.valet->restoreItemOrderAfterChange();
}

void KlxMap::resetLayout() {
    parts_.layoutDriver->resetLayout();
    stacksInSiblingOrder_ = true;
}

void KlxMap::dontAnimate(bool flag) {
    if (LayoutPolicy* policy = layoutPolicy()) policy->DontAnimate(flag);
}

void KlxMap::manageViews(SRect const& rect) {
    // The attribute browser covers the view: items made beneath it would never be seen.
    bool const covered = viewType() == ViewState::kAttributeBrowser;
    if (dontManageViews_ || covered || isTreemap() || rect.IsEmpty() || parts_.itemManager == nullptr) return;
    parts_.valet->restoreItemOrder();
    parts_.itemManager->manageViewsForNode(parent(), rect);
}

void KlxMap::manageItemsAfterLayout() {
    // A map's layout gave the notes in view their items as it placed them; those near the view
    // get theirs at the next scroll, before they show.
    if (!isMap() || passAfterLayout_) manageViews(visible_);
    passAfterLayout_ = false;
}

void KlxMap::installView(LayoutInfo* record) {
    if (!isTreemap() && parts_.itemManager != nullptr) parts_.itemManager->install(record);
}

void KlxMap::installed() {
    if (isMap()) surface_->setNeedsDisplay();
}

void KlxMap::InstallViewIfVisible(LayoutInfo* record) {
    if (!isTreemap() && parts_.itemManager != nullptr)
        parts_.itemManager->installViewIfVisible(record, visible_);
}

void KlxMap::InstallViewsIfVisible(std::span<LayoutInfo* const> records) {
    if (isTreemap() || parts_.itemManager == nullptr) return;
    parts_.itemManager->installViewsIfVisible(records, visible_);
}

void KlxMap::RecycleView(LayoutInfo* record) {
    if (parts_.itemManager != nullptr) parts_.itemManager->recycle(record);
}

void KlxMap::AddItemView(ItemView* view, ItemView* above) {
    addItemView(view, nullptr, above);
}

void KlxMap::addItemView(ItemView* view, ItemView* before, ItemView* after) {
    if (view == nullptr) return;
    auto const at = [this](ItemView* sibling) {
        return std::find(subviews_.begin(), subviews_.end(), sibling);
    };
    if (before != nullptr && before != view && at(before) != subviews_.end()) {
        RemoveItemView(view);
        placeItemView(view, static_cast<std::size_t>(at(before) - subviews_.begin()));
    } else if (after != nullptr && after != view && at(after) != subviews_.end()) {
        RemoveItemView(view);
        placeItemView(view, static_cast<std::size_t>(at(after) - subviews_.begin()) + 1);
    } else {
        addMapItem(view);
    }
}

void KlxMap::addMapItem(ItemView* view) {
    RemoveItemView(view);
    placeItemView(view, subviews_.size());
}

void KlxMap::placeItemView(ItemView* view, std::size_t position) {
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(position), view);
    view->SetSuperview(weak_from_this());
    // Straight to its place: stacking every view again at each install made a pass that
    // installs many views cost their number squared.
    surface_->addItemView(view, std::span<ItemView* const>(subviews_).subspan(position + 1));
}

void KlxMap::RemoveItemView(ItemView* view) {
    std::erase(subviews_, view);
}

void KlxMap::setSubviews(std::vector<ItemView*> views) {
    subviews_ = std::move(views);
    surface_->setItemOrder(subviews_);
}

std::unique_ptr<MapItemPart> KlxMap::partFor(int code, MapItemView& view) {
    if (parts_.partFactory) return parts_.partFactory(code, view);
    return MapItemPart::For(code, view);
}

std::unique_ptr<ViewState> KlxMap::CopyViewState() const {
    return viewState_ != nullptr ? viewState_->copy() : nullptr;
}

void KlxMap::RestoreSavedViewState(ViewState const& state) {
    std::unique_ptr<ViewState> copy = state.copy();
    restoreSavedViewState(copy.get());
}

void KlxMap::deleted(NodeVector const& notes) {
    for (Node* note : notes) {
        LayoutInfo* record = InfoFor(note);
        if (record->IsValid()) RecycleView(record);
    }
}

void KlxMap::willDelete(Node const* note) {
    documentHasChanged();
    LayoutInfo* record = InfoFor(note);
    if (record->IsValid()) RecycleView(record);
}

void KlxMap::splitViewDidResizeSubviews() {
    if (!layoutAfterResizing_ || parent() == nullptr || viewController_ == nullptr) return;
    double const ratio = viewController_->splitViewRatio();
    if (std::fabs(viewState_->splitRatio() - ratio) < kSplitRatioSlack) return;
    viewState_->setSplitRatio(ratio);
    viewController_->splitViewDidResize();
    parts_.textTabs->splitViewDidResize();
    // An outline or a treemap is laid out again when the scroll notice brings the view's new
    // size, which it does not have yet.
}

void KlxMap::SetFrameWithOffset(SRect const& frame, SPoint const& offset) {
    if (dragging()) return;
    frame_ = frame;
    offset_ = offset;
    // A map's layout gives the notes their items once it has placed them all: a pass here, at
    // the scroll the new size brings, would give items to notes still where they were.
    bool const held = dontManageViews_;
    dontManageViews_ = held || isMap();
    surface_->layoutNow();
    if (returnTo_ && isMap()) {
        SPoint const corner(returnTo_->x + offset.x, returnTo_->y + offset.y);
        returnTo_.reset();
        // The port shows the place from now on: the layout makes the records and items there,
        // not where the other view had scrolled. Where it is already, no scroll brings the
        // notes near it their items: the layout gives them theirs.
        passAfterLayout_ = corner == visible_.TopLeft();
        visible_ = SRect(corner.x, corner.y, corner.x + visible_.Width(), corner.y + visible_.Height());
        surface_->scrollToPoint(corner);
    }
    dontManageViews_ = held;
}

SRect KlxMap::imageBounds() const {
    SRect image = bounds();
    if (isMap()) image.Inset(visible_.Width() / 2, visible_.Height() / 2);
    return image;
}

Responder* KlxMap::viewForPrinting() {
    Responder* text = viewController_ != nullptr ? viewController_->textFirstResponder() : nullptr;
    return text != nullptr ? text : this;
}

void KlxMap::gridDiagnostics(DC& dc) {
    if (parts_.diagnostics != nullptr) parts_.diagnostics->draw(dc);
}

bool KlxMap::documentHasBeenClosed() const {
    return layoutPolicy() == nullptr || document_ == nullptr || closing_ || !surface_->isShown();
}

// Records.

LayoutInfo* KlxMap::InfoFor(Node const* note) {
    return layout_.Get(note);
}

LayoutInfo* KlxMap::InfoFor(Node const* note, bool canCreate) {
    return canCreate ? layout_.CreateFor(note) : layout_.Get(note);
}

LayoutInfo* KlxMap::TopAdornment() {
    Node* first = NodeFacade(parent()).First([](Node* child) { return NodeFacade(child).IsAdornment(); });
    return InfoFor(first);
}

}  // namespace weft

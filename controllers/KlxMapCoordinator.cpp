/*
 * Joins the parts of a window round its map view, so that the tab strip, breadcrumb bar, backdrop,
 * hints, find bar and split view work together without holding one another. The parts and the view
 * are held weakly and locked for each use, so a request to one that is gone does nothing or gets
 * an empty answer. Changed view states come in through updateViewState and viewStateHasChanged,
 * which first turn the attribute browser's copy into the view's own state. The browser itself is
 * owned here and made on first use. Closing goes through closing or willClose, and the destructor
 * lets go of what is left.
 */
#include "controllers/KlxMapCoordinator.h"

#include <algorithm>
#include <cmath>

#include "controllers/KlxMapViewController.h"
#include "controllers/KlxProgressBarView.h"
#include "controllers/linking/KlxParkingSpaceView.h"
#include "formats/settings/Prefs.h"
#include "foundation/menus/Menu.h"
#include "model/nodes/Node.h"
#include "views/breadcrumb/BreadcrumbView.h"
#include "views/errors/KlxErrorViewController.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/hints/KlxHintView.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/BackdropView.h"
#include "views/map/drawing/KlxOverlayView.h"
#include "views/tabs/CorvelView.h"
#include "views/tabs/TabStripHost.h"

namespace weft {

// The tab strip's, the breadcrumb bar's and the overlay's view of the coordinator. They hold it
// weakly, and it answers nothing once the coordinator has let go of it.
class KlxMapCoordinator::Hosts : public TabStripHost, public BreadcrumbHost, public KlxOverlayView::Painter {
public:
    // The owner is a plain pointer, so the destructor has to clear it through release. A part that
    // has locked its reference to this object could otherwise reach a coordinator already
    // destroyed.
    explicit Hosts(KlxMapCoordinator* owner) : owner_(owner) {}
    void release() { owner_ = nullptr; }

    // TabStripHost.
    void RestoreSavedViewState(ViewState const& state) override {
        if (auto* map = mapView()) map->RestoreSavedViewState(state);
    }
    void NewWindowFor(ViewState const& state) override {
        if (auto* map = mapView()) map->newWindowFor(&state);
    }
    KlxMapView* GetMapView() const override { return mapView(); }
    Hypertext* GetHypertext() const override {
        auto* map = mapView();
        return map != nullptr ? map->document() : nullptr;
    }
    std::shared_ptr<platform::UndoManager> GetUndoManager() const override {
        auto* map = mapView();
        return map != nullptr ? map->undoManager() : nullptr;
    }
    // The document setting is written here: the model keeps no setter of its own for it.
    void SetHiddenTabBar(bool hidden) override {
        // restoreTabsFor reads the same key when a window opens and hides the strip by it, so the
        // two names must stay alike.
        if (auto* prefs = Prefs::Of(GetHypertext())) prefs->SetBoolean("HiddenTabBar", hidden);
    }

    // BreadcrumbHost.
    Node* Parent() const override { return owner_ != nullptr ? owner_->parent() : nullptr; }
    void SetParentSafely(Node* container) override {
        if (owner_ != nullptr) owner_->setParent(container);
    }
    void ScrollTo(Node* note) override {
        if (owner_ != nullptr) owner_->scrollTo(note);
    }
    void Select(Node* note, bool extend) override {
        if (auto* map = mapView()) map->select(note, extend);
    }

    // Painter: the rubber band follows the view's scrolling.
    void drawRubberBand(DC& dc, KlxOverlayView&) override {
        auto* map = mapView();
        if (owner_ == nullptr || owner_->rubberBand_ == nullptr || map == nullptr) return;
        // The overlay does not scroll with the view, so the band is shifted by the scroll position
        // negated: with the view scrolled to (0, 100), it is drawn with an offset of (0, -100).
        SPoint const scroll = map->scrollPos();
        owner_->rubberBand_->draw(&dc, SPoint(-scroll.x, -scroll.y));
    }

private:
    KlxMap* mapView() const { return owner_ != nullptr ? owner_->mapView() : nullptr; }

    KlxMapCoordinator* owner_;
};

// The window's hover box as the hover controller sees it: once the window has let it go, the
// controller shows nothing.
class KlxMapCoordinator::HoverRelay : public HoverController::Box {
public:
    // Holds the box weakly, and locks it again in each call; a box that is gone reads as not
    // showing, with no button down and the pointer at a default point.
    explicit HoverRelay(std::weak_ptr<HoverController::Box> box) : box_(std::move(box)) {}

    void show(SRect const& location, std::string const& message, SFont const& font) override {
        if (auto box = box_.lock()) box->show(location, message, font);
    }
    void fadeTo(double alpha, double seconds) override {
        if (auto box = box_.lock()) box->fadeTo(alpha, seconds);
    }
    void hide() override {
        if (auto box = box_.lock()) box->hide();
    }
    bool isShowing() const override {
        auto box = box_.lock();
        return box != nullptr && box->isShowing();
    }
    SPoint pointer() const override {
        auto box = box_.lock();
        return box != nullptr ? box->pointer() : SPoint();
    }
    bool mouseButtonDown() const override {
        auto box = box_.lock();
        return box != nullptr && box->mouseButtonDown();
    }

private:
    std::weak_ptr<HoverController::Box> box_;
};

// The relay reads parts_ and the hover controller is given the relay by reference. C++ makes
// members in the order the class declares them, whatever the order here, so parts_, hoverRelay_
// and hover_ must be declared in that order.
KlxMapCoordinator::KlxMapCoordinator(WindowParts parts, MapServices services)
    : parts_(std::move(parts)),
      hoverRelay_(std::make_unique<HoverRelay>(parts_.hoverBox)),
      hover_(std::make_unique<HoverController>(*hoverRelay_, std::move(services))),
      hosts_(std::make_shared<Hosts>(this)) {
    if (auto overlay = parts_.overlay.lock()) overlay->setCoordinator(hosts_);
    if (auto progress = parts_.progressBarView.lock()) progress->hide();
}

// The browser goes first, while the view is still there. The overlay is parted from its painter
// before the rubber band it would draw is destroyed, and the hosts are released last, since the
// strip may still ask its host something while it closes. After an earlier closing, the browser
// and the find bar are already let go and their steps here do nothing.
KlxMapCoordinator::~KlxMapCoordinator() {
    if (attributeBrowser_) attributeBrowser_->willClose();
    attributeBrowser_.reset();
    if (auto map = mapView_.lock()) map->removeFromDocument();
    mapView_.reset();
    parts_.columnView.reset();
    if (auto overlay = parts_.overlay.lock()) overlay->setCoordinator({});
    hover_.reset();
    rubberBand_.reset();
    if (auto tabs = parts_.tabView.lock()) tabs->willClose();
    parts_.tabView.reset();
    parts_.breadcrumbView.reset();
    controller_ = nullptr;
    if (auto find = parts_.findBar.lock()) find->closing();
    parts_.findBar.reset();
    hosts_->release();
}

std::shared_ptr<TabStripHost> KlxMapCoordinator::tabStripHost() const {
    return hosts_;
}

std::shared_ptr<BreadcrumbHost> KlxMapCoordinator::breadcrumbHost() const {
    return hosts_;
}

void KlxMapCoordinator::forMapController(KlxMapViewController* controller) {
    controller_ = controller;
}

void KlxMapCoordinator::setMapView(std::shared_ptr<KlxMap> const& map) {
    mapView_ = map;
}

// The document is remembered even when there is no view yet. A view already showing the same
// hypertext is left alone, and a null document is recorded without taking the view's hypertext
// away.
void KlxMapCoordinator::setDocument(KlxDocumentInterface* document) {
    document_ = document;
    auto map = mapView_.lock();
    if (map == nullptr || document == nullptr || map->document() == document->hypertext()) return;
    map->setDocument(document->hypertext());
}

bool KlxMapCoordinator::restoreTabsForNode(Node* note, int windowID) {
    // The note serves only as a check that there is something to show; the tabs come from the
    // document set by setDocument.
    if (note == nullptr) return false;
    return restoreTabsFor(document_, windowID);
}

// Answers true only when recorded tabs were restored. The window's frame is set before that is
// known, so a false answer can still have moved or resized the window.
bool KlxMapCoordinator::restoreTabsFor(KlxDocumentInterface* document, int windowID) {
    if (document == nullptr || document->hypertext() == nullptr) return false;
    auto const& windows = document->recordedWindows().windows;
    auto recorded = [&]() -> WindowRequest const* {
        if (windows.empty()) return nullptr;
        // An ID is an index into the recorded windows. With two recorded, 1 takes the second,
        // while -1 or 5 falls back to the first; the sign is tested before the cast, which would
        // turn -1 into a huge number.
        if (windowID >= 0 && static_cast<std::size_t>(windowID) < windows.size()) return &windows[windowID];
        return &windows.front();
    }();

    SRect frame = recorded != nullptr ? recorded->bounds : DefaultFrame();
    if (!frame.IsEmpty()) {
        // A frame below the minimum size keeps its left and top edges and grows to the right and
        // downwards. An empty frame is skipped, leaving the window as it stands.
        frame = SRect(frame.Left(), frame.Top(), frame.Left() + std::max(frame.Width(), kMinimumWidth),
                      frame.Top() + std::max(frame.Height(), kMinimumHeight));
        if (auto window = parts_.window.lock()) window->setFrame(frame);
    }

    if (recorded == nullptr || recorded->tabs.empty()) return false;
    auto map = mapView_.lock();
    // Restoring tabs goes through the view's setters but is no change by the user, so the view
    // wraps it to keep the document from counting as edited.
    if (map != nullptr)
        map->withoutMarkingEdited([&] { restoreTabs(recorded->tabs); });
    else
        restoreTabs(recorded->tabs);
    if (document->requestedRuler() && map != nullptr && !map->rulerIsVisible()) map->showRuler();
    auto* prefs = Prefs::Of(document->hypertext());
    if (prefs != nullptr && prefs->GetBoolean("HiddenTabBar")) {
        if (auto tabs = parts_.tabView.lock()) tabs->hide();
    }
    return true;
}

void KlxMapCoordinator::restoreTabs(std::vector<TabRequest> const& tabs) {
    if (auto strip = parts_.tabView.lock()) strip->tabFromXML(tabs);
}

std::vector<TabRequest> KlxMapCoordinator::exportTabs() const {
    auto strip = parts_.tabView.lock();
    return strip != nullptr ? strip->toXML() : std::vector<TabRequest>{};
}

// The parts are told first, while the view still has its document; only then is the view taken out
// of it.
void KlxMapCoordinator::willClose() {
    closing();
    if (auto map = mapView_.lock()) map->removeFromDocument();
}

// The browser and the text column close before the view they depend on. The tab strip is not told
// here: the destructor does that.
void KlxMapCoordinator::closing() {
    if (attributeBrowser_) attributeBrowser_->willClose();
    attributeBrowser_.reset();
    if (auto column = parts_.columnView.lock()) column->willClose();
    if (auto map = mapView_.lock()) map->willClose();
    // The backdrop keeps nothing to let go of. The find bar and the hints are told once: a second closing
    // finds them forgotten.
    if (auto find = parts_.findBar.lock()) find->closing();
    parts_.findBar.reset();
    if (auto hints = parts_.hintView.lock()) hints->willClose();
    parts_.hintView.reset();
}

Node* KlxMapCoordinator::parent() const {
    auto* map = mapView();
    return map != nullptr ? map->parent() : nullptr;
}

void KlxMapCoordinator::setParent(Node* note) {
    if (auto* map = mapView()) map->setParentSafely(note);
}

void KlxMapCoordinator::doSetParent(Node* note) {
    if (auto* map = mapView()) map->doSetParent(note);
}

void KlxMapCoordinator::willSetParent(Node* note) {
    if (auto* map = mapView()) map->willSetParent(note);
}

// The backdrop and the breadcrumbs follow the new container even without a view; the hints and the
// keyboard focus need one.
void KlxMapCoordinator::didSetParent(Node* parent) {
    // The hover box lives over the view already: installing it only hides it.
    hoverRelay_->hide();
    if (auto backdrop = parts_.backdrop.lock()) backdrop->set(parent);
    if (auto crumbs = parts_.breadcrumbView.lock()) {
        // Set before newParent, so that it already holds when the crumbs change.
        crumbs->setAnimate(true);
        crumbs->newParent();
    }
    auto* map = mapView();
    if (map == nullptr) return;
    if (auto hints = parts_.hintView.lock()) hints->setViewType(map->viewType());
    if (auto window = parts_.window.lock()) window->focusMap();
}

void KlxMapCoordinator::scrollTo(Node* note) {
    auto* map = mapView();
    if (map == nullptr) return;
    // The layout is brought up to date first, so that the view scrolls to where the note now is.
    map->itemHasMoved();
    map->scrollTo(note);
}

ViewState* KlxMapCoordinator::recordedState(ViewState* state) {
    // The browser works on a copy of the tab's state: its settings go into the view's own
    // state, which the tab records and saves.
    auto* map = mapView();
    ViewState* own = map != nullptr ? map->viewState() : nullptr;
    // The browser's copy is recognised by its address, not its contents. Any other state, null
    // included, passes through unchanged, as does the copy itself when there is no view to record
    // it in.
    if (state == nullptr || own == nullptr || !attributeBrowser_ || state != attributeBrowser_->viewState())
        return state;
    // Only the settings the browser edits are copied; the rest of the view's state, such as its
    // split ratio, stays. A setting added to the browser must be added here as well, or the tab
    // will not record it.
    own->setAttribute(state->attribute());
    own->setContainer(state->container());
    own->setQuery(state->query());
    own->setQueryLabel(state->queryLabel());
    own->setAction(state->action());
    own->setActionLabel(state->actionLabel());
    own->setSummaryAttribute(state->summaryAttribute());
    own->setSummaryMethod(state->summaryMethod());
    own->setSortAttribute(state->sortAttribute());
    own->setSortDirection(state->sortDirection());
    own->setColumnString(state->columnString());
    return own;
}

// Tells the controller alone. viewStateHasChanged below updates the window's parts instead and
// does not call the controller.
void KlxMapCoordinator::updateViewState(ViewState* state) {
    state = recordedState(state);
    if (controller_ != nullptr && state != nullptr) controller_->viewStateHasChanged(state);
}

// Brings the text column, the strip, the divider and the error button into line with the state.
// recordedState comes first, so the parts see the view's own state rather than the browser's copy.
void KlxMapCoordinator::viewStateHasChanged(ViewState* state) {
    state = recordedState(state);
    if (state == nullptr) return;
    if (auto column = parts_.columnView.lock()) column->updateForViewState(state);
    if (auto strip = parts_.tabView.lock()) strip->updateViewState(*state);
    setSplitViewToDesiredSize(state->splitRatio());
    auto* map = mapView();
    if (document_ != nullptr && document_->errors() != nullptr && map != nullptr)
        document_->errors()->UpdateErrorButton(map->errorButton());
}

void KlxMapCoordinator::willRestoreViewState(ViewState& state) {
    setSplitViewToDesiredSize(state.splitRatio());
    // A browser not made yet is not made for this; useAttributeBrowser hands it the view's state
    // when it is first shown.
    if (state.isAttributeBrowser() && attributeBrowser_) attributeBrowser_->forViewState(state);
}

namespace {

AttributeBrowserView::Maker& InstalledBrowserMaker() {
    // A static within the function is built on the first call, so a maker can be installed during
    // start-up, whatever order the program's other statics are built in.
    static AttributeBrowserView::Maker maker;
    return maker;
}

}  // namespace

// Counts for browsers made from now on; a coordinator that has its browser keeps it.
void KlxMapCoordinator::InstallAttributeBrowserMaker(AttributeBrowserView::Maker maker) {
    InstalledBrowserMaker() = std::move(maker);
}

AttributeBrowserView* KlxMapCoordinator::attributeBrowser() {
    // Without a maker this answers null and tries again at the next call. While the maker runs
    // attributeBrowser_ is still empty, so a call back into this method from there would start a
    // second browser.
    if (!attributeBrowser_ && InstalledBrowserMaker()) attributeBrowser_ = InstalledBrowserMaker()(*this);
    return attributeBrowser_.get();
}

// Switching off never makes a browser just to hide it. Switching on hands over the view's state
// before showing, so that the browser does not come up with old settings.
void KlxMapCoordinator::useAttributeBrowser(bool flag) {
    if (!flag) {
        if (attributeBrowser_) attributeBrowser_->setShown(false);
        return;
    }
    AttributeBrowserView* browser = attributeBrowser();
    if (browser == nullptr) return;
    auto* map = mapView();
    if (map != nullptr && map->viewState() != nullptr) browser->forViewState(*map->viewState());
    browser->setShown(true);
}

void KlxMapCoordinator::updateAttributeBrowser() {
    if (attributeBrowser_) attributeBrowser_->doChanges();
}

Node* KlxMapCoordinator::attributeBrowserNodeAt(SPoint const& point) const {
    return attributeBrowser_ ? attributeBrowser_->nodeAt(point) : nullptr;
}

// Replaces all tabs with a single one for the state. Tab 0 exists only after newTab, and the
// controller has the state before the click selects that tab.
void KlxMapCoordinator::useViewState(ViewState& state) {
    auto strip = parts_.tabView.lock();
    if (strip == nullptr) return;
    strip->removeAllTabs();
    strip->newTab();
    updateViewState(&state);
    strip->clicked(strip->tab(0));
}

// Does the part of viewStateHasChanged that suits a divider being moved. Calling that method
// itself would set the divider back to the ratio stored in the state.
void KlxMapCoordinator::splitViewDidResize() {
    auto* map = mapView();
    ViewState* state = map != nullptr ? map->viewState() : nullptr;
    if (state == nullptr) return;
    if (auto column = parts_.columnView.lock()) column->updateForViewState(state);
    if (auto strip = parts_.tabView.lock()) strip->updateViewState(*state);
}

void KlxMapCoordinator::updateTabs() {
    if (auto strip = parts_.tabView.lock()) strip->redrawTabs();
}

void KlxMapCoordinator::updateCurrentThumbnail() {
    // The strip draws the selected tab's picture from the view whenever it redraws.
    if (auto strip = parts_.tabView.lock()) strip->setNeedsDisplay();
}

SPoint KlxMapCoordinator::currentScrollPosition() const {
    auto strip = parts_.tabView.lock();
    return strip != nullptr ? strip->currentScrollPosition() : SPoint();
}

void KlxMapCoordinator::newTab() {
    if (auto strip = parts_.tabView.lock()) strip->newTab();
}

void KlxMapCoordinator::nextTab() {
    if (auto strip = parts_.tabView.lock()) strip->nextTab();
}

void KlxMapCoordinator::previousTab() {
    if (auto strip = parts_.tabView.lock()) strip->previousTab();
}

void KlxMapCoordinator::toggleCorvelBar() {
    auto strip = parts_.tabView.lock();
    if (strip == nullptr) return;
    if (strip->isHidden())
        strip->show();
    else
        strip->hide();
}

void KlxMapCoordinator::adjustTabBarMenuItem(MenuItem& item) const {
    auto strip = parts_.tabView.lock();
    // A missing strip counts as shown, so the title is then "Hide Tabs".
    bool const hidden = strip != nullptr && strip->isHidden();
    item.title = hidden ? "Show Tabs" : "Hide Tabs";
}

// The cast is there because the strip takes a note it may change, while callers here hand in a
// const one.
void KlxMapCoordinator::willDelete(Node const* note) {
    // A tab showing the note moves to its father, which it then holds as its container.
    if (auto strip = parts_.tabView.lock()) strip->willDelete(const_cast<Node*>(note));
}

// True means the strip had a tab to show. False is the answer also when a new tab was made for the
// note, so it does not mean that nothing opened. A view name other than the three below leaves the
// new tab's view type as it is.
bool KlxMapCoordinator::openTab(std::string const& viewName, Node* note) {
    auto strip = parts_.tabView.lock();
    if (strip == nullptr) return false;
    if (strip->openTab(viewName, note)) return true;
    strip->newTab();
    setParent(note);
    if (viewName == "outline")
        becomeOutline();
    else if (viewName == "chart")
        becomeChart();
    else if (viewName == "map")
        becomeMap();
    return false;
}

double KlxMapCoordinator::splitWidth() const {
    auto split = parts_.splitView.lock();
    return split != nullptr ? split->bounds().Width() : 0;
}

// The ratio is the text pane's share, and the view gets the rest less a pixel. With a width of
// 1000 and a ratio of 0.4 the text takes 401, so the divider goes to 1000 - 401 - 1 = 598.
void KlxMapCoordinator::setSplitViewToDesiredSize(double ratio) {
    auto split = parts_.splitView.lock();
    auto* map = mapView();
    if (split == nullptr || map == nullptr) return;
    double const width = splitWidth();
    double const text = std::min(width, ratio * width + 1);
    double const desired = width - text - 1;
    // The divider's whole-pixel rounding leaves the view a fraction away from the desired width.
    // Without this tolerance each state update would move the divider and lay the view out again.
    if (std::abs(map->frame().Width() - desired) < 2) return;
    split->setDividerPosition(desired);
    // The divider stands at whole pixels, and the view fills the pane before it.
    map->willBeWide(std::floor(std::max(0.0, desired)));
}

// The ratio here is the first pane's share, and at least 12 pixels are left for the second. With a
// width of 1000, 0.25 puts the divider at 250, and 1 puts it at 988 rather than 1000.
void KlxMapCoordinator::setSplitViewRatio(double ratio) {
    auto split = parts_.splitView.lock();
    if (split == nullptr) return;
    double const width = splitWidth();
    split->setDividerPosition(std::min(width - 12, ratio * width));
}

// Answers the second pane's share, the sense in which setSplitViewToDesiredSize takes a ratio: a
// first pane of 600 in 1000 gives 0.4. An empty split would mean dividing by zero, so it counts as
// halved.
double KlxMapCoordinator::splitViewRatio() const {
    auto split = parts_.splitView.lock();
    if (split == nullptr || split->bounds().IsEmpty()) return 0.5;
    return 1 - split->firstPaneWidth() / split->bounds().Width();
}

// Unlike the chart, treemap and timeline, the map keeps its scroll position.
void KlxMapCoordinator::becomeMap() {
    auto* map = mapView();
    if (map == nullptr) return;
    map->beMap();
    map->doLayoutAndRedraw();
}

// Takes the KlxMap method that switches the view type. The scroll goes back to the origin before
// the layout, since a position from the former view type means nothing in the new one.
void KlxMapCoordinator::becomeScrolledToOrigin(void (KlxMap::*become)()) {
    auto* map = mapView();
    if (map == nullptr) return;
    (map->*become)();
    map->scrollToPoint(SPoint(0, 0));
    map->doLayoutAndRedraw();
}

void KlxMapCoordinator::becomeChart() {
    becomeScrolledToOrigin(&KlxMap::beChart);
}

void KlxMapCoordinator::becomeTreemap() {
    becomeScrolledToOrigin(&KlxMap::beTreemap);
}

void KlxMapCoordinator::becomeTimeline() {
    becomeScrolledToOrigin(&KlxMap::beTimeline);
}

void KlxMapCoordinator::becomeOutline() {
    auto* map = mapView();
    if (map == nullptr) return;
    map->beOutline();
    // The outline takes up the state the view already holds instead of going back to the origin.
    map->restoreSavedViewState(map->viewState());
}

void KlxMapCoordinator::becomeAttributeBrowser() {
    if (auto* map = mapView()) map->beAttributeBrowser();
    if (auto window = parts_.window.lock()) window->focusMap();
}

void KlxMapCoordinator::textTabs() {
    if (auto* map = mapView()) map->selectTextTab(textTab_);
}

void KlxMapCoordinator::displayHoverExpressionFor(LayoutInfo* record) {
    auto* map = mapView();
    if (record == nullptr || map == nullptr) return;
    // The view's visible rectangle goes along with the note's frame, so the hover controller can
    // place the box by both.
    hover_->displayAt(record->BodyFrame(), record->GetNode(), map->portRect());
}

void KlxMapCoordinator::hideHoverExpression() {
    hover_->cancel();
}

void KlxMapCoordinator::hideHoverExpressionFor(LayoutInfo* record) {
    if (record != nullptr) hover_->cancelFor(record->GetNode());
}

// The expression is cancelled before the box is hidden, so that one still waiting cannot bring the
// box up again.
void KlxMapCoordinator::removeHoverView() {
    hideHoverExpression();
    hoverRelay_->hide();
}

void KlxMapCoordinator::didChangeSelection() {
    if (auto* map = mapView()) map->updateTextPane();
}

void KlxMapCoordinator::needsBackdrop(bool flag) {
    if (auto backdrop = parts_.backdrop.lock()) backdrop->setDontDraw(!flag);
}

void KlxMapCoordinator::updateBackdrop(Node* note) {
    if (auto backdrop = parts_.backdrop.lock()) backdrop->set(note);
}

void KlxMapCoordinator::updateBackdrop(Node* parent, bool active) {
    if (auto backdrop = parts_.backdrop.lock()) backdrop->setHasFocus(active);
    updateBackdrop(parent);
}

void KlxMapCoordinator::tell(std::string const& message) {
    // The backdrop asks to be redrawn as its message changes.
    if (auto backdrop = parts_.backdrop.lock()) backdrop->setMessage(message);
}

// A window not yet visible counts as testing too, so this is also true while a window is being
// opened.
bool KlxMapCoordinator::isTesting() const {
    auto window = parts_.window.lock();
    return window == nullptr || !window->isVisible();
}

void KlxMapCoordinator::showHints(bool flag) {
    auto hints = parts_.hintView.lock();
    auto* map = mapView();
    if (hints == nullptr || map == nullptr) return;
    if (flag) {
        hints->Show(map->viewType());
        return;
    }
    // Before the window shows, hints go at once; after, they fade, unless already fading.
    std::optional<StAnimationDuration> immediate;
    // The optional outlives the if, so the zero duration is still in force when Hide runs and ends
    // with the method. Declared inside the if, it would be gone too early.
    if (isTesting()) immediate.emplace(0);
    hints->Hide();
}

void KlxMapCoordinator::showErrors() {
    if (document_ != nullptr && document_->errors() != nullptr) document_->errors()->Show();
}

void KlxMapCoordinator::cancelOperation() {
    if (document_ != nullptr) document_->cancelOperation();
}

void KlxMapCoordinator::willExport() {
    if (document_ != nullptr) document_->willExport(progressBar());
}

// The pointer does not keep the bar alive, as the lock ends with this line. Use it at once and do
// not store it; the same holds for tabView.
KlxProgressBarView* KlxMapCoordinator::progressBar() const {
    return parts_.progressBarView.lock().get();
}

StampProgress* KlxMapCoordinator::progressBarView() {
    return progressBar();
}

CorvelView* KlxMapCoordinator::tabView() const {
    return parts_.tabView.lock().get();
}

void KlxMapCoordinator::performFindPanelAction() {
    auto find = parts_.findBar.lock();
    // When toggleVisibility answers true, nothing more is to do; otherwise the keys go back to the
    // selected note below.
    if (find == nullptr || find->toggleVisibility()) return;
    auto window = parts_.window.lock();
    auto* map = mapView();
    if (window == nullptr) return;
    Node* selected = map != nullptr ? map->selectedNote() : nullptr;
    // A selected note implies a view, so map needs no check of its own here. Without a selection
    // or a record the window is handed null as its responder.
    LayoutInfo* record = selected != nullptr ? map->InfoFor(selected) : nullptr;
    window->makeFirstResponder(record != nullptr ? record->View() : nullptr);
}

void KlxMapCoordinator::updateRecentSearches() {
    if (auto find = parts_.findBar.lock()) find->updateRecentSearches();
}

// Called for each move of a link being drawn. The band is made for the first link and used again
// for later ones, and the anchor is copied because dontTrackLink needs it for parking. The redraw
// at the end is what brings the band on screen, through the hosts' drawRubberBand.
void KlxMapCoordinator::trackLink(SLine const& line, LinkAnchor const& anchor) {
    if (rubberBand_ == nullptr) rubberBand_ = std::make_unique<RubberBandLine>();
    anchor_ = anchor;
    SPoint const end = line.EndPoint();
    for (auto const& weakSpace : {parts_.parkingSpace, parkingSpace2_})
        if (auto space = weakSpace.lock()) space->trackLink(end);
    rubberBand_->trackLinkFrom(anchor.Source(), line);
    if (auto window = parts_.window.lock()) window->redrawOverlay();
}

void KlxMapCoordinator::dontTrackLink() {
    if (rubberBand_ == nullptr) return;
    // The end point is read before dontTrack ends the tracking, as it decides which space the link
    // was dropped on.
    SPoint const end = rubberBand_->line().EndPoint();
    // Each space parks only while the band still has its source: parking may end the drag.
    for (auto const& weakSpace : {parts_.parkingSpace, parkingSpace2_}) {
        auto space = weakSpace.lock();
        // anchor_ is not cleared when a link ends, so it alone does not prove that one is being
        // drawn; the band's source does. Asking for it again in each round also keeps one drop
        // from being parked in both spaces once the first has ended the drag.
        if (space != nullptr && anchor_ && rubberBand_->linkSource() != nullptr && space->hitBy(end))
            space->parkLinkAnchor(*anchor_, end);
    }
    rubberBand_->dontTrack();
    if (auto window = parts_.window.lock()) window->redrawOverlay();
}

// Goes to the window's own space; the one given to addParkingSpace takes part only in drags.
void KlxMapCoordinator::park(LinkRecord const* record) {
    if (auto space = parts_.parkingSpace.lock()) space->park(record);
}

void KlxMapCoordinator::addParkingSpace(KlxParkingSpaceView* space) {
    // The space must already be owned by a shared pointer, or weak_from_this gives an empty
    // reference and the space is never found. There is room for one extra space: a second call
    // replaces it, and null removes it.
    parkingSpace2_ = space != nullptr ? space->weak_from_this() : std::weak_ptr<KlxParkingSpaceView>{};
}

}  // namespace weft

#include <cmath>

#include "model/nodes/NodeFacade.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

// How the map view follows its scrolled window and changes its zoom.

namespace weft {

namespace {

constexpr double kScrollMargin = 8;
constexpr double kSmartZoomLow = 30;
constexpr double kSmartZoomHigh = 34;
constexpr double kSmartZoomScale = 48;

}  // namespace

void KlxMap::scrolled(SRect const& visible) {
    scrolled(visible, false);
}

void KlxMap::scrolledByPerson(SRect const& visible) {
    scrolled(visible, true);
}

void KlxMap::scrolled(SRect const& visible, bool passInFrame) {
    // Only a new width ends the coming one: a scroll reported before the window is laid out,
    // such as a switch's scroll to the saved place, still brings the width the divider is
    // taking away, and a layout then would fill it, to be made again once the size comes.
    if (visible.Width() != visible_.Width()) comingWidth_.reset();
    visible_ = visible;
    if (viewState_ != nullptr) {
        SPoint const corner = visible_.TopLeft();
        SPoint const saved = viewState_->scrollPos();
        if (corner.x != saved.x || corner.y != saved.y) {
            viewState_->setScrollPos(corner);
            updateViewState();
        }
    }
    LayoutPolicy* policy = layoutPolicy();
    bool const dontAnimate = policy != nullptr && policy->DontAnimate();
    bool relayout = false;
    if (policy != nullptr) {
        relayout = policy->ViewWasResized();
        policy->DontAnimate(true);
    }
    // Before the items are placed, so that they are placed where the new layout puts them.
    if (relayout) updateGeometry();
    if (!relayout && parts_.itemManager != nullptr && parts_.itemManager->coversView(visible_))
        manageViewsAfterFrame();
    else if (!relayout && passInFrame)
        manageViewsBeforeFrame();
    else
        manageViews(visible_);
    if (LayoutPolicy* after = layoutPolicy()) after->DontAnimate(dontAnimate);
}

void KlxMap::manageViewsAfterFrame() {
    manageShownViewsOnce(&KlxMap::managingAfterFrame_, &MapSurface::afterFrame);
}

void KlxMap::manageViewsBeforeFrame() {
    manageShownViewsOnce(&KlxMap::managingBeforeFrame_, &MapSurface::beforeFrame);
}

void KlxMap::manageShownViewsOnce(bool KlxMap::*pending, void (MapSurface::*when)(std::function<void()>)) {
    if (this->*pending) return;
    this->*pending = true;
    (surface_->*when)([weak = weak_from_this(), pending] {
        auto view = weak.lock();
        if (view == nullptr || view->closing_) return;
        view.get()->*pending = false;
        view->manageShownViews();
    });
}

void KlxMap::manageShownViews() {
    LayoutPolicy* policy = layoutPolicy();
    bool const dontAnimate = policy != nullptr && policy->DontAnimate();
    if (policy != nullptr) policy->DontAnimate(true);
    manageViews(visible_);
    if (LayoutPolicy* after = layoutPolicy()) after->DontAnimate(dontAnimate);
}

void KlxMap::willBeWide(double width) {
    // A view not shown yet has no size to change.
    if (visible_.IsEmpty() || width == visible_.Width()) {
        comingWidth_.reset();
        return;
    }
    comingWidth_ = width;
    // A width the pane could not give is never reported: once the window is laid out, the view
    // takes the width it has.
    surface_->afterFrame([weak = weak_from_this()] {
        auto view = weak.lock();
        if (view == nullptr || view->closing_ || !view->comingWidth_) return;
        view->comingWidth_.reset();
        view->scrolled(view->visible_);
    });
}

SRect KlxMap::PortRect() const {
    SRect port = visible_;
    if (comingWidth_) port.SetWidth(*comingWidth_);
    return port;
}

void KlxMap::scrollToInfo(LayoutInfo* record) {
    if (record == nullptr || !record->IsValid()) return;
    if (viewController_ != nullptr && record->GetNode() == viewController_->dragging()) return;
    SRect body = record->BodyFrame();
    body.Inflate(kScrollMargin, kScrollMargin);
    surface_->scrollRectToVisible(body);
}

void KlxMap::scrollTo(Node* note) {
    scrollToInfo(InfoFor(note));
}

void KlxMap::scrollToFirstNode() {
    scrollToInfo(InfoFor(NodeFacade(parent()).First([](Node*) { return true; })));
}

void KlxMap::doAutoscroll(SPoint const& point) {
    surface_->scrollToPoint(surface_->constrainScrollPoint(point));
}

void KlxMap::autoscroll(SPoint const& point) {
    if (!visible_.HitBy(point))
        surface_->scrollRectToVisible(SRect(point.x, point.y, point.x + 1, point.y + 1));
}

void KlxMap::setMapScale(double scale) {
    parts_.scale->setMapScale(scale);
    parts_.linkAnimator->scaleHasChanged();
}

void KlxMap::magnify(double factor) {
    LayoutPolicy* policy = layoutPolicy();
    if (policy != nullptr && policy->Magnify(factor)) {
        StAnimationDuration immediate(0);
        doLayout();
        return;
    }
    setMapScale(factor * mapScale());
}

void KlxMap::smartMagnify() {
    double const scale = mapScale();
    setMapScale(scale > kSmartZoomLow && scale < kSmartZoomHigh ? kSmartZoomScale : kDefaultScale);
}

bool KlxMap::flagsChanged(Modifiers const& held) {
    parts_.textTabs->flagsChanged(held);
    if (viewController_ != nullptr) viewController_->flagsChanged(held);
    if (viewState_ == nullptr || !viewState_->canZoom()) return false;
    if (held.option && held.command && held.control)
        parts_.scale->zoomOut();
    else
        parts_.scale->zoomBack();
    return true;
}

}  // namespace weft

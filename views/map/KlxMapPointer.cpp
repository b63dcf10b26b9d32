/*
 * Passes drags, pointer moves and window changes on to the controller, the guides, the agents and
 * the link animator. Between didBeginDrag and didEndDrag the guides are enabled and the agents
 * held, so the two must come in pairs. Links animate from activate or a move into a window until
 * deactivate or a move out of it.
 */
#include <cstdio>

#include "model/changes/ChangeBits.h"
#include "model/nodes/NodeFacade.h"
#include "views/map/KlxMap.h"

// What the map view accepts from drags and the pointer, and when its links animate.

namespace weft {

int KlxMap::draggingEntered(DropData const& drop) {
    return viewController_ != nullptr ? viewController_->draggingEntered(drop) : 0;
}

bool KlxMap::performDragOperation(DropData const& drop) {
    return viewController_ != nullptr && viewController_->performDragOperation(drop);
}

void KlxMap::concludeDragOperation(DropData const& drop) {
    if (viewController_ != nullptr) viewController_->concludeDragOperation(drop);
}

void KlxMap::draggingExited() {
    if (viewController_ != nullptr) viewController_->draggingExited();
}

void KlxMap::didBeginDrag() {
    parts_.guides->Enabled(true);
    parts_.agents->suspendAgents();
}

// Undoes didBeginDrag; if it were left out, the agents would stay suspended and the guides enabled
// after the drag.
void KlxMap::didEndDrag() {
    if (viewController_ != nullptr) viewController_->dontTrackLink();
    parts_.guides->Enabled(false);
    parts_.agents->resumeAgents();
}

Node* KlxMap::draggingNote() const {
    return viewController_ != nullptr ? viewController_->dragging() : nullptr;
}

void KlxMap::mouseEntered(SPoint const& point) {
    parts_.linkAnimator->highlightLinkAt(point);
}

void KlxMap::mouseExited() {
    parts_.linkAnimator->removeHighlights();
}

// Marks the link layout as stale before the links go; didDeleteLinks then has the animator update
// its links.
void KlxMap::willDeleteLinks() {
    parts_.linkAnimator->setNeedsLayout();
}

void KlxMap::didDeleteLinks() {
    parts_.linkAnimator->updateLinks();
    NodeFacade(selectedNote()).Changed(ChangedLink);
}

void KlxMap::didClickOnItem() {
    if (viewController_ != nullptr) viewController_->setMenuPos(SPoint(0, 0));
}

LinkInfo* KlxMap::linkClicked(SPoint const& point) const {
    return parts_.linkAnimator->linkAt(point);
}

void KlxMap::updateLinkHighlight(LinkInfo const& record) {
    parts_.linkAnimator->updateLinkHighlight(record);
}

void KlxMap::updateTrackingAreas() {
    // The animator only adds areas, so without clearing, those of links moved or gone would pile
    // up.
    trackingAreas_.clear();
    parts_.linkAnimator->addTrackingAreas(trackingAreas_);
}

void KlxMap::resetCursorRects() {
    cursorRects_.clear();
    // Goes in first because the animator lays the cursors of its link widgets over those already
    // given.
    if (viewController_ != nullptr) cursorRects_.push_back({visible_, viewController_->chosenCursor()});
    parts_.linkAnimator->addCursorRects(cursorRects_);
}

std::string KlxMap::menuTitleFor(SPoint const& mapPoint, SPoint const& localPoint) {
    if (viewController_ != nullptr) {
        viewController_->setMenuPos(mapPoint);
        viewController_->setMenuLocal(localPoint);
        viewController_->setUsingContextualMenu(true);
    }
    // The controller has its menu position by now, whatever the view shows; only a map gets a
    // title. A point (12.5, 3) reads "{ 12.50, 3.00 }".
    if (!isMap()) return {};
    char title[80];
    std::snprintf(title, sizeof title, "{ %.2f, %.2f }", mapPoint.x, mapPoint.y);
    return title;
}

void KlxMap::startAnimation() {
    // A late activate or move into a window must not restart the animation of a closing view.
    if (!closing_) parts_.linkAnimator->start();
}

void KlxMap::stopAnimation() {
    parts_.linkAnimator->stop();
}

void KlxMap::activate() {
    windowIsKey_ = true;
    startAnimation();
}

void KlxMap::deactivate() {
    windowIsKey_ = false;
    stopAnimation();
}

void KlxMap::setNeedsDisplay() {
    surface_->setNeedsDisplay();
}

void KlxMap::viewWillMoveToWindow(bool intoWindow) {
    if (intoWindow)
        startAnimation();
    else
        stopAnimation();
}

}  // namespace weft

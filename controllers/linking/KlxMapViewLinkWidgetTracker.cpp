/*
 * Carries one press on a link's widget from mouse down to release, with the real work done by a
 * delete or info tracker chosen from the record's hover widget. The existence of that tracker is
 * the state: while it is there, new presses are refused, and without it drags and releases do
 * nothing. The controller is kept by plain pointer and must outlive the press.
 */
#include "controllers/linking/KlxMapViewLinkWidgetTracker.h"

#include "controllers/linking/WidgetTracker.h"
#include "model/changes/StChanges.h"
#include "views/map/KlxMap.h"
#include "views/map/links/LinkInfo.h"

namespace weft {

KlxMapViewLinkWidgetTracker::KlxMapViewLinkWidgetTracker() = default;

// Defined here because the header only forward-declares the types its unique_ptr members destroy.
KlxMapViewLinkWidgetTracker::~KlxMapViewLinkWidgetTracker() = default;

bool KlxMapViewLinkWidgetTracker::trackLinkWidgets(LinkInfo const* record, LinkWidgetController& controller) {
    controller_ = &controller;
    if (record == nullptr || tracking()) return false;
    record_ = record->Clone();
    if (record_->hoverWidget == LinkInfo::kDeleteWidget)
        trackLinkDeleteWidget();
    else if (record_->hoverWidget == LinkInfo::kInfoWidget)
        trackLinkInfoWidget();
    // No tracker was made, because the press hit neither widget or the map is gone, so the copy is
    // dropped.
    if (!tracking()) record_.reset();
    return tracking();
}

void KlxMapViewLinkWidgetTracker::trackLinkDeleteWidget() {
    auto map = controller_->mapView();
    if (map == nullptr) return;
    // The batch opens before the map is told of the deletion, and a set batch is also how mouseUp
    // knows a delete press from an info press.
    batch_ = std::make_unique<StChanges>(controller_->hypertext());
    map->willDeleteLinks();
    tracker_ = std::make_unique<DeleteWidgetTracker>(map, *record_, controller_->undoManager());
    tracker_->track();
}

void KlxMapViewLinkWidgetTracker::trackLinkInfoWidget() {
    auto map = controller_->mapView();
    if (map == nullptr) return;
    LinkWidgetController* controller = controller_;
    tracker_ = std::make_unique<InfoWidgetTracker>(
        map, *record_, [controller](LinkInfo& record) { controller->browseLinksAndSelect(record); });
    tracker_->track();
}

void KlxMapViewLinkWidgetTracker::mouseDragged(SPoint const& point) {
    if (tracker_ != nullptr) tracker_->leftMouseDragged(point);
}

void KlxMapViewLinkWidgetTracker::mouseUp(SPoint const& point) {
    if (tracker_ == nullptr) return;
    tracker_->leftMouseUp(point);
    tracker_.reset();
    if (batch_ != nullptr) {
        // The map may have gone during the press; the batch is closed either way, and only after
        // didDeleteLinks.
        if (auto map = controller_->mapView()) {
            map->didDeleteLinks();
            map->setNeedsDisplay();
        }
        batch_.reset();
    }
    record_.reset();
}

}  // namespace weft

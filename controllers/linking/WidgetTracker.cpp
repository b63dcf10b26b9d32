/*
 * Runs the press, drag and release of a widget drawn on a link, with the drawn state kept in the
 * shared LinkInfo flags. The base class does the hit testing and decides when to redraw, while the
 * subclasses say which flags and rectangle are theirs and what a release does. Calls must start
 * with track(), because drags and releases are ignored until it sets keepOn_. The map is held
 * weakly, so redrawing stops once it is gone, but the LinkInfo is a plain reference and must
 * outlive the tracker.
 */
#include "controllers/linking/WidgetTracker.h"

#include "actions/links/DeleteLinkAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "views/map/KlxMap.h"
#include "views/map/links/LinkInfo.h"

namespace weft {

WidgetTracker::WidgetTracker(std::weak_ptr<KlxMap> view, LinkInfo& info)
    : view_(std::move(view)), info_(info) {}

WidgetTracker::~WidgetTracker() = default;

void WidgetTracker::track() {
    prepare();
    keepOn_ = true;
}

void WidgetTracker::prepare() {
    pressed() = true;
    highlighted() = false;
    redrawLink();
}

void WidgetTracker::follow(SPoint const& point) {
    mouseLoc_ = point;
    isInside_ = isHit();
}

void WidgetTracker::leftMouseDragged(SPoint const& point) {
    if (!keepOn_) return;
    follow(point);
    // Redraws only when the pointer crosses the widget's edge; moves that stay on one side change
    // nothing.
    if (isInside_ == pressed()) return;
    pressed() = isInside_;
    highlighted() = false;
    redrawLink();
}

void WidgetTracker::leftMouseUp(SPoint const& point) {
    if (!keepOn_) return;
    follow(point);
    if (isInside_) {
        // The release may come with no drag before it, so the widget is shown pressed while its
        // act runs.
        pressed() = true;
        redrawLink();
        act();
    }
    // These writes go through info_ after act(), so the record must still exist when the act
    // returns.
    pressed() = false;
    highlighted() = false;
    keepOn_ = false;
    redrawLink();
}

void WidgetTracker::redrawLink() {
    if (auto map = view()) map->updateLinkHighlight(info_);
}

DeleteWidgetTracker::DeleteWidgetTracker(std::weak_ptr<KlxMap> view, LinkInfo& info,
                                         std::shared_ptr<platform::UndoManager> undo)
    : WidgetTracker(std::move(view), info), undo_(std::move(undo)) {}

bool& DeleteWidgetTracker::pressed() {
    return info().deletePressed;
}

bool& DeleteWidgetTracker::highlighted() {
    return info().deleteHighlighted;
}

SRect const& DeleteWidgetTracker::widgetRect() const {
    return info().deleteWidgetRect;
}

void DeleteWidgetTracker::act() {
    // A link deleted meanwhile elsewhere leaves nothing to delete.
    if (Link* link = info().GetLink())
        UndoableLAction::UndoFor(std::make_unique<DeleteLinkAction>(link), undo_, menu::DeleteLink());
}

InfoWidgetTracker::InfoWidgetTracker(std::weak_ptr<KlxMap> view, LinkInfo& info, Action action)
    : WidgetTracker(std::move(view), info), action_(std::move(action)) {}

bool& InfoWidgetTracker::pressed() {
    return info().infoPressed;
}

bool& InfoWidgetTracker::highlighted() {
    return info().infoHighlighted;
}

SRect const& InfoWidgetTracker::widgetRect() const {
    return info().infoWidgetRect;
}

void InfoWidgetTracker::act() {
    if (action_) action_(info());
}

}  // namespace weft

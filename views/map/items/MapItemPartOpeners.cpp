/*
 * Hands mouse events on a note's small widgets over to the map, its commands, the item controller
 * or a text field, which do the actual work. Each handler first checks the objects it needs and
 * quietly does nothing when one is absent. Only the link widget keeps state between events: a drag
 * object made by the press, fed by the drags and dropped by the release.
 */
#include "views/map/items/MapItemPartOpeners.h"

#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemView.h"
#include "views/undo/UndoableViewState.h"

namespace weft {

bool MapItemPartBadge::MouseUp(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    if (!record->IsSelected()) {
        Select(event);
        return true;
    }
    NodeVector notes = map->selectedNotes();
    // The picker must cover the clicked note too, so it is added when the map's list lacks it; the
    // check avoids a duplicate.
    if (!notes.Has(record->GetNode())) notes.push_back(record->GetNode());
    map->pickBadge(notes, *View());
    if (MapCommands* commands = map->commands()) commands->ignoreMouseDuringPopover();
    return true;
}

bool MapItemPartIcon::MouseDown(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr) return true;
    // Anything but an exact double click selects, so the first click of a pair has already
    // selected the note before the second arrives.
    if (event.clickCount != 2) {
        Select(event);
        return true;
    }
    if (record->Son() == nullptr) return true;
    // Registered before the parent changes, while the old view is still in place. The map is
    // passed as a weak pointer, so this argument does not keep it alive.
    UndoableViewState::UndoFor(std::weak_ptr<UndoableViewTarget>(map), UndoManager(), "Focus View");
    map->setParentSafely(record->GetNode(), record->GetNode());
    return true;
}

MapItemPart::Menu MapItemPartIcon::MenuForEvent(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    // A note that is already selected is left alone, so opening the menu does not disturb a
    // selection of several notes.
    if (record != nullptr && !record->IsSelected()) Select(event);
    return Menu::kPrototype;
}

bool MapItemPartPrototypeTab::MouseDown(ItemMouseEvent const&) {
    auto map = MapView();
    if (map != nullptr && map->commands() != nullptr) map->commands()->setDragging(nullptr);
    if (MapItemController* controller = Controller()) controller->choosePrototype();
    return true;
}

bool MapItemPartGridWidget::MouseDown(ItemMouseEvent const&) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record != nullptr && map != nullptr) map->editGrid(record->GetNode(), *View());
    return true;
}

bool MapItemPartCaption::MouseDown(ItemMouseEvent const&) {
    MapItemView* view = View();
    ItemField* field = view != nullptr ? view->caption() : nullptr;
    if (field == nullptr) return true;
    // A press in a caption already being edited must not begin the edit again; only the insertion
    // point colour is refreshed.
    if (!field->IsEditing()) field->Begin();
    view->updateInsertionPointColor(field);
    return true;
}

bool MapItemPartLinkWidget::MouseDown(ItemMouseEvent const&) {
    LayoutInfo* record = Info();
    auto map = MapView();
    if (record == nullptr || map == nullptr || Geometry() == nullptr) return true;
    SRect const widget = Geometry()->linkWidgetRect();
    SRect const frame = View()->Frame();
    // The widget's rectangle is relative to the item view, and the link starts in the coordinates
    // of the view around it. A bottom middle of (30, 40) in a frame at (100, 200) starts the link
    // at (130, 240).
    SPoint const start(widget.MidBottom().x + frame.Left(), widget.MidBottom().y + frame.Top());
    linkTracker_ = map->dragLink(record->GetNode(), start);
    return true;
}

bool MapItemPartLinkWidget::MouseDragged(ItemMouseEvent const& event) {
    if (linkTracker_ != nullptr) linkTracker_->mouseDragged(ViewPoint(event));
    return true;
}

bool MapItemPartLinkWidget::MouseUp(ItemMouseEvent const& event) {
    if (linkTracker_ != nullptr) linkTracker_->createLink(ViewPoint(event));
    // Dropped only after the link is made, since createLink runs on this object. Later drags or
    // releases then do nothing until the next press.
    linkTracker_.reset();
    return true;
}

}  // namespace weft

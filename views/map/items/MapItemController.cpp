/*
 * Passes events of one item on to its view, its text controller and the map. Installing or
 * returning attaches a record and a weakly held map; recycling or setting aside drops the record,
 * so the handlers check for both before they use them. A selection change closes open editors,
 * tells the map, alters the selection and tells the map again. Drops are located against the body
 * rectangle, first to highlight a target and then to choose parent and elder sibling for the
 * import. After willClose, edits no longer reach a text controller.
 */
#include "views/map/items/MapItemController.h"

#include <cassert>

#include "actions/undo/UndoableAttributeBundle.h"
#include "foundation/menus/ContextualMenu.h"
#include "model/changes/StChanges.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "views/controls/PrototypeMenu.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemEditing.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemTextController.h"

namespace weft {

namespace {

SRect const kViewFrame(0, 0, 300, 100);
constexpr double kFieldHeight = 50;

}  // namespace

std::shared_ptr<MapItemController> MapItemController::Make(ItemWidgets widgets,
                                                           std::unique_ptr<ItemDragPolicy> drag) {
    assert(platform::IsMainThread());
    return std::make_shared<MapItemController>(std::move(widgets), std::move(drag));
}

MapItemController::MapItemController(ItemWidgets widgets, std::unique_ptr<ItemDragPolicy> drag)
    : dragPolicy_(std::move(drag)) {
    // The fields are placed before the widgets are moved into the view, since their pointers are
    // gone from here afterwards. SRect takes edges, not sizes: (0, 50, 300, 100) is 300 wide and
    // 50 high.
    if (widgets.name != nullptr) widgets.name->SetFrame(SRect(0, 0, kViewFrame.Width(), kFieldHeight));
    if (widgets.subtitle != nullptr)
        widgets.subtitle->SetFrame(SRect(0, kFieldHeight, kViewFrame.Width(), 2 * kFieldHeight));
    view_ = std::make_unique<MapItemView>(kViewFrame, std::move(widgets));
    view_->setController(this);
    // Made after the view, because this controller's field accessors go through view_. awake()
    // comes last, when the view can already reach its controller and the text controller exists.
    textController_ = std::make_unique<MapItemTextController>(this);
    view_->awake();
}

MapItemController::~MapItemController() = default;

void MapItemController::SetInfo(LayoutInfo* record) {
    // Nothing else assigns info_, so going through here keeps the controller and its view on the
    // same record.
    info_ = record;
    view_->setInfo(record);
}

void MapItemController::willInstallIn(std::shared_ptr<KlxMap> const& map, LayoutInfo* record) {
    attach(map, record);
    view_->willInstall(record);
}

void MapItemController::willReturnTo(std::shared_ptr<KlxMap> const& map, LayoutInfo* record) {
    attach(map, record);
    view_->setViewFrame(record);
}

void MapItemController::attach(std::shared_ptr<KlxMap> const& map, LayoutInfo* record) {
    SetInfo(record);
    mapView_ = map;
    // The item view receives the name field's key commands; edited() logs a warning if it finds
    // another delegate there.
    if (ItemField* field = name()) field->SetDelegate(view_.get());
}

void MapItemController::willBeRecycled() {
    // The view cleans up while the record is still attached; only then is the record dropped.
    view_->willBeRecycled();
    SetInfo(nullptr);
}

void MapItemController::willBeSetAside() {
    view_->willBeSetAside();
    SetInfo(nullptr);
}

void MapItemController::willClose() {
    textController_.reset();
}

bool MapItemController::isEditing() const {
    return view_->editing() != nullptr && view_->editing()->isEditing();
}

// Editing.

void MapItemController::edited(ItemField& field) {
    // A wrong delegate, or no name field, is only logged: the edit is still passed on below.
    if (name() == nullptr || name()->Delegate() != view_.get())
        platform::Log(platform::LogLevel::Warning,
                      "MapItemController edited: the delegate is wrong. This causes trouble processing the "
                      "return key.");
    if (textController_ != nullptr) textController_->edited(field);
}

void MapItemController::closeEditor() {
    if (textController_ != nullptr) textController_->endEditing();
}

void MapItemController::finishedEditing() {
    view_->makeFirstResponder();
    // Comes last because ending the edit may delete the note or open a new agent's pop-over.
    if (MapItemEditing* editing = view_->editing()) editing->edited();
}

void MapItemController::cancelEditing() {
    if (!isEditing()) return;
    // This clears the editing flags, so isEditing() is already false when the view refreshes, and
    // a second cancel returns at the check above.
    view_->editing()->closeEditor();
    view_->valuesHaveChanged();
}

void MapItemController::cancelOperation() {
    // The local shared pointer keeps the map, which is held only weakly otherwise, alive through
    // the deletion below.
    auto map = mapView();
    MapCommands* commands = map != nullptr ? map->commands() : nullptr;
    // Escape on a note still untitled discards it; a titled note stays and its view takes the
    // keys. Both paths end with the map's own cancel command.
    if (info_ != nullptr && info_->IsUntitled()) {
        cancelEditing();
        if (commands != nullptr) commands->deleteForward();
    } else {
        cancelEditing();
        view_->makeFirstResponder();
    }
    if (commands != nullptr) commands->cancelOperation();
}

void MapItemController::renamed() {
    if (auto map = mapView(); map != nullptr && info_ != nullptr) map->renamed(info_->GetNode());
}

// Selection.

void MapItemController::willChangeSelection() {
    auto map = mapView();
    if (map == nullptr || info_ == nullptr) return;
    // Editors of the selected notes close before the map hears of the change, so what was typed is
    // kept while those notes are still selected. Records that are gone or invalid, and those
    // without an item of this kind, are skipped.
    for (Node* note : info_->GetSelectedCells()) {
        LayoutInfo* record = map->InfoFor(note);
        if (record == nullptr || !record->IsValid()) continue;
        auto controller = std::dynamic_pointer_cast<MapItemController>(record->GetController());
        if (controller != nullptr && controller->itemView()->editing() != nullptr)
            controller->itemView()->editing()->closeEditor();
    }
    map->willChangeSelection();
}

void MapItemController::select(LayoutInfo* record, bool extend, bool command) {
    auto map = mapView();
    if (map == nullptr || record == nullptr) return;
    willChangeSelection();
    // Command wins over extend: with both set the note is toggled and no range is selected.
    if (command)
        record->ToggleSelection();
    else if (extend)
        map->rangeSelect(record->GetNode());
    else
        map->select(record->GetNode());
    changedSelection();
}

void MapItemController::changedSelection() {
    invalidateCursorRects();
    if (auto map = mapView()) map->didChangeSelection();
}

void MapItemController::invalidateCursorRects() {
    if (auto map = mapView()) map->resetCursorRects();
}

// The prototype menu.

void MapItemController::choosePrototype() {
    ItemSurface* surface = view_->surface();
    if (surface == nullptr) return;
    ContextualMenu menu;
    // Without a valid note the menu is still built, from null arguments.
    Node* note = info_ != nullptr && info_->IsValid() ? info_->GetNode() : nullptr;
    PrototypeMenu(&menu, note != nullptr ? NodeFacade(note).GetHypertext() : nullptr,
                  note != nullptr ? note->GetPrototype() : nullptr, note)
        .Build();
    surface->PopUpMenu(*menu.GetMenu(), [this](std::string const& title) { doPrototypeMenu(title); });
}

void MapItemController::doPrototypeMenu(std::string const& title) {
    auto map = mapView();
    // The choice applies to the whole selection, not just to this item's note.
    NodeVector const selected = map != nullptr ? map->selectedNotes() : NodeVector();
    if (map == nullptr || info_ == nullptr) return;
    // Recorded before anything changes, so that undo has the earlier prototypes to go back to.
    UndoableAttribute::UndoFor(selected, map->undoManager(), "Prototype", "Change prototype");
    StChanges batch(info_->GetNode());
    // Must be paired with didDeleteLinks() below; both branches run between the two, so an early
    // return added there would leave the map waiting.
    map->willDeleteLinks();
    if (title == "none") {
        selected.Remove("Prototype");
        selected.ChangedAttribute("Prototype");
        view_->SetNeedsDisplay();
    } else {
        selected.Set("Prototype", title);
        selected.ChangedAttribute("Prototype");
    }
    map->didDeleteLinks();
}

// Drops.

KlxPartCode MapItemController::dropPartAt(SPoint const& location) const {
    MapItemGeometry* geometry = view_->geometry();
    if (geometry == nullptr || info_ == nullptr) return 0;
    SRect const body = geometry->bodyFrame();
    if (!body.HitBy(location) || info_->IsAdornment()) return 0;
    SPoint const centre = body.Center();
    // In a body from y 100 to 140 the centre is 120: a pointer at 110 gives 15, one at 120 or
    // lower down gives 16.
    KlxPartCode part = location.y < centre.y ? 15 : 16;
    auto map = mapView();
    bool const isMap = map != nullptr && map->isMap();
    // A note that takes children overrides this with 17, anywhere on its body in a map but only
    // right of the centre elsewhere. performDragOperation repeats these tests, and the two must
    // agree or the drop lands elsewhere than highlighted.
    if (info_->CanReceiveChildren() && (isMap || location.x > centre.x)) part = 17;
    return part;
}

int MapItemController::draggingEntered(DragInfo const& info) {
    if (dragPolicy_ != nullptr) dragPolicy_->dragging(info);
    return info_ != nullptr && info_->CanReceiveChildren() ? kDragGeneric : kDragNone;
}

int MapItemController::draggingUpdated(DragInfo const& info) {
    if (dragPolicy_ == nullptr) return kDragGeneric;
    dragPolicy_->dragging(info);
    KlxPartCode const part = dropPartAt(dragPolicy_->locationInView());
    auto map = mapView();
    // A part other than 0 also means info_ isn't null, as dropPartAt answers 0 without a record.
    if (part != 0 && map != nullptr && map->highlighter() != nullptr)
        map->highlighter()->highlight(info_->GetNode(), part);
    return kDragGeneric;
}

void MapItemController::draggingExited() {
    if (auto map = mapView(); map != nullptr && map->highlighter() != nullptr) map->highlighter()->remove();
}

bool MapItemController::performDragOperation(DragInfo const& info) {
    auto map = mapView();
    if (map == nullptr || dragPolicy_ == nullptr || info_ == nullptr) return false;
    dragPolicy_->dragging(info);
    SPoint const location = dragPolicy_->locationInView();
    MapItemGeometry* geometry = view_->geometry();
    SRect const body = geometry != nullptr ? geometry->bodyFrame() : SRect();
    // Drops outside the body, or on an adornment, are left to the map.
    if (!body.HitBy(location) || info_->IsAdornment()) return map->performDragOperation(info.data);
    SPoint const centre = body.Center();
    Node* parent = info_->Father();
    Node* elder = info_->GetNode();
    // Above the centre the import follows the elder brother, which puts it before this note;
    // below, it follows the note itself.
    if (location.y < centre.y) elder = info_->ElderBrother();
    if (info_->CanReceiveChildren() && (map->isMap() || location.x > centre.x)) {
        parent = info_->GetNode();
        // Into the note: it becomes the parent, and no elder sibling is named.
        elder = nullptr;
    }
    if (MapCommands* commands = map->commands()) commands->import(info.data, parent, elder);
    if (map->highlighter() != nullptr) map->highlighter()->remove();
    return true;
}

void MapItemController::getInfo() {
    auto map = mapView();
    if (map == nullptr || info_ == nullptr || !info_->IsValid()) return;
    map->showInfo(info_->GetNode(), false);
    if (MapCommands* commands = map->commands()) commands->ignoreMouseDuringPopover();
}

}  // namespace weft

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/framework/ItemViews.h"
#include "views/map/items/ItemDragPolicy.h"
#include "views/map/items/MapItemView.h"

namespace weft {

class KlxMap;
class MapItemTextController;

// The entry point of one note's item: the item manager installs and recycles it, the note's
// record holds it, and it takes the fields' commits, selection clicks, Escape, the prototype
// menu, drops onto the note, Get Info and zooming. It owns its item view. Main thread only.
class MapItemController : public ItemController {
public:
    // Dragging operations answered to a drag over the item.
    static constexpr int kDragNone = 0;
    static constexpr int kDragGeneric = 1;

    // The item built in code: a view of 300 by 100 at the origin with the name and subtitle
    // fields of 300 by 50, one above the other; the caption field is whatever the widgets
    // bring.
    static std::shared_ptr<MapItemController> Make(ItemWidgets widgets, std::unique_ptr<ItemDragPolicy> drag);
    MapItemController(ItemWidgets widgets, std::unique_ptr<ItemDragPolicy> drag);
    ~MapItemController() override;
    MapItemController(MapItemController const&) = delete;
    MapItemController& operator=(MapItemController const&) = delete;

    MapItemView* itemView() const { return view_.get(); }
    std::shared_ptr<KlxMap> mapView() const { return mapView_.lock(); }
    LayoutInfo* info() const { return info_; }
    ItemField* name() const { return view_->name(); }
    ItemField* subtitle() const { return view_->subtitle(); }
    ItemField* caption() const { return view_->caption(); }
    ItemDragPolicy* dragPolicy() const { return dragPolicy_.get(); }
    MapItemTextController* textController() const { return textController_.get(); }

    // ItemController.
    ItemView* View() override { return view_.get(); }
    void SetInfo(LayoutInfo* record) override;
    void BeginEditingName() override { view_->beginEditingName(); }
    void CancelEditing() override { cancelEditing(); }
    void AdjustView() override { view_->adjust(); }
    void FinishedEditing() override { finishedEditing(); }
    void DoPrototypeMenu(std::string const& title) override { doPrototypeMenu(title); }

    // Life cycle.
    void willInstallIn(std::shared_ptr<KlxMap> const& map, LayoutInfo* record);
    // Installed again for the note it was set aside showing, as it shows it: nothing is read again.
    void willReturnTo(std::shared_ptr<KlxMap> const& map, LayoutInfo* record);
    // The item forgets its note: a pooled item reaches no record.
    void willBeRecycled();
    // Taken out of the view and set aside still showing its note; it reaches no record meanwhile.
    void willBeSetAside();
    void willClose();
    void layoutView() { view_->valuesHaveChanged(); }
    bool isEditing() const;
    void zoomIn() { view_->zoomIn(); }
    void zoomOut() { view_->zoomOut(); }
    ItemView& animator() { return view_->Animator(); }

    // Editing.
    void edited(ItemField& field);
    void closeEditor();
    void finishedEditing();
    void cancelEditing();
    // Escape.
    void cancelOperation();
    void renamed();

    // Selection.
    void willChangeSelection();
    void select(LayoutInfo* record, bool extend, bool command);
    void changedSelection();
    void invalidateCursorRects();

    // Pops up the prototype menu of the note, which sends its choice to doPrototypeMenu.
    void choosePrototype();
    void doPrototypeMenu(std::string const& title);

    // Drops onto the note.
    int draggingEntered(DragInfo const& info);
    int draggingUpdated(DragInfo const& info);
    void draggingExited();
    bool performDragOperation(DragInfo const& info);

    void getInfo();

private:
    // The item reaches the note's record and the map.
    void attach(std::shared_ptr<KlxMap> const& map, LayoutInfo* record);
    // Which drop part the location is over: 15 before, 16 after, 17 into; 0 for none.
    KlxPartCode dropPartAt(SPoint const& location) const;

    std::unique_ptr<MapItemView> view_;
    std::weak_ptr<KlxMap> mapView_;
    LayoutInfo* info_ = nullptr;
    std::unique_ptr<ItemDragPolicy> dragPolicy_;
    std::unique_ptr<MapItemTextController> textController_;
};

}  // namespace weft

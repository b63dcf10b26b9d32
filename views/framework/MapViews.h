#pragma once

#include <span>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"

namespace weft {

class CorvelTab;
class ItemView;
class LayoutInfo;
class LayoutMap;
class Node;

// Where layout policies get the records of a view.
class LayoutHolder {
public:
    virtual ~LayoutHolder() = default;
    virtual LayoutInfo* InfoFor(Node const* note) = 0;
    virtual LayoutInfo* InfoFor(Node const* note, bool canCreate) = 0;
    virtual LayoutMap& GetLayout() = 0;
};

// What records and policies ask of the view that shows them: its item handling, geometry
// and the container it shows. Main thread only.
class KlxMapView {
public:
    virtual ~KlxMapView() = default;

    // Item handling.
    virtual void RecycleView(LayoutInfo* record) = 0;
    virtual void InstallViewIfVisible(LayoutInfo* record) = 0;
    // The records of a layout pass, in stacking order.
    virtual void InstallViewsIfVisible(std::span<LayoutInfo* const> records) {
        for (LayoutInfo* record : records) InstallViewIfVisible(record);
    }
    // Adds the item view to the view, above `above` when given, else above every sibling.
    virtual void AddItemView(ItemView* view, ItemView* above) = 0;
    // The view left the view's item views.
    virtual void RemoveItemView(ItemView* view) {}

    // Geometry.
    virtual double MapScale() const = 0;
    virtual double Margin() const = 0;
    // The record of the shown container's first adornment; none when it has none.
    virtual LayoutInfo* TopAdornment() = 0;
    virtual bool HasView() const = 0;
    virtual SRect ViewBounds() const = 0;
    virtual SRect PortRect() const = 0;
    virtual SRect BoundingBox() const = 0;
    virtual void SetFrameWithOffset(SRect const& frame, SPoint const& offset) = 0;
    // Where map coordinates fall in the view: the offset last given with the view's frame.
    virtual SPoint Offset() const { return {}; }

    // Selection.
    virtual void ClearSelection() {}
    virtual void SetSelection(NodeVector const& notes) {}

    // The container shown; none once it is gone.
    virtual Node* Parent() const = 0;
    // Whether the tab's set of expanded notes holds the note.
    virtual bool IsExpanded(Node const* note) const { return false; }
    // True once the view's window has closed.
    virtual bool IsClosed() const = 0;

    // Opens the editor of the shown container's background for the tab; views without a
    // background to edit ignore it.
    virtual void editBackground(CorvelTab& tab) {}
};

}  // namespace weft

#pragma once

#include "controllers/PasteboardHolder.h"
#include "foundation/graphics/SPoint.h"
#include "views/map/items/ItemDragPolicy.h"

namespace weft {

class Actionable;
class KlxMap;
class Node;

// The drag over a view or an item: what it offers and where it is, the note being dragged
// inside the view, and the scrolling of the map with the pointer. Drops become notes through
// the import manager. Main thread only.
class KlxMapDrag : public PasteboardHolder, public ItemDragPolicy {
public:
    KlxMapDrag() { setAllowAdornments(true); }

    // A dropped file's item is chosen by the file; other kinds as a paste's.
    std::unique_ptr<Importable> importableForItem(PasteboardData const& item,
                                                  std::string const& type) const override;

    // Takes the drag in progress; its pasteboard holds the kind it brings, with its data once
    // read.
    void dragging(DropData const& drop);
    void dragging(DragInfo const& info) override;
    DragInfo const& info() const override { return drag_; }
    // In the view's coordinates.
    SPoint locationInView() const override { return drag_.location; }

    // Makes a note "untitled" at the drop point under the father after the elder, and lets the
    // import manager fill it or make the notes: one "Create note" step of the actor's, unless
    // the import made none.
    void import(Actionable* actor, Node* father, Node* elder);

    // Scrolling the map with the pointer, in coordinates that stay put while the view scrolls
    // (the window's), growing downwards.
    void startDrag(SPoint const& point);
    // The scroll origin that keeps the map under the pointer since the last step.
    SPoint drag(SPoint const& point, KlxMap* map);
    // From where the press happened.
    double dragDistance(SPoint const& point) const;

    Node* dragging() const { return dragging_; }
    void setDragging(Node* note) { dragging_ = note; }
    bool dragScrolling() const { return dragScrolling_; }
    void setDragScrolling(bool flag) { dragScrolling_ = flag; }
    SPoint dragStart() const { return dragStart_; }
    SPoint dragPoint() const { return dragPoint_; }

private:
    DragInfo drag_;
    Node* dragging_ = nullptr;
    bool dragScrolling_ = false;
    SPoint dragStart_;
    SPoint dragPoint_;
};

}  // namespace weft

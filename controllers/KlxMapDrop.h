#pragma once

#include "controllers/KlxMapDrag.h"
#include "controllers/KlxMapViewControllerParts.h"
#include "views/map/MapParts.h"

namespace weft {

class Actionable;
class KlxMap;
class Node;

// The drops on a view's background and the note dragged inside the view, as the view's
// controller handles them: every drag is offered the generic operation, a drop lands after
// the note it falls on (else after the container's last child), and the drag policy makes the
// notes. The controller owns it and hands it its drag messages. Main thread only.
class KlxMapDrop : public MapDragPolicy {
public:
    static constexpr int kGenericOperation = 4;

    // The controller runs the import's edits and reaches the view.
    explicit KlxMapDrop(Actionable* controller) : controller_(controller) {}
    // A window's controller is made with its drop handler, then handed to it.
    void setController(Actionable* controller) { controller_ = controller; }

    KlxMapDrag& dragPolicy() { return drag_; }

    int draggingEntered(DropData const& drop) override;
    void draggingExited() override;
    // Imports the drop into the view's container, as one change batch.
    bool performDragOperation(DropData const& drop) override;
    void concludeDragOperation(DropData const& drop) override;
    // Drops on the background and on items end here: the notes go under the father after the
    // elder (first without one).
    bool import(DropData const& drop, Node* father, Node* elder);

    Node* dragging() const override { return drag_.dragging(); }
    bool isDragging(Node* note) const { return dragging() != nullptr && dragging() == note; }
    // Tells the document which notes are dragged (the selection, or none) and redraws.
    void setDragging(Node* note) override;
    bool dragScrolling() const override { return drag_.dragScrolling(); }
    void setDragScrolling(bool flag) override { drag_.setDragScrolling(flag); }

    // Scrolling with the pointer, as the drag policy computes it.
    void startDrag(SPoint const& point) override { drag_.startDrag(point); }
    SPoint drag(SPoint const& point, KlxMap* map) override { return drag_.drag(point, map); }
    double dragDistance(SPoint const& point) const override { return drag_.dragDistance(point); }

private:
    KlxMap* mapView() const;

    Actionable* controller_;
    KlxMapDrag drag_;
};

}  // namespace weft

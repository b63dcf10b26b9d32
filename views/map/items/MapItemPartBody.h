#pragma once

#include <memory>

#include "model/collections/NodeVector.h"
#include "model/nodes/NodeFacade.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

class KlxMap;
class MapItemController;

// The part of a note's body (code 11) and title bar (code 12). A click selects the note and,
// by where it falls, edits the title (held still for a second, or at once on a double click),
// the subtitle or a column, zooms into the note, or picks up a container's interior note. A
// map drag moves the note with the other unlocked selected notes and what sticky notes carry,
// drops it into a receiving container or snaps it to the guides, pans a container's interior,
// or drags an interior note out; outline and timeline drags move rows and bars. A press
// registers at most one undo record for its moves. Main thread only.
class MapItemPartBody : public MapItemPart {
public:
    // Seconds a press must stay on the title before it edits it.
    static constexpr double kTitleEditDelay = 1.0;

    explicit MapItemPartBody(MapItemView& view);
    ~MapItemPartBody() override;

    bool MouseDown(ItemMouseEvent const& event) override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;
    void MouseDraggedMap(ItemMouseEvent const& event) override;
    void MouseUpMap(ItemMouseEvent const& event) override;
    void MouseDraggedOutline(ItemMouseEvent const& event) override;
    void MouseUpOutline(ItemMouseEvent const& event) override;
    void MouseDraggedTimeline(ItemMouseEvent const& event) override;
    void DidPromote() override;

    // The notes that move with this note in a map drag, from the press to the release.
    NodeVector const& AlsoDragging() const { return alsoDragging_; }
    // The notes given, each once, with everything the sticky ones among them carry: the
    // notes whose frames overlap theirs, adornments only when lower in sibling order, and
    // through further sticky notes what those carry. The order means nothing.
    NodeVector AddSticky(NodeVector const& notes) const;
    bool TitleEditPending() const { return timer_ != nullptr; }
    // The drop part a row at the view point would take: 15 before, 16 after, 17 into, 0 none.
    KlxPartCode PartFor(SPoint const& viewPoint, LayoutInfo* row) const;

private:
    // Set while the delayed title edit waits; the part lets it go to cancel it.
    struct PendingEdit {
        MapItemPartBody* part;
    };

    // A container's "InteriorScale", 0 counting as 1.
    static double InteriorScaleOf(NodeFacade const& note);
    void ArmTitleTimer();
    void CancelTitleTimer();
    void ActivateEditor();
    bool MouseDownOnTitle(SPoint const& point) const;
    bool MouseDownOnSubtitle(SPoint const& point);
    bool MouseDownOnColumn(SPoint const& point, ItemMouseEvent const& event);
    bool MouseDownOnChild(SPoint const& point);
    bool MouseDownOnBody(SPoint const& point, ItemMouseEvent const& event);
    void FindOtherDraggedNotes();
    bool MouseUpOnChild() const;
    void SnapToGuides(SPoint viewPoint);
    void DropOn(Node* container, SPoint viewPoint);
    // The arrival actions of the notes the press moved, the dragged one among them, into a new
    // container or not.
    void Arrived(Node* dragged, bool newFather);
    void PromoteChild(LayoutInfo* child, SPoint const& mapPoint);
    // Moves the child out; answers its item's controller when it has an item to drag on.
    std::shared_ptr<MapItemController> PromoteChildNote(LayoutInfo* child, SPoint const& mapPoint);
    // Registers the press's one undoable move of the notes.
    void PostMoveUndo(NodeVector const& notes);

    NodeVector alsoDragging_;
    bool hasPostedUndo_ = false;
    LayoutInfo* highlightedNode_ = nullptr;
    std::shared_ptr<PendingEdit> timer_;
    ItemMouseEvent currentEvent_;
    SPoint clickPos_;
};

}  // namespace weft

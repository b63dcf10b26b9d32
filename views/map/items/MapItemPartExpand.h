#pragma once

#include "foundation/graphics/SRect.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

// The expand widget: a release on it expands or collapses the note, with Command its younger
// siblings too, with Option its descendants, with both every note of the view; one undoable
// "Expand" a release.
class MapItemPartExpand : public MapItemPart {
public:
    static constexpr KlxPartCode kCode = 14;

    explicit MapItemPartExpand(MapItemView& view) : MapItemPart(kCode, view) {}

    SRect ActiveRect() const;
    bool MouseDown(ItemMouseEvent const& event) override;
    bool MouseDragged(ItemMouseEvent const& event) override;
    bool MouseUp(ItemMouseEvent const& event) override;

    void ExpandSiblings();
    void ExpandDescendants();
    void ExpandAll();
    // Sets the notes' expanded flag in the view to the state, as one undoable step.
    void DoExpand(NodeVector const& notes, bool state);

private:
    // The descendants of the note that the view shows with children of their own.
    NodeVector Expandable(Node* note) const;
};

}  // namespace weft

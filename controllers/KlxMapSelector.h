#pragma once

#include "controllers/KlxMapHelper.h"
#include "model/collections/NodeVector.h"
#include "model/document/HypertextSelection.h"
#include "views/map/MapParts.h"

namespace weft {

// The helper through which a view changes its selection. The selection itself is the
// document's; every change is wrapped in the same before and after steps, which cancel
// in-place editing, store the selection in the view state, redraw the items whose selection
// changed and tell the view controller. Main thread only.
class KlxMapSelector : public KlxMapHelper, public MapSelector {
public:
    // Each read goes through a facade made afresh on the view's document.
    HypertextSelection selection() const { return HypertextSelection(hypertext()); }
    NodeVector selectedNotes() const override { return selection().SelectedNodes(); }
    Node* selectedNote() const { return selection().SelectedNode(); }
    Node* anchor() const override { return selection().AnchorNode(); }
    void setAnchor(Node* note) override { selection().SetAnchorNode(note); }
    int selectionDirection() const override { return selectionDirection_; }
    // Also recorded in the document's selection as selecting up or down.
    void setSelectionDirection(int direction) override;
    NodeVector const& oldSelection() const { return oldSelection_; }
    void setOldSelection(NodeVector const& notes) { oldSelection_ = notes; }

    void select(Node* note) override;
    // Without extend the note becomes the selection; with it the note is toggled.
    void select(Node* note, bool extend) override;
    void selectNodes(NodeVector const& notes, bool extend) override;
    void setSelection(NodeVector const& notes) override;
    void clearSelection() override;
    void clearSelectionWithoutRedrawing() override;
    void validateAndSelect(NodeVector const& notes) override;
    bool validateNode(Node const* note) const;
    // Extends the selection from the selected note to this one over the outline between
    // them; a map has no order, so there the note is only added.
    void rangeSelect(Node* note) override;

    void willChangeSelection() override;
    void didChangeSelection() override;
    void makeFirstResponder(Node* note) override;
    void makeFirstResponderButDontScroll(Node* note) override;

    // The walk of a range: the next row below the record, its shown children first.
    LayoutInfo* nextInOutline(LayoutInfo* record) const;
    LayoutInfo* nextChildNotAdornment(LayoutInfo* record) const;

private:
    bool documentIsValid() const;

    int selectionDirection_ = 0;
    NodeVector oldSelection_;
};

}  // namespace weft

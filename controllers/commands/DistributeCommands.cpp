/*
 * Spaces out or resizes the selected notes by writing their attributes, after an undo step has
 * been set up for them. Each doCommand is written once against the virtual position(), extent()
 * and undoString(), so the horizontal and heights commands supply only those. Fewer than two notes
 * is a no-op, which also keeps the gap's divisor above zero.
 */
#include "controllers/commands/DistributeCommands.h"

#include <libintl.h>

#include <algorithm>

#include "actions/undo/UndoableAttributeBundle.h"
#include "actions/undo/UndoableMove.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

std::string KlxMapViewControllerDistributeVertically::undoString() const {
    return gettext("Distribute Vertically");
}

std::string KlxMapViewControllerDistributeHorizontally::undoString() const {
    return gettext("Distribute Horizontally");
}

// The notes are moved by ordinary attribute changes, each reported as it is made.
void KlxMapViewControllerDistributeVertically::doCommand(CommandSender const*) {
    NodeVector notes = selectedNotes();
    if (notes.size() < 2) return;
    std::string const p = position();
    std::string const e = extent();
    UndoableMove::UndoFor(notes, undoManager(), undoString());
    // Sorting sets the order along the axis, whatever order the notes were selected in.
    notes.SortByAttribute(p);
    NodeFacade const first(notes.First());
    NodeFacade const last(notes.Last());
    double const start = first.GetDouble(p);
    double const end = last.GetDouble(p) + last.GetDouble(e);
    double total = 0;
    notes.Apply([&](Node* note) { total += NodeFacade(note).GetDouble(e); });
    // Notes longer together than their span are laid end to end from the start.
    double const gap = std::max(0.0, end - start - total) / (notes.size() - 1);
    // With sizes 10, 20 and 10 between 0 and 100, the total is 40 and the gap 60 / 2 = 30, so the
    // notes land at 0, 40 and 90.
    double cursor = start;
    notes.Apply([&](Node* note) {
        NodeFacade const facade(note);
        facade.SetDouble(p, cursor);
        cursor += facade.GetDouble(e) + gap;
    });
}

std::string KlxMapViewControllerEqualWidths::undoString() const {
    return gettext("Equal Widths");
}

std::string KlxMapViewControllerEqualHeights::undoString() const {
    return gettext("Equal Height");
}

void KlxMapViewControllerEqualWidths::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    if (notes.size() < 2) return;
    std::string const e = extent();
    UndoableAttribute::UndoFor(notes, undoManager(), e, undoString());
    // Read once before the loop, so that all get the same value.
    double const value = NodeFacade(notes.First()).GetDouble(e);
    notes.Apply([&](Node* note) { NodeFacade(note).SetDouble(e, value); });
}

}  // namespace weft

/*
 * Reorders notes among their siblings and moves them one level in or out. Moves among siblings are
 * posted to the document as actions, while indent and outdent place notes directly inside a change
 * batch and refresh the outline order once at the end. Every command records the old places before
 * its first move. Those that take several notes depend on the order in which they walk them,
 * because each move changes the siblings the next note sees. An adornment is ordered only against
 * other adornments, skipping the plain notes between them.
 */
#include "controllers/commands/OrderCommands.h"

#include <libintl.h>

#include <memory>

#include "actions/notes/NodeMoveAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableMove.h"
#include "foundation/menus/Menu.h"
#include "model/attributes/AttributeInfo.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodePosition.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

bool IsAdornment(Node const* note) {
    return NodeFacade(note).IsAdornment();
}

// The nearest adornment at or before the note, and at or after it.
Node* AdornmentAtOrBefore(Node const* note) {
    return note != nullptr ? NodeFacade(note).PreviousAdornment() : nullptr;
}
Node* AdornmentAtOrAfter(Node const* note) {
    return note != nullptr ? NodeFacade(note).NextAdornment() : nullptr;
}

// The note must not be null; one without later siblings is returned itself.
Node* LastSibling(Node* note) {
    while (note->Brother() != nullptr) note = note->Brother();
    return note;
}

// Moves within the document carry no undo of their own: the command's record restores them.
void Post(KlxMapViewControllerAction const& command, Node* note, Node* parent, Node* elder) {
    // The elder is the sibling the note is to follow; null puts the note first under the parent.
    if (Hypertext* document = command.hypertext())
        document->PostAction(std::make_unique<NodeMoveAction>(note, parent, elder));
    if (KlxMap* map = command.mapView()) map->itemOrderHasChanged();
}

}  // namespace

// Move up and down.

bool KlxMapViewControllerMoveNoteUp::validateMenuItem(MenuItem&) {
    Node* note = selectedNote();
    if (NodeFacade(note).Invalid()) return false;
    Node* elder = note->ElderBrother();
    if (elder == nullptr) return false;
    // A plain note needs only an elder sibling, but an adornment needs another adornment somewhere
    // before it.
    return !IsAdornment(note) || AdornmentAtOrBefore(elder) != nullptr;
}

void KlxMapViewControllerMoveNoteUp::doCommand(CommandSender const*) {
    NodeVector notes = selectedNotes();
    if (notes.empty()) return;
    // The topmost note must go first. With A B C D and C, D selected, C passes B to give A C B D,
    // then D passes B to give A C D B. Starting with D would find C in its way, skip it, and split
    // the block.
    notes.SortByOutlineOrder();
    NodeVector const selected = notes;
    UndoableMove::UndoFor(notes, undoManager(), menu::Move());
    for (Node* note : notes) {
        Node* target = note->ElderBrother();
        if (target != nullptr && IsAdornment(note)) target = AdornmentAtOrBefore(target);
        // A selected note never passes another, so a block of them stops as a block.
        if (target == nullptr || selected.Has(target)) continue;
        // Following the target's elder puts the note just before the target; if the target was
        // first, the elder is null and the note becomes first.
        Post(*this, note, note->Father(), target->ElderBrother());
    }
}

bool KlxMapViewControllerMoveNoteDown::validateMenuItem(MenuItem&) {
    Node* note = selectedNote();
    if (NodeFacade(note).Invalid()) return false;
    Node* next = note->Brother();
    if (next == nullptr) return false;
    return !IsAdornment(note) || AdornmentAtOrAfter(next) != nullptr;
}

void KlxMapViewControllerMoveNoteDown::doCommand(CommandSender const*) {
    NodeVector notes = selectedNotes();
    if (notes.empty()) return;
    notes.SortByOutlineOrder();
    NodeVector const selected = notes;
    // Moving down mirrors moving up, so the lowest note goes first. With A B C D and A, B
    // selected, B passes C, then A passes C, giving C A B D.
    notes.reverse();
    UndoableMove::UndoFor(notes, undoManager(), menu::Move());
    for (Node* note : notes) {
        Node* target = note->Brother();
        if (target != nullptr && IsAdornment(note)) target = AdornmentAtOrAfter(target);
        if (target == nullptr || selected.Has(target)) continue;
        // Here the target itself is the elder, so the note lands just after it.
        Post(*this, note, note->Father(), target);
    }
}

// First and last among the siblings.

std::string KlxMapViewControllerMoveToFront::title() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->moveToFrontTitle() : "Move To Front";
}

bool KlxMapViewControllerMoveToFront::validateMenuItem(MenuItem& item) {
    // Set before any test, so that a disabled item also carries the view's wording.
    item.title = title();
    Node* note = selectedNote();
    if (NodeFacade(note).Invalid() || note->Father() == nullptr) return false;
    Node* first = note->Father()->Son();
    if (IsAdornment(note)) {
        Node* adornment = AdornmentAtOrAfter(first);
        // The first adornment is already in front, even if plain notes stand before it.
        return adornment != nullptr && adornment != note;
    }
    return first != note;
}

void KlxMapViewControllerMoveToFront::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    if (NodeFacade(note).Invalid() || note->Father() == nullptr) return;
    UndoableMove::UndoFor(NodeVector(note), undoManager(), menu::Move());
    Node* first = note->Father()->Son();
    if (IsAdornment(note)) first = AdornmentAtOrAfter(first);
    if (first == nullptr) return;
    // For a plain note this elder is null. For adornments X and Y in N X Y, sending Y forward
    // finds X, whose elder is N, and gives N Y X: the plain note keeps its place.
    Post(*this, note, note->Father(), first->ElderBrother());
}

std::string KlxMapViewControllerSendToBack::title() const {
    KlxMap* map = mapView();
    return map != nullptr ? map->sendToBackTitle() : "Send To Back";
}

bool KlxMapViewControllerSendToBack::validateMenuItem(MenuItem& item) {
    item.title = title();
    Node* note = selectedNote();
    if (NodeFacade(note).Invalid() || note->Brother() == nullptr) return false;
    Node* last = LastSibling(note);
    // When only plain notes follow an adornment, the search back from the last sibling ends at the
    // adornment itself, and the item is disabled.
    if (IsAdornment(note) && !IsAdornment(last)) last = AdornmentAtOrBefore(last);
    return last != nullptr && last != note;
}

void KlxMapViewControllerSendToBack::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    if (NodeFacade(note).Invalid() || note->Brother() == nullptr) return;
    UndoableMove::UndoFor(NodeVector(note), undoManager(), menu::Move());
    Node* last = LastSibling(note);
    if (IsAdornment(note) && !IsAdornment(last)) last = AdornmentAtOrBefore(last);
    if (last == nullptr) return;
    Post(*this, note, note->Father(), last);
}

// Indent and outdent.

namespace {

// The nearest earlier sibling that can take children; none when there is none.
Node* IndentTarget(Node const* note) {
    // Siblings that cannot take children are passed over: in A B C, if B cannot, C goes into A.
    for (Node* sibling = note->ElderBrother(); sibling != nullptr; sibling = sibling->ElderBrother())
        if (NodeFacade(sibling).CanReceiveChildren()) return sibling;
    return nullptr;
}

}  // namespace

bool KlxMapViewControllerIndent::viewCanIndent() const {
    KlxMap* map = mapView();
    return map != nullptr && map->canIndent();
}

bool KlxMapViewControllerIndent::canIndent(Node* note) const {
    return NodeFacade(note).Valid() && IndentTarget(note) != nullptr;
}

bool KlxMapViewControllerIndent::everyNoteCanBeIndented() const {
    return viewCanIndent() && selectedNotes().Every([this](Node* note) { return canIndent(note); });
}

bool KlxMapViewControllerIndent::validateMenuItem(MenuItem&) {
    return everyNoteCanBeIndented();
}

void KlxMapViewControllerIndent::doCommand(CommandSender const*) {
    // Tested again here because the command changes nothing unless every selected note has a
    // target.
    if (!everyNoteCanBeIndented()) return;
    NodeVector notes = selectedNotes().Collect([this](Node* note) { return canIndent(note); });
    // Only notes under one parent are indented together; otherwise neither batch nor undo is
    // begun.
    if (notes.empty() || !notes.SameParent()) return;
    // The batch lives to the end of the method, so the undo record, the moves and the outline
    // update all fall within it.
    StChanges batch(notes.First());
    notes.SortByOutlineOrder();
    UndoableMove::UndoFor(notes, undoManager(), gettext("Indent"));
    // Outline order matters. With A B C and B, C selected, B goes into A, and C then finds A as
    // its nearest sibling and follows B. The other way round, C would go into B and be carried
    // along with it, one level too deep.
    for (Node* note : notes) indentNote(note);
    AttributeInfo(hypertext()).UpdateOutlineOrder();
}

// Each note goes after the target's current last child, so notes indented in outline order
// keep their order.
void KlxMapViewControllerIndent::indentNote(Node* note) {
    if (NodeFacade(note).Invalid()) return;
    Node* target = IndentTarget(note);
    if (target == nullptr) return;
    Node* last = target->YoungestSon();
    LayoutInfo* record = InfoFor(target);
    // A collapsed target is opened so that the note does not vanish from view on being indented. A
    // target without a valid record has nothing to open, and the move goes ahead.
    if (record != nullptr && record->IsValid() && !record->Expanded()) {
        record->SetExpanded(true);
        record->NeedsDisplay();
    }
    NodePosition(note).MoveTo(target, last, false, false, {});
}

NodeVector KlxMapViewControllerOutdent::outdentableNotes() const {
    return selectedNotes().Collect([](Node* note) {
        NodeFacade const facade(note);
        // A note directly under the root has no grandparent to move to. The root is ruled out
        // first, before its father is asked for.
        return facade.Valid() && !facade.IsRoot() && !NodeFacade(note->Father()).IsRoot();
    });
}

bool KlxMapViewControllerOutdent::validateMenuItem(MenuItem&) {
    if (!viewCanIndent()) return false;
    // Unlike indent, which refuses the whole selection if one note cannot move, outdent drops the
    // unfit notes and judges the rest.
    NodeVector const notes = outdentableNotes();
    return !notes.empty() && notes.SameParent();
}

void KlxMapViewControllerOutdent::doCommand(CommandSender const*) {
    if (!viewCanIndent()) return;
    NodeVector notes = outdentableNotes();
    if (notes.empty() || !notes.SameParent()) return;
    notes.SortByOutlineOrder();
    StChanges batch(notes.First());
    UndoableMove::UndoFor(notes, undoManager(), gettext("Unindent"));
    // From the last note back, each lands directly after the former parent: their order holds.
    notes.reverse();
    // With P holding A B C, and B, C selected, C lands after P, then B lands between P and C,
    // giving P B C.
    for (Node* note : notes) outdentNote(note);
    AttributeInfo(hypertext()).UpdateOutlineOrder();
}

void KlxMapViewControllerOutdent::outdentNote(Node* note) {
    if (NodeFacade(note).Invalid()) return;
    Node* parent = note->Father();
    NodeFacade const facade(parent);
    // Checked again per note, since the move needs the parent's own father as its destination.
    if (facade.Invalid() || facade.IsRoot()) return;
    NodePosition(note).MoveTo(parent->Father(), parent, false, false, {});
}

}  // namespace weft

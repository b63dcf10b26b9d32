/*
 * Holds two selections, the one to bring back as the record's own notes and the other one for the
 * opposite step. Nothing is read from the live selection, so UndoFor can be called after the
 * change as long as it is given both lists. Fresh exchanges the lists, dropping notes that are
 * gone.
 */
#include "actions/undo/UndoableSelection.h"

#include <set>

#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextSelection.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"

namespace weft {
namespace {

// Order and repeats vanish in the set, so {A, B, A} equals {B, A}.
std::set<Node*> AsSet(NodeVector const& notes) {
    return {notes.begin(), notes.end()};
}

std::weak_ptr<Hypertext*> DocumentOf(Node* note) {
    Hypertext* document = NodeFacade(note).GetHypertext();
    // An empty token can never be locked, so a record made with it does nothing when performed.
    return document != nullptr ? document->Token() : std::weak_ptr<Hypertext*>();
}

}  // namespace

UndoableSelection::UndoableSelection(NodeVector const& restored, NodeVector const& other,
                                     std::weak_ptr<Hypertext*> document,
                                     std::weak_ptr<platform::UndoManager> manager)
    : WeakTargetUndoable(restored, std::move(document), std::move(manager)) {
    for (Node* note : other) other_.emplace_back(note);
}

std::shared_ptr<UndoableSelection> UndoableSelection::UndoFor(NodeVector const& before,
                                                              NodeVector const& after,
                                                              std::weak_ptr<platform::UndoManager> manager,
                                                              std::string const& menuName) {
    if (AsSet(before) == AsSet(after)) return nullptr;
    // The sets differ, so at most one list is empty. With nothing selected before and A after, the
    // document comes from A.
    Node* some = before.First() != nullptr ? before.First() : after.First();
    auto record = std::make_shared<UndoableSelection>(before, after, DocumentOf(some), std::move(manager));
    record->Register(menuName);
    return record;
}

std::shared_ptr<KlxUndoable> UndoableSelection::Fresh() const {
    NodeVector other;
    for (auto const& handle : other_)
        if (Node* note = handle.Get()) other.push_back(note);
    // The other list becomes the one to restore, and this record's notes become the other.
    return std::make_shared<UndoableSelection>(other, Nodes(), WeakTarget(), Manager());
}

void UndoableSelection::PerformOn(Hypertext*& document) {
    NodeVector const notes = Nodes();
    if (notes.empty()) {
        HypertextSelection(document).Clear();
        return;
    }
    StChanges const batch(notes.First());
    // The first note replaces the current selection and the rest add to it: for A, B, C the calls
    // are Select(false), Select(true), Select(true).
    bool extend = false;
    for (Node* note : notes) {
        NodeSelection(note).Select(extend);
        extend = true;
    }
}

}  // namespace weft

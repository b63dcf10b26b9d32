/*
 * Runs an edit over a list of notes held by handle, so that notes destroyed since drop out. Redo
 * and undo share one pattern: collect the living notes, open a batch, call the start hook, treat
 * each note that CanDo accepts, and call the finish hook. Subclasses fill in the hooks or replace
 * the whole walk.
 */
#include "actions/bundles/NodeBundleAction.h"

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/collections/NodeFinder.h"
#include "model/changes/StChanges.h"

namespace weft {

NodeBundleAction::NodeBundleAction(NodeVector const& notes, bool done, Aliases aliases) : LAction(done) {
    NodeVector kept;
    for (Node* note : notes) {
        if (note == nullptr) continue;
        // The first note that has a document decides which one CanDo checks for the whole list.
        if (!hasDocument_ && note->GetHypertext() != nullptr) {
            document_ = note->GetHypertext()->Token();
            hasDocument_ = true;
        }
        // Duplicates are kept: an original listed with its alias appears twice, and DoOne is then
        // called twice for it.
        kept.push_back(aliases == Aliases::kKeep ? note : note->GetOriginal());
    }
    SetNotes(kept);
}

void NodeBundleAction::SetNotes(NodeVector const& notes) {
    notes_.clear();
    notes_.reserve(notes.size());
    for (Node* note : notes) notes_.emplace_back(note);
}

bool NodeBundleAction::CanDo(Node const* note) const {
    if (!hasDocument_) return true;
    auto document = document_.lock();
    // Once the document is gone the lock gives null, and every note is refused.
    return document && NodeFinder(*document).HasNode(note);
}

NodeVector NodeBundleAction::Alive() const {
    NodeVector alive;
    for (auto const& handle : notes_)
        if (Node* note = handle.Get()) alive.push_back(note);
    return alive;
}

void NodeBundleAction::RedoSelf() {
    NodeVector notes = Alive();
    // The batch is opened on the first note, so there must be one; with none left even the start
    // and finish hooks are not called.
    if (notes.empty()) return;
    StChanges batch(notes.at(0));
    StartDo();
    // The check is made just before each note's turn, so it sees what the start hook and the
    // earlier notes changed.
    for (Node* note : notes)
        if (CanDo(note)) DoOne(note);
    FinishDo();
}

void NodeBundleAction::UndoSelf() {
    NodeVector notes = Alive();
    if (notes.empty()) return;
    StChanges batch(notes.at(0));
    StartUndo();
    for (Node* note : notes)
        if (CanDo(note)) UndoOne(note);
    FinishUndo();
}

}  // namespace weft

#pragma once

#include <memory>
#include <vector>

#include "model/edits/LAction.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

class Hypertext;

// An edit that changes a set of notes one note at a time, in one change batch, and takes the
// change back one note at a time in the same order. A note that has left the document since,
// or was destroyed, is skipped.
class NodeBundleAction : public LAction {
public:
    enum class Aliases { kOriginals, kKeep };

    // Null entries are skipped; aliases give way to their originals unless kept.
    NodeBundleAction(NodeVector const& notes, bool done, Aliases aliases);

protected:
    NodeBundleAction(NodeBundleAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

    virtual void DoOne(Node* note) {}
    virtual void UndoOne(Node* note) {}
    virtual void StartDo() {}
    virtual void StartUndo() {}
    virtual void FinishDo() {}
    virtual void FinishUndo() {}
    // True without a document; else whether the document still holds the note.
    virtual bool CanDo(Node const* note) const;

    std::vector<NoteHandle> const& Notes() const { return notes_; }
    void SetNotes(NodeVector const& notes);
    bool HasDocument() const { return hasDocument_; }

private:
    // The notes still alive, in order.
    NodeVector Alive() const;

    std::weak_ptr<Hypertext*> document_;
    bool hasDocument_ = false;
    std::vector<NoteHandle> notes_;
};

}  // namespace weft

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/collections/NodeVector.h"
#include "model/nodes/NoteHandle.h"
#include "platform/UndoManager.h"

namespace weft {

// A snapshot undo record: it copies the part of the document an edit is about to change and
// registers itself with the window's undo manager. Undoing it first registers a fresh record
// of the moment for the opposite direction, then writes its own copy back, so undo and redo
// alternate without limit. It keeps the manager weakly and its notes through handles: a note
// destroyed meanwhile is left out.
class KlxUndoable : public std::enable_shared_from_this<KlxUndoable> {
public:
    KlxUndoable(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager);
    virtual ~KlxUndoable() = default;
    KlxUndoable(KlxUndoable const&) = delete;
    KlxUndoable& operator=(KlxUndoable const&) = delete;

    std::shared_ptr<platform::UndoManager> Manager() const { return manager_.lock(); }
    // The notes given at creation, in order; a destroyed one reads as none.
    std::vector<NoteHandle> const& Handles() const { return notes_; }
    // The notes still alive, in order.
    NodeVector Nodes() const;
    // Writes the copied state back.
    virtual void Perform() = 0;
    // What the undo manager runs: registers the opposite direction, then performs.
    virtual void Restore();
    // Registers Restore with the manager; nothing once the manager is gone.
    void Register();
    // Registers and names the entry: what the factories do after making a record.
    void Register(std::string const& menuName);

protected:
    // A new record of the same kind over the same subject, copying the present state.
    virtual std::shared_ptr<KlxUndoable> Fresh() const = 0;

private:
    std::weak_ptr<platform::UndoManager> manager_;
    std::vector<NoteHandle> notes_;
};

}  // namespace weft

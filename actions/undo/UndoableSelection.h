#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/WeakTargetUndoable.h"

namespace weft {

class Hypertext;

// Which notes were selected: undo selects exactly the notes before a change, redo those after
// it; the records swap the two lists at each step. An empty list clears the selection through
// the document, held by its token.
class UndoableSelection : public WeakTargetUndoable<Hypertext*> {
public:
    UndoableSelection(NodeVector const& restored, NodeVector const& other, std::weak_ptr<Hypertext*> document,
                      std::weak_ptr<platform::UndoManager> manager);

    // None, and nothing registered, when both selections hold the same notes in any order.
    static std::shared_ptr<UndoableSelection> UndoFor(NodeVector const& before, NodeVector const& after,
                                                      std::weak_ptr<platform::UndoManager> manager,
                                                      std::string const& menuName);

protected:
    void PerformOn(Hypertext*& document) override;
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    std::vector<NoteHandle> other_;
};

}  // namespace weft

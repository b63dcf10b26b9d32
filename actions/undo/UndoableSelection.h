#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/KlxUndoable.h"

namespace weft {

class Hypertext;

// Which notes were selected: undo selects exactly the notes before a change, redo those after
// it; the records swap the two lists at each step. An empty list clears the selection through
// the document.
class UndoableSelection : public KlxUndoable {
public:
    UndoableSelection(NodeVector const& restored, NodeVector const& other,
                      std::weak_ptr<platform::UndoManager> manager);

    // None, and nothing registered, when both selections hold the same notes in any order.
    static std::shared_ptr<UndoableSelection> UndoFor(NodeVector const& before, NodeVector const& after,
                                                      std::weak_ptr<platform::UndoManager> manager,
                                                      std::string const& menuName);
    void Perform() override;

protected:
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    std::vector<NoteHandle> other_;
    Hypertext* document_ = nullptr;
};

}  // namespace weft

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/KlxUndoable.h"
#include "model/nodes/NotePlace.h"

namespace weft {

// Makes the creation of notes undoable: one record serves every undo and redo, hiding the
// notes and showing them again where they were made.
class UndoableCreate : public KlxUndoable {
public:
    UndoableCreate(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager);

    static std::shared_ptr<UndoableCreate> UndoFor(NodeVector const& notes,
                                                   std::shared_ptr<platform::UndoManager> const& manager,
                                                   std::string const& menuName);

    // Hides the shown notes; shows the hidden ones under their parent after their elder, or
    // first when that elder is gone or hidden.
    void Perform() override;
    void Restore() override;

protected:
    std::shared_ptr<KlxUndoable> Fresh() const override { return nullptr; }

private:
    std::vector<NotePlace> places_;
};

}  // namespace weft

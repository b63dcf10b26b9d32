#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/undo/KlxUndoable.h"
#include "foundation/graphics/SPoint.h"

namespace weft {

// Restores notes' containers, sibling order, map positions and sizes after drags, alignment,
// resizing, indenting and reordering.
class UndoableMove : public KlxUndoable {
public:
    UndoableMove(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager);

    static std::shared_ptr<UndoableMove> UndoFor(NodeVector const& notes,
                                                 std::shared_ptr<platform::UndoManager> const& manager,
                                                 std::string const& menuName);

    void Perform() override;

protected:
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    struct Place {
        NoteHandle parent;
        NoteHandle elder;
        SPoint position;
        SPoint dimensions;
    };
    std::vector<Place> places_;
};

}  // namespace weft

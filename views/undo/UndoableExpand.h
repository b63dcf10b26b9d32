#pragma once

#include <memory>
#include <string>

#include "actions/undo/KlxUndoable.h"

namespace weft {

class UndoableViewTarget;

// Notes expanded or collapsed in a view. Undo and redo both toggle the same notes in the same
// view, so each step reverses the one before. The view is held weakly: once it has gone the
// record does nothing.
class UndoableExpand : public KlxUndoable {
public:
    UndoableExpand(NodeVector const& notes, std::weak_ptr<UndoableViewTarget> view,
                   std::weak_ptr<platform::UndoManager> manager);

    static std::shared_ptr<UndoableExpand> UndoFor(NodeVector const& notes,
                                                   std::weak_ptr<UndoableViewTarget> view,
                                                   std::weak_ptr<platform::UndoManager> manager,
                                                   std::string const& menuName);
    void Perform() override;

protected:
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    std::weak_ptr<UndoableViewTarget> view_;
};

}  // namespace weft

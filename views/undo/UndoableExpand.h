#pragma once

#include <memory>
#include <string>

#include "actions/undo/WeakTargetUndoable.h"

namespace weft {

class UndoableViewTarget;
// Notes expanded or collapsed in a view. Undo and redo both toggle the same notes in the same
// view, so each step reverses the one before. Once the view has gone the record does nothing.
class UndoableExpand : public WeakTargetUndoable<UndoableViewTarget> {
public:
    UndoableExpand(NodeVector const& notes, std::weak_ptr<UndoableViewTarget> view,
                   std::weak_ptr<platform::UndoManager> manager);

    static std::shared_ptr<UndoableExpand> UndoFor(NodeVector const& notes,
                                                   std::weak_ptr<UndoableViewTarget> view,
                                                   std::weak_ptr<platform::UndoManager> manager,
                                                   std::string const& menuName);

protected:
    void PerformOn(UndoableViewTarget& view) override;
    std::shared_ptr<KlxUndoable> Fresh() const override;
};

}  // namespace weft

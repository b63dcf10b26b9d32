#pragma once

#include <memory>
#include <string>

#include "actions/undo/WeakTargetUndoable.h"

namespace weft {

class UndoableViewTarget;
class ViewState;

// The whole state of a view (container, view type, scroll, selection and the rest): undo shows
// the state the view had when the record was made, and the redo record keeps the state it had
// just before. Once the view has gone the record restores nothing.
class UndoableViewState : public WeakTargetUndoable<UndoableViewTarget> {
public:
    UndoableViewState(std::weak_ptr<UndoableViewTarget> view, std::weak_ptr<platform::UndoManager> manager);
    ~UndoableViewState() override;

    static std::shared_ptr<UndoableViewState> UndoFor(std::weak_ptr<UndoableViewTarget> view,
                                                      std::weak_ptr<platform::UndoManager> manager,
                                                      std::string const& menuName);

protected:
    void PerformOn(UndoableViewTarget& view) override;
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    std::unique_ptr<ViewState> state_;
};

}  // namespace weft

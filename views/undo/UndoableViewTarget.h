#pragma once

#include <memory>

#include "model/collections/NodeVector.h"

namespace weft {

class ViewState;

// What the view records of undo ask of the view that shows a container: its current state,
// showing a saved state again, and toggling the expansion of notes.
class UndoableViewTarget {
public:
    virtual ~UndoableViewTarget() = default;
    virtual std::unique_ptr<ViewState> CopyViewState() const = 0;
    virtual void RestoreSavedViewState(ViewState const& state) = 0;
    virtual void DoLayout() = 0;
    // Expands each collapsed note and collapses each expanded one.
    virtual void DoExpand(NodeVector const& notes) = 0;
};

}  // namespace weft

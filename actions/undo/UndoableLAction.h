#pragma once

#include <memory>
#include <string>

#include "actions/undo/KlxUndoable.h"
#include "model/edits/LAction.h"

namespace weft {

// The undo record that carries an edit action: each undo or redo clones the action, registers
// the clone for the opposite direction and performs it, so every step runs on a new copy.
class UndoableLAction : public KlxUndoable {
public:
    // Owns the action; performs and registers nothing.
    UndoableLAction(std::unique_ptr<LAction> action, std::weak_ptr<platform::UndoManager> manager);

    // Registers the action under the menu name and performs it unless it is done already;
    // none, and nothing registered or performed, for a null action or one of a kind without a
    // clone, whose undo could not run.
    static std::shared_ptr<UndoableLAction> UndoFor(std::unique_ptr<LAction> action,
                                                    std::shared_ptr<platform::UndoManager> const& manager,
                                                    std::string const& menuName);

    LAction* Action() const { return action_.get(); }
    // Undoes a done action, otherwise redoes it; nothing without one.
    void Perform() override;
    void Restore() override;

protected:
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    std::unique_ptr<LAction> action_;
};

}  // namespace weft

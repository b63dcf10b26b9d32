#pragma once

#include <memory>
#include <vector>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// One view's commands: an instance of every registered class, found by selector.
class KlxMapViewActions {
public:
    using Actions = std::vector<std::unique_ptr<KlxMapViewControllerAction>>;

    // Makes one of each class for the runner, in the list's order.
    void registerActions(Actionable* controller,
                         ClassList const& classes = KlxMapViewControllerAction::classes());
    void add(std::unique_ptr<KlxMapViewControllerAction> command);
    // The first command answering the selector; none when there is none.
    KlxMapViewControllerAction* actionFor(Selector selector) const;

    Actions const& actions() const { return actions_; }
    void setActions(Actions actions) { actions_ = std::move(actions); }

private:
    Actions actions_;
};

}  // namespace weft

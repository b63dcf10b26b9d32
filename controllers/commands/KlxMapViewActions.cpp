/*
 * Fills a view's command list from a class list and searches it from the front, so of two commands
 * with the same selector the one added first answers.
 */
#include "controllers/commands/KlxMapViewActions.h"

namespace weft {

void KlxMapViewActions::registerActions(Actionable* controller, ClassList const& classes) {
    for (auto const& entry : classes) add(entry.make(controller));
}

void KlxMapViewActions::add(std::unique_ptr<KlxMapViewControllerAction> command) {
    actions_.push_back(std::move(command));
}

KlxMapViewControllerAction* KlxMapViewActions::actionFor(Selector selector) const {
    for (auto const& command : actions_) {
        if (command->selector() == selector) return command.get();
    }
    return nullptr;
}

}  // namespace weft

/*
 * Keeps a closed or opened tab in an undo record. UndoFor makes the record and registers it under
 * the menu name; performing it passes the tab to the strip, and Fresh supplies another record for
 * the same tab.
 */
#include "views/tabs/UndoableCloseTab.h"

#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"

namespace weft {

// The node list is empty because the record concerns a tab and no notes.
UndoableCloseTab::UndoableCloseTab(std::shared_ptr<CorvelTab> tab, std::weak_ptr<CorvelView> strip,
                                   std::weak_ptr<platform::UndoManager> manager)
    : WeakTargetUndoable(NodeVector(), std::move(strip), std::move(manager)), tab_(std::move(tab)) {}

std::shared_ptr<UndoableCloseTab> UndoableCloseTab::UndoFor(std::shared_ptr<CorvelTab> tab,
                                                            std::weak_ptr<CorvelView> strip,
                                                            std::weak_ptr<platform::UndoManager> manager,
                                                            std::string const& menuName) {
    auto record = std::make_shared<UndoableCloseTab>(std::move(tab), std::move(strip), std::move(manager));
    record->Register(menuName);
    return record;
}

void UndoableCloseTab::PerformOn(CorvelView& strip) {
    if (tab_ != nullptr) strip.insertTab(tab_);
}

// The new record shares the tab object instead of copying it, and is returned unregistered.
std::shared_ptr<KlxUndoable> UndoableCloseTab::Fresh() const {
    return std::make_shared<UndoableCloseTab>(tab_, WeakTarget(), Manager());
}

}  // namespace weft

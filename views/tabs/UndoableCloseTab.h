#pragma once

#include <memory>
#include <string>

#include "actions/undo/WeakTargetUndoable.h"

namespace weft {

class CorvelTab;
class CorvelView;

// A tab closed or opened in a tab strip ("Close Tab", "New Tab"). The record keeps the tab itself, with its
// state, and the strip weakly; performing it hands the tab to the strip's insertTab, which puts back a
// missing tab and closes a present one, so one kind of record serves both directions. Once the
// strip has gone it does nothing.
class UndoableCloseTab : public WeakTargetUndoable<CorvelView> {
public:
    UndoableCloseTab(std::shared_ptr<CorvelTab> tab, std::weak_ptr<CorvelView> strip,
                     std::weak_ptr<platform::UndoManager> manager);

    static std::shared_ptr<UndoableCloseTab> UndoFor(std::shared_ptr<CorvelTab> tab,
                                                     std::weak_ptr<CorvelView> strip,
                                                     std::weak_ptr<platform::UndoManager> manager,
                                                     std::string const& menuName);

protected:
    void PerformOn(CorvelView& strip) override;
    std::shared_ptr<KlxUndoable> Fresh() const override;

private:
    std::shared_ptr<CorvelTab> tab_;
};

}  // namespace weft

#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// The reader's moves from the view: follow the selected note's default link, go back along
// the reading history, start again at the document's first note. None records undo.

class KlxMapViewControllerNavigateAction : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "navigateForward:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Always offered; with nothing selected it does nothing.
class KlxMapViewControllerNavigateBackAction : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "navigateBack:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

// Clears every note's visits and shows the first note selected.
class KlxMapViewControllerCoverPageAction : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "coverPage:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Commands that rearrange the notes of the container a map shows, each one undo step
// "Cleanup". Offered in maps only.

// A grid of about the square root of their number in each row.
class KlxMapViewControllerCleanup : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "cleanup:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerCleanupToRow : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "cleanupToRow:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerCleanupToColumn : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "cleanupToColumn:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Around the edges of a rectangle.
class KlxMapViewControllerCleanupToBox : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "cleanupToBox:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

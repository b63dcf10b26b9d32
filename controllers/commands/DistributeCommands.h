#pragma once

#include <string>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Spreads the selected notes evenly along the vertical axis: the first and the last keep their
// places and the gaps between the notes become equal. The horizontal command differs only in
// its attributes and name.
class KlxMapViewControllerDistributeVertically : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "distributeVertically:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;

    // The attribute of the place along the axis, and of the size along it.
    virtual std::string position() const { return "Ypos"; }
    virtual std::string extent() const { return "Height"; }
    virtual std::string undoString() const;
};

class KlxMapViewControllerDistributeHorizontally : public KlxMapViewControllerDistributeVertically {
public:
    static constexpr std::string_view kSelector = "distributeHorizontally:";
    using KlxMapViewControllerDistributeVertically::KlxMapViewControllerDistributeVertically;
    std::string_view selectorString() const override { return kSelector; }

    std::string position() const override { return "Xpos"; }
    std::string extent() const override { return "Width"; }
    std::string undoString() const override;
};

// Gives every selected note the width of the first one selected; the heights command differs
// only in its attribute and name.
class KlxMapViewControllerEqualWidths : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "equalWidths:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;

    virtual std::string extent() const { return "Width"; }
    virtual std::string undoString() const;
};

class KlxMapViewControllerEqualHeights : public KlxMapViewControllerEqualWidths {
public:
    static constexpr std::string_view kSelector = "equalHeights:";
    using KlxMapViewControllerEqualWidths::KlxMapViewControllerEqualWidths;
    std::string_view selectorString() const override { return kSelector; }

    std::string extent() const override { return "Height"; }
    std::string undoString() const override;
};

}  // namespace weft

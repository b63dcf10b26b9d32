#pragma once

#include <string>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Spreads the selected notes evenly along the vertical axis: the first and the last keep their
// places and the gaps between the notes become equal. The horizontal command differs only in
// its attributes and name.
class KlxMapViewControllerDistributeVertically
    : public Answering<KlxMapViewControllerAction, "distributeVertically:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;

    // The attribute of the place along the axis, and of the size along it.
    virtual std::string position() const { return "Ypos"; }
    virtual std::string extent() const { return "Height"; }
    virtual std::string undoString() const;
};

class KlxMapViewControllerDistributeHorizontally
    : public Answering<KlxMapViewControllerDistributeVertically, "distributeHorizontally:"> {
public:
    using Answering::Answering;

    std::string position() const override { return "Xpos"; }
    std::string extent() const override { return "Width"; }
    std::string undoString() const override;
};

// Gives every selected note the width of the first one selected; the heights command differs
// only in its attribute and name.
class KlxMapViewControllerEqualWidths : public Answering<KlxMapViewControllerAction, "equalWidths:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;

    virtual std::string extent() const { return "Width"; }
    virtual std::string undoString() const;
};

class KlxMapViewControllerEqualHeights : public Answering<KlxMapViewControllerEqualWidths, "equalHeights:"> {
public:
    using Answering::Answering;

    std::string extent() const override { return "Height"; }
    std::string undoString() const override;
};

}  // namespace weft

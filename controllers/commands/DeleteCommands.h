#pragma once

#include <memory>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Deletes the selected notes after their items have slid away and faded for a quarter second,
// first selecting a neighbour in an outline-like view. The notes are held by handle through
// the animation: those deleted, hidden or gone meanwhile are skipped, and nothing is deleted
// once the view has closed.
class KlxMapViewControllerDeleteAction : public Answering<KlxMapViewControllerAction, "delete:"> {
public:
    static constexpr double kAnimationSeconds = 0.25;

    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override { return hasSelection(); }
    void doCommand(CommandSender const* sender) override;

    // Deletes the notes as one "Delete" step and lays the view out again.
    void performDeletion(NodeVector const& notes);

private:
    // The neighbour to select once the selected note is gone; none in a map.
    Node* noteToSelectAfter();
    void animateDeletion(NodeVector const& notes);

    // Lets a deletion still animating know that this command is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Delete, except in the attribute browser.
class KlxMapViewControllerDeleteForwardAction
    : public Answering<KlxMapViewControllerDeleteAction, "deleteForward:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

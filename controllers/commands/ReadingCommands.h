#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// The reader's moves from the view: follow the selected note's default link, go back along
// the reading history, start again at the document's first note. None records undo.

class KlxMapViewControllerNavigateAction : public Answering<KlxMapViewControllerAction, "navigateForward:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Always offered; with nothing selected it does nothing.
class KlxMapViewControllerNavigateBackAction : public Answering<KlxMapViewControllerAction, "navigateBack:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// Clears every note's visits and shows the first note selected.
class KlxMapViewControllerCoverPageAction : public Answering<KlxMapViewControllerAction, "coverPage:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

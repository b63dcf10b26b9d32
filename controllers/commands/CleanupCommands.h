#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Commands that rearrange the notes of the container a map shows, each one undo step
// "Cleanup". Offered in maps only.

// A grid of about the square root of their number in each row.
class KlxMapViewControllerCleanup : public Answering<KlxMapViewControllerAction, "cleanup:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerCleanupToRow : public Answering<KlxMapViewControllerAction, "cleanupToRow:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerCleanupToColumn : public Answering<KlxMapViewControllerAction, "cleanupToColumn:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Around the edges of a rectangle.
class KlxMapViewControllerCleanupToBox : public Answering<KlxMapViewControllerAction, "cleanupToBox:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

#pragma once

#include <string>
#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Commands that open and close notes in views whose layout can expand them, and the one that
// shows the inside of the selected note.

// Shows the selected note's children; records no undo.
class KlxMapViewControllerHoistAction : public Answering<KlxMapViewControllerAction, "hoist:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Toggles the expansion of the selected notes, as collapse does too: only the offer differs.
class KlxMapViewControllerExpand : public Answering<KlxMapViewControllerAction, "expand:"> {
public:
    using Answering::Answering;
    // Offered on a collapsed note with children.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
    virtual std::string undoString() const;

protected:
    bool canExpand() const;
};

class KlxMapViewControllerCollapse : public Answering<KlxMapViewControllerExpand, "collapse:"> {
public:
    using Answering::Answering;
    // Offered on any selection.
    bool validateMenuItem(MenuItem& item) override;
    std::string undoString() const override;
};

// Expands every note under the view's container; records no undo.
class KlxMapViewControllerExpandAll : public Answering<KlxMapViewControllerAction, "expandAll:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Collapses every note and keeps only the selected notes at the top of the view selected.
class KlxMapViewControllerCollapseAll : public Answering<KlxMapViewControllerAction, "collapseAll:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

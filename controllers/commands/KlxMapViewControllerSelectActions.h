#pragma once

#include <cstdint>
#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

class MapSelector;

// The arrow and page keys. In a map they walk the note hierarchy (up a level, into a note, to
// a sibling); elsewhere they move the selection along the outline, and Shift with an arrow
// grows or shrinks a contiguous run of it.
class KlxMapViewControllerSelectActions : public KlxMapViewControllerAction {
public:
    using KlxMapViewControllerAction::KlxMapViewControllerAction;

    bool validateMenuItem(MenuItem&) override { return hasSelection(); }

    // The note at the moving end of a Shift-arrow run.
    Node* anchor() const;
    void setAnchor(Node* note) const;
    // 0 none, 1 the run last grew upward, 2 downward.
    int selectionDirection() const;
    void setSelectionDirection(int direction) const;

    // An undoable "Select" of the note alone; none empties the selection.
    void select(Node* note);
    // With extend the note is toggled; only adding it is recorded.
    void select(Node* note, bool extend);
    void moveUpBy(CommandSender const* sender, std::int32_t count);
    void moveDownBy(CommandSender const* sender, std::int32_t count);
    void pageUp(CommandSender const* sender);
    void pageDown(CommandSender const* sender);
    void moveToStart(CommandSender const* sender) { moveUpBy(sender, kAllTheWay); }
    void moveToEnd(CommandSender const* sender) { moveDownBy(sender, kAllTheWay); }
    // Grows or shrinks the run of selected notes by one row, up or down.
    void extend(bool up);

protected:
    static constexpr std::int32_t kAllTheWay = 9999;

    MapSelector* mapSelector() const;
    bool inMap() const;
    // The selection in outline order.
    NodeVector sortedSelection() const;

private:
    // With nothing selected the keys start at the shown container's first child.
    bool selectFirstIfNoneSelected();
    std::int32_t pageRows();
};

class KlxMapViewControllerMoveUpAction : public Answering<KlxMapViewControllerSelectActions, "moveUp:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerMoveDownAction : public Answering<KlxMapViewControllerSelectActions, "moveDown:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override { moveDownBy(sender, 1); }
};

class KlxMapViewControllerMoveLeftAction : public Answering<KlxMapViewControllerSelectActions, "moveLeft:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerMoveRightAction
    : public Answering<KlxMapViewControllerSelectActions, "moveRight:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerPageUpAction : public Answering<KlxMapViewControllerSelectActions, "pageUp:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerPageDownAction : public Answering<KlxMapViewControllerSelectActions, "pageDown:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override { pageDown(sender); }
};

class KlxMapViewControllerStartAction : public Answering<KlxMapViewControllerSelectActions, "moveToStart:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override { moveToStart(sender); }
};

class KlxMapViewControllerEndAction : public Answering<KlxMapViewControllerSelectActions, "moveToEnd:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override { moveToEnd(sender); }
};

class KlxMapViewControllerSelectExtendUp
    : public Answering<KlxMapViewControllerSelectActions, "moveUpAndExtendSelection:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerSelectExtendDown
    : public Answering<KlxMapViewControllerSelectActions, "moveDownAndExtendSelection:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

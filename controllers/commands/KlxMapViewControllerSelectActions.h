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

class KlxMapViewControllerMoveUpAction : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveUp:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerMoveDownAction : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveDown:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override { moveDownBy(sender, 1); }
};

class KlxMapViewControllerMoveLeftAction : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveLeft:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem&) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerMoveRightAction : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveRight:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem&) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerPageUpAction : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "pageUp:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerPageDownAction : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "pageDown:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override { pageDown(sender); }
};

class KlxMapViewControllerStartAction : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveToStart:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override { moveToStart(sender); }
};

class KlxMapViewControllerEndAction : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveToEnd:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override { moveToEnd(sender); }
};

class KlxMapViewControllerSelectExtendUp : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveUpAndExtendSelection:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerSelectExtendDown : public KlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveDownAndExtendSelection:";
    using KlxMapViewControllerSelectActions::KlxMapViewControllerSelectActions;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

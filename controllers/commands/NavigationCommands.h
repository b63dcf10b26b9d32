#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Commands that change what the window shows rather than what the document holds: tabs, the
// zoom scale, the shown container, the original of an alias and the split between the view
// and the text pane. Tabs and the split belong to the window's coordinator.

// Opens a tab that shows the inside of the selected note.
class KlxMapViewControllerNewTab : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "newTab:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    // Not on an adornment or an alias.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerNextTab : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "nextTab:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerPreviousTab : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "previousTab:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

// The scale commands have no bounds; the view's scale records the undo.
class KlxMapViewControllerMagnify : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "magnify:";
    static constexpr double kFactor = 1.1;
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerShrink : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "shrink:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerStandardScale : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "standardScale:";
    static constexpr double kStandardScale = 32;
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

// Shows the selected note's children; undo focuses on the former container.
class KlxMapViewControllerFocus : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "focus:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Moves the view up one level; in an outline or a chart a note selected below the container
// gives way to its parent first.
class KlxMapViewControllerExpandView : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "expandView:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    // Not at the top two levels.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Shows the selected alias's original in its container and selects it alone; one undo step
// restores the whole former view state.
class KlxMapViewControllerShowOriginal : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "showOriginal:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// The same in a new tab, without undo.
class KlxMapViewControllerShowOriginalInNewTab : public KlxMapViewControllerShowOriginal {
public:
    static constexpr std::string_view kSelector = "showOriginalInNewTab:";
    using KlxMapViewControllerShowOriginal::KlxMapViewControllerShowOriginal;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

// The view's share of the window's width beside the text pane.
class KlxMapViewControllerSplitAction : public KlxMapViewControllerAction {
public:
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    void doCommand(CommandSender const* sender) override;

protected:
    virtual double ratio() const = 0;
};

class KlxMapViewControllerTextOnly : public KlxMapViewControllerSplitAction {
public:
    static constexpr std::string_view kSelector = "textOnly:";
    using KlxMapViewControllerSplitAction::KlxMapViewControllerSplitAction;
    std::string_view selectorString() const override { return kSelector; }

protected:
    double ratio() const override { return 0.0; }
};

class KlxMapViewControllerViewOnly : public KlxMapViewControllerSplitAction {
public:
    static constexpr std::string_view kSelector = "viewOnly:";
    using KlxMapViewControllerSplitAction::KlxMapViewControllerSplitAction;
    std::string_view selectorString() const override { return kSelector; }

protected:
    double ratio() const override { return 1.0; }
};

class KlxMapViewControllerViewAndText : public KlxMapViewControllerSplitAction {
public:
    static constexpr std::string_view kSelector = "textAndView:";
    using KlxMapViewControllerSplitAction::KlxMapViewControllerSplitAction;
    std::string_view selectorString() const override { return kSelector; }

protected:
    double ratio() const override { return 0.5; }
};

}  // namespace weft

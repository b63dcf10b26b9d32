#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Commands that change what the window shows rather than what the document holds: tabs, the
// zoom scale, the shown container, the original of an alias and the split between the view
// and the text pane. Tabs and the split belong to the window's coordinator.

// Opens a tab that shows the inside of the selected note.
class KlxMapViewControllerNewTab : public Answering<KlxMapViewControllerAction, "newTab:"> {
public:
    using Answering::Answering;
    // Not on an adornment or an alias.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerNextTab : public Answering<KlxMapViewControllerAction, "nextTab:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerPreviousTab : public Answering<KlxMapViewControllerAction, "previousTab:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// The scale commands have no bounds; the view's scale records the undo.
class KlxMapViewControllerMagnify : public Answering<KlxMapViewControllerAction, "magnify:"> {
public:
    static constexpr double kFactor = 1.1;
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerShrink : public Answering<KlxMapViewControllerAction, "shrink:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerStandardScale : public Answering<KlxMapViewControllerAction, "standardScale:"> {
public:
    static constexpr double kStandardScale = 32;
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// Shows the selected note's children; undo focuses on the former container.
class KlxMapViewControllerFocus : public Answering<KlxMapViewControllerAction, "focus:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Moves the view up one level; in an outline or a chart a note selected below the container
// gives way to its parent first.
class KlxMapViewControllerExpandView : public Answering<KlxMapViewControllerAction, "expandView:"> {
public:
    using Answering::Answering;
    // Not at the top two levels.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Shows the selected alias's original in its container and selects it alone; one undo step
// restores the whole former view state.
class KlxMapViewControllerShowOriginal : public Answering<KlxMapViewControllerAction, "showOriginal:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// The same in a new tab, without undo.
class KlxMapViewControllerShowOriginalInNewTab
    : public Answering<KlxMapViewControllerShowOriginal, "showOriginalInNewTab:"> {
public:
    using Answering::Answering;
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

class KlxMapViewControllerTextOnly : public Answering<KlxMapViewControllerSplitAction, "textOnly:"> {
public:
    using Answering::Answering;

protected:
    double ratio() const override { return 0.0; }
};

class KlxMapViewControllerViewOnly : public Answering<KlxMapViewControllerSplitAction, "viewOnly:"> {
public:
    using Answering::Answering;

protected:
    double ratio() const override { return 1.0; }
};

class KlxMapViewControllerViewAndText : public Answering<KlxMapViewControllerSplitAction, "textAndView:"> {
public:
    using Answering::Answering;

protected:
    double ratio() const override { return 0.5; }
};

}  // namespace weft

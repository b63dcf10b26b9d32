#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

class Prefs;

// Commands that change one setting of the selected notes or of the view, start editing in
// place, or hand a request to another part of the window. Only strike-through records undo;
// the others write the attribute, view state or document setting directly.

// Starts editing the selected note's name in its item.
class KlxMapViewControllerEditName : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "editName:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Strikes every selected name through unless all are struck already, then unstrikes them all.
class KlxMapViewControllerStrikeThrough : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "strikeThrough:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Checked as the first selected note's setting, offered for exactly one note.
class KlxMapViewControllerSmartQuotes : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "smartQuotes:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerCheckboxAction : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "useCheckbox:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    // Where the drawing can show checkboxes.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// The attribute columns of an outline.
class KlxMapViewControllerColumnAction : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "useColumns:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Starts editing one of the selected note's columns, counted from 1, in an outline.
class KlxMapViewControllerColumnEdit : public KlxMapViewControllerAction {
public:
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

protected:
    virtual int column() const = 0;
};

class KlxMapViewControllerNextColumn : public KlxMapViewControllerColumnEdit {
public:
    static constexpr std::string_view kSelector = "nextColumn:";
    using KlxMapViewControllerColumnEdit::KlxMapViewControllerColumnEdit;
    std::string_view selectorString() const override { return kSelector; }

protected:
    int column() const override { return 1; }
};

class KlxMapViewControllerPreviousColumn : public KlxMapViewControllerColumnEdit {
public:
    static constexpr std::string_view kSelector = "previousColumn:";
    using KlxMapViewControllerColumnEdit::KlxMapViewControllerColumnEdit;
    std::string_view selectorString() const override { return kSelector; }

protected:
    // The last column.
    int column() const override;
};

// The item's title names the prototype; titles outside the built-in names make nothing.
class KlxMapViewControllerBuiltInPrototype : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "builtInPrototype:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

// The item's title names the export template: "HTML", "OPML", "Scrivener" or a user template.
class KlxMapViewControllerBuiltInTemplate : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "builtInTemplate:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

// Applies the stamp the item's title names to the selection, shown on the window's progress
// bar; no undo.
class KlxMapViewControllerStamp : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "applyStamp:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Shows or hides the window's find bar.
class KlxMapViewControllerFind : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "performFindPanelAction:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

// The item's title names what choosing it does.
class KlxMapViewControllerHideKeyAttributes : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "hideKeyAttributes:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// A text window for each selected note, each cascading from the one before.
class KlxMapViewControllerTextWindow : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "textWindow:";
    // More notes than this, adornments aside, open no windows.
    static constexpr int kMostWindows = 9;
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// The document's alignment guides while dragging in a map.
class KlxMapViewControllerUseGuides : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "useGuides:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
    // The document's settings; none when they cannot change.
    Prefs* getPreferences() const;
};

}  // namespace weft

#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

class Prefs;

// Commands that change one setting of the selected notes or of the view, start editing in
// place, or hand a request to another part of the window. Only strike-through records undo;
// the others write the attribute, view state or document setting directly.

// Starts editing the selected note's name in its item.
class KlxMapViewControllerEditName : public Answering<KlxMapViewControllerAction, "editName:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Strikes every selected name through unless all are struck already, then unstrikes them all.
class KlxMapViewControllerStrikeThrough : public Answering<KlxMapViewControllerAction, "strikeThrough:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Checked as the first selected note's setting, offered for exactly one note.
class KlxMapViewControllerSmartQuotes : public Answering<KlxMapViewControllerAction, "smartQuotes:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerCheckboxAction : public Answering<KlxMapViewControllerAction, "useCheckbox:"> {
public:
    using Answering::Answering;
    // Where the drawing can show checkboxes.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// The attribute columns of an outline.
class KlxMapViewControllerColumnAction : public Answering<KlxMapViewControllerAction, "useColumns:"> {
public:
    using Answering::Answering;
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

class KlxMapViewControllerNextColumn : public Answering<KlxMapViewControllerColumnEdit, "nextColumn:"> {
public:
    using Answering::Answering;

protected:
    int column() const override { return 1; }
};

class KlxMapViewControllerPreviousColumn
    : public Answering<KlxMapViewControllerColumnEdit, "previousColumn:"> {
public:
    using Answering::Answering;

protected:
    // The last column.
    int column() const override;
};

// The item's title names the prototype; titles outside the built-in names make nothing.
class KlxMapViewControllerBuiltInPrototype
    : public Answering<KlxMapViewControllerAction, "builtInPrototype:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// The item's title names the export template: "HTML", "OPML", "Scrivener" or a user template.
class KlxMapViewControllerBuiltInTemplate : public Answering<KlxMapViewControllerAction, "builtInTemplate:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// Applies the stamp the item's title names to the selection, shown on the window's progress
// bar; no undo.
class KlxMapViewControllerStamp : public Answering<KlxMapViewControllerAction, "applyStamp:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Shows or hides the window's find bar.
class KlxMapViewControllerFind : public Answering<KlxMapViewControllerAction, "performFindPanelAction:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// The item's title names what choosing it does.
class KlxMapViewControllerHideKeyAttributes
    : public Answering<KlxMapViewControllerAction, "hideKeyAttributes:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// A text window for each selected note, each cascading from the one before.
class KlxMapViewControllerTextWindow : public Answering<KlxMapViewControllerAction, "textWindow:"> {
public:
    // More notes than this, adornments aside, open no windows.
    static constexpr int kMostWindows = 9;
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// The document's alignment guides while dragging in a map.
class KlxMapViewControllerUseGuides : public Answering<KlxMapViewControllerAction, "useGuides:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
    // The document's settings; none when they cannot change.
    Prefs* getPreferences() const;
};

}  // namespace weft

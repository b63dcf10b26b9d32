#pragma once

#include <memory>

#include "controllers/KlxMapViewNoteCreator.h"
#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

class LAction;

// The commands that make notes: each builds one edit and registers it, performed, under its
// undo name. None does anything without a valid document.

// A note beside the selection, or at the contextual menu's point in a map.
class KlxMapViewControllerCreateNote : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "createNote:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;

    // The note that receives the new note.
    virtual Node* target() const { return parent(); }
    virtual bool creatingChildNote() const { return false; }
    KlxMapViewNoteCreator mapViewNoteCreator() const;
};

// A last child of the selected note; not in a map.
class KlxMapViewControllerCreateChildNote : public KlxMapViewControllerCreateNote {
public:
    static constexpr std::string_view kSelector = "createChildNote:";
    using KlxMapViewControllerCreateNote::KlxMapViewControllerCreateNote;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;

    Node* target() const override { return selectedNote(); }
    bool creatingChildNote() const override { return true; }
};

class KlxMapViewControllerCreateAgent : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "createAgent:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

// Aliases of the selected notes after the lead note, as one step.
class KlxMapViewControllerCreateAlias : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "createAlias:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// A separator in an outline; an adornment where the view shows adornments.
class KlxMapViewControllerCreateSeparator : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "createSeparator:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

    // An adornment at the menu position, after the ordinary notes and before the adornments.
    void createAdornment(CommandSender const* sender);

protected:
    // Moves the menu position up and left of the selected note, where its adornment goes.
    void placeBesideSelection();
};

class KlxMapViewControllerCreateAdornment : public KlxMapViewControllerCreateSeparator {
public:
    static constexpr std::string_view kSelector = "createAdornment:";
    using KlxMapViewControllerCreateSeparator::KlxMapViewControllerCreateSeparator;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerDuplicate : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "duplicate:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override { return hasSelection(); }
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

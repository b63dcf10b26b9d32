#pragma once

#include <memory>

#include "controllers/KlxMapViewNoteCreator.h"
#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

class LAction;

// The commands that make notes: each builds one edit and registers it, performed, under its
// undo name. None does anything without a valid document.

// A note beside the selection, or at the contextual menu's point in a map.
class KlxMapViewControllerCreateNote : public Answering<KlxMapViewControllerAction, "createNote:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;

    // The note that receives the new note.
    virtual Node* target() const { return parent(); }
    virtual bool creatingChildNote() const { return false; }
    KlxMapViewNoteCreator mapViewNoteCreator() const;
};

// A last child of the selected note; not in a map.
class KlxMapViewControllerCreateChildNote
    : public Answering<KlxMapViewControllerCreateNote, "createChildNote:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;

    Node* target() const override { return selectedNote(); }
    bool creatingChildNote() const override { return true; }
};

class KlxMapViewControllerCreateAgent : public Answering<KlxMapViewControllerAction, "createAgent:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// Aliases of the selected notes after the lead note, as one step.
class KlxMapViewControllerCreateAlias : public Answering<KlxMapViewControllerAction, "createAlias:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// A separator in an outline; an adornment where the view shows adornments.
class KlxMapViewControllerCreateSeparator : public Answering<KlxMapViewControllerAction, "createSeparator:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

    // An adornment at the menu position, after the ordinary notes and before the adornments.
    void createAdornment(CommandSender const* sender);

protected:
    // Moves the menu position up and left of the selected note, where its adornment goes.
    void placeBesideSelection();
};

class KlxMapViewControllerCreateAdornment
    : public Answering<KlxMapViewControllerCreateSeparator, "createAdornment:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerDuplicate : public Answering<KlxMapViewControllerAction, "duplicate:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override { return hasSelection(); }
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

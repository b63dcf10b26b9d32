#pragma once

#include <string>
#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Commands that change where notes stand among their siblings or in the outline tree. An
// adornment steps over adornments only, passing the ordinary notes between them. Each records
// one undo step of the places it changes.

class KlxMapViewControllerMoveNoteUp : public Answering<KlxMapViewControllerAction, "moveNoteUp:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerMoveNoteDown : public Answering<KlxMapViewControllerAction, "moveNoteDown:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Only the first selected note moves.
class KlxMapViewControllerMoveToFront : public Answering<KlxMapViewControllerAction, "moveToFront:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
    // "Move To First" in outlines and charts.
    std::string title() const;
};

class KlxMapViewControllerSendToBack : public Answering<KlxMapViewControllerAction, "sendToBack:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
    // "Move To Last" in outlines and charts.
    std::string title() const;
};

// Each selected note becomes the last child of the nearest earlier sibling that can take
// children, in views that allow indenting.
class KlxMapViewControllerIndent : public Answering<KlxMapViewControllerAction, "indentSelectedNotes:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

    bool everyNoteCanBeIndented() const;
    bool canIndent(Node* note) const;
    void indentNote(Node* note);

protected:
    bool viewCanIndent() const;
};

// Each selected note below the top level moves out to follow its former parent.
class KlxMapViewControllerOutdent : public Answering<KlxMapViewControllerIndent, "outdentSelectedNotes:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

    void outdentNote(Node* note);

private:
    // The selected notes that are not the root and not at the top level.
    NodeVector outdentableNotes() const;
};

}  // namespace weft

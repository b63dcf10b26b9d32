#pragma once

#include <memory>
#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// The commands that move notes between a view and the general pasteboard, and the two that
// select or deselect everything the view shows.

// Puts the selected notes on the pasteboard as the program's clipping.
class KlxMapViewControllerCopy : public Answering<KlxMapViewControllerAction, "copy:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override { return hasSelection(); }
    void doCommand(CommandSender const* sender) override;
};

// Copies, then shrinks the items of the selected notes to margin-sized squares and fades them,
// and deletes the notes as one "Cut" step once that animation has ended.
class KlxMapViewControllerCut : public Answering<KlxMapViewControllerCopy, "cut:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
    // The animated removal. The notes are held by handle meanwhile: those gone or hidden by then
    // are not deleted, and nothing is once the view or this command has gone.
    void willCut(NodeVector const& notes);

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Reads the pasteboard, then makes notes of it in the destination after the selected note.
class KlxMapViewControllerPaste : public Answering<KlxMapViewControllerAction, "paste:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
    // The view's container, or in views other than maps the selected note's container when
    // that lies inside it; none without a container.
    Node* destinationContainer() const;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Puts a PDF image of the view on the pasteboard, and nothing else.
class KlxMapViewControllerCopyAsImage : public Answering<KlxMapViewControllerAction, "copyAsImage:"> {
public:
    static constexpr char kPDFType[] = "application/pdf";
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// Puts the link of the program's URL scheme to the view on the pasteboard as plain text.
class KlxMapViewControllerCopyURL : public Answering<KlxMapViewControllerAction, "copyURL:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override { return selectedNote() != nullptr; }
    void doCommand(CommandSender const* sender) override;
};

// Selects every note the view shows, one "Select All" step when that changed the selection.
class KlxMapViewControllerSelectAll : public Answering<KlxMapViewControllerAction, "selectAll:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

// Empties the selection, one "Deselect All" step when anything was selected.
class KlxMapViewControllerDeselectAll : public Answering<KlxMapViewControllerAction, "deselectAll:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

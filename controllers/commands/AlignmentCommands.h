#pragma once

#include <functional>
#include <string>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

class KlxMap;

// The base of the commands that line selected notes up with the first one selected or fit
// them to their content. Each is one undo step.
class KlxMapViewControllerAlignmentAction : public KlxMapViewControllerAction {
public:
    using KlxMapViewControllerAction::KlxMapViewControllerAction;

    // A note is selected and the view is a map.
    bool canExpandInMap() const;
    // Records the notes' places under "Align", then applies the rule to every note but the
    // first, moving each item to its new place.
    void doAlign(NodeVector const& notes, std::function<void(Node*)> const& rule);
    // Moves the note's item view to the frame the view computes for it now.
    void animatedMove(Node* note);

protected:
    using Expansion = void (KlxMap::*)(LayoutInfo*);
    enum class DrawingRect { kKeep, kFromFrame };
    // Lets the drawing policy resize every selected note to its content, one step of the name.
    void doExpand(Expansion expansion, DrawingRect drawingRect, std::string const& undoName);
};

// The alignments are enabled with two or more notes selected, the fitting commands with a note
// selected in a map.
class KlxMapViewControllerAlignTops : public Answering<KlxMapViewControllerAlignmentAction, "alignTops:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerAlignBottoms
    : public Answering<KlxMapViewControllerAlignmentAction, "alignBottoms:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerAlignLeft : public Answering<KlxMapViewControllerAlignmentAction, "alignLefts:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerAlignRight : public Answering<KlxMapViewControllerAlignmentAction, "alignRights:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerAlignHorizontal
    : public Answering<KlxMapViewControllerAlignmentAction, "alignHorizontalCenters:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerAlignVertical
    : public Answering<KlxMapViewControllerAlignmentAction, "alignVerticalCenters:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasMultipleSelection(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerExpandHorizontal
    : public Answering<KlxMapViewControllerAlignmentAction, "expandHorizontal:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return canExpandInMap(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerExpandVertical
    : public Answering<KlxMapViewControllerAlignmentAction, "expandVertical:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return canExpandInMap(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerExpandPropoortionately
    : public Answering<KlxMapViewControllerAlignmentAction, "expandProportional:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return canExpandInMap(); }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerShrinkToFit
    : public Answering<KlxMapViewControllerAlignmentAction, "shrinkToFit:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return canExpandInMap(); }
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

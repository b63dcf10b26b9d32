#pragma once

#include <string_view>

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// Commands that open a pop-over panel of another subsystem beside a note or over the view.
// Each keeps clicks off the view while its pop-over is up; none records undo but the summary
// table's.

// A panel command whose subject in a treemap is the note right-clicked last.
class KlxMapViewControllerPanelAction : public KlxMapViewControllerAction {
public:
    using KlxMapViewControllerAction::KlxMapViewControllerAction;

protected:
    // The right-clicked note in a treemap, otherwise the selected note.
    virtual Node* target() const;
};

class KlxMapViewControllerBrowseLinks : public Answering<KlxMapViewControllerPanelAction, "browseLinks:"> {
public:
    using Answering::Answering;
    // Offered on a note with links.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Get Info for the view's container, titled with the subject's name.
class KlxMapViewControllerGetInfoParent
    : public Answering<KlxMapViewControllerPanelAction, "getInfoParent:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

protected:
    Node* target() const override;
};

// Get Info for the selected note: offered only in a treemap.
class KlxMapViewControllerGetInfo : public Answering<KlxMapViewControllerGetInfoParent, "getInfo:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;

protected:
    Node* target() const override;
};

// Opening the editor records "Edit Table" at once, so even an unchanged table leaves a step.
class KlxMapViewControllerEditSummaryTable
    : public Answering<KlxMapViewControllerAction, "editSummaryTable:"> {
public:
    using Answering::Answering;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerRoadmap : public Answering<KlxMapViewControllerPanelAction, "roadmap:"> {
public:
    using Answering::Answering;
    // Offered with exactly one note selected, although the subject may be the container.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

protected:
    Node* target() const override;
};

class KlxMapViewControllerExplodeAction : public Answering<KlxMapViewControllerAction, "explode:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerChangeTimelineSettings
    : public Answering<KlxMapViewControllerAction, "changeSettings:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerEditBackground : public Answering<KlxMapViewControllerAction, "editBackground:"> {
public:
    using Answering::Answering;
    // Offered in a map, an outline or a chart.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerEditBadge : public Answering<KlxMapViewControllerAction, "editBadge:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

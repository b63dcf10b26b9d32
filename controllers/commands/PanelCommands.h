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

class KlxMapViewControllerBrowseLinks : public KlxMapViewControllerPanelAction {
public:
    static constexpr std::string_view kSelector = "browseLinks:";
    using KlxMapViewControllerPanelAction::KlxMapViewControllerPanelAction;
    std::string_view selectorString() const override { return kSelector; }
    // Offered on a note with links.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

// Get Info for the view's container, titled with the subject's name.
class KlxMapViewControllerGetInfoParent : public KlxMapViewControllerPanelAction {
public:
    static constexpr std::string_view kSelector = "getInfoParent:";
    using KlxMapViewControllerPanelAction::KlxMapViewControllerPanelAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

protected:
    Node* target() const override;
};

// Get Info for the selected note: offered only in a treemap.
class KlxMapViewControllerGetInfo : public KlxMapViewControllerGetInfoParent {
public:
    static constexpr std::string_view kSelector = "getInfo:";
    using KlxMapViewControllerGetInfoParent::KlxMapViewControllerGetInfoParent;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;

protected:
    Node* target() const override;
};

// Opening the editor records "Edit Table" at once, so even an unchanged table leaves a step.
class KlxMapViewControllerEditSummaryTable : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "editSummaryTable:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerRoadmap : public KlxMapViewControllerPanelAction {
public:
    static constexpr std::string_view kSelector = "roadmap:";
    using KlxMapViewControllerPanelAction::KlxMapViewControllerPanelAction;
    std::string_view selectorString() const override { return kSelector; }
    // Offered with exactly one note selected, although the subject may be the container.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;

protected:
    Node* target() const override;
};

class KlxMapViewControllerExplodeAction : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "explode:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerChangeTimelineSettings : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "changeSettings:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerEditBackground : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "editBackground:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    // Offered in a map, an outline or a chart.
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

class KlxMapViewControllerEditBadge : public KlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "editBadge:";
    using KlxMapViewControllerAction::KlxMapViewControllerAction;
    std::string_view selectorString() const override { return kSelector; }
    bool validateMenuItem(MenuItem& item) override;
    void doCommand(CommandSender const* sender) override;
};

}  // namespace weft

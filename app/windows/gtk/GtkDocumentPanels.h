#pragma once

#include <memory>

#include "app/windows/gtk/GtkBadgePanel.h"
#include "controllers/commands/CommandPanels.h"

namespace weft {

namespace platform {
class UndoManager;
}

class GtkGridEditor;
class GtkMapBackgroundEditor;

// The pop-over panels a document's views open: Get Info, the link browser, the roadmap, the
// summary table editor, explode, the map background, timeline and grid editors and the badge
// picker. One per document. Main thread only.
class GtkDocumentPanels : public MapPanels {
public:
    explicit GtkDocumentPanels(std::weak_ptr<platform::UndoManager> undoManager);
    ~GtkDocumentPanels() override;

    // Has every document make its panels here.
    static void Install();

    std::shared_ptr<LinkBrowser> linkViewController() override;
    std::shared_ptr<InfoPanel> infoController() override;
    std::shared_ptr<NotePanel> summaryViewEditor() override;
    std::shared_ptr<NotePanel> roadmapController() override;
    std::shared_ptr<NotePanel> explodeController() override;
    std::shared_ptr<NotePanel> timelineSettingsViewController() override;
    std::shared_ptr<NotePanel> backgroundEditor() override;
    std::shared_ptr<BadgePanel> badgePicker() override { return std::make_shared<GtkBadgePanel>(); }
    std::shared_ptr<NotePanel> gridEditor() override;

private:
    std::weak_ptr<platform::UndoManager> undoManager_;
    // The editors that are up stay until the next opening replaces them, or the document goes.
    std::shared_ptr<GtkMapBackgroundEditor> background_;
    std::shared_ptr<GtkGridEditor> grid_;
};

}  // namespace weft

#pragma once

#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>

#include <array>

#include "inspectors/KlxInspectorController.h"
#include "inspectors/gtk/GtkNetworkStatusView.h"
#include "inspectors/gtk/GtkPaneView.h"
#include "inspectors/gtk/GtkPaneBindings.h"

namespace weft {

// The statistics pane's tabs: the document's counts, and its agents, rules and edicts with
// the two progress bars and the note synchronisation indicator.
class GtkStatisticsPane : public GtkPaneView {
public:
    explicit GtkStatisticsPane(KlxInspectorController& pane);
    ~GtkStatisticsPane() override;

    void refresh() override;

private:
    struct Shown {
        TextControl KlxInspectorController::Controls::*field;
        Gtk::Label label;
    };

    KlxInspectorController& pane_;
    GtkPaneTab infoTab_, agentsTab_;
    std::array<Shown, 14> shown_;
    Gtk::DrawingArea agentBar_, ruleBar_;
    GtkNetworkStatusView simplenote_;
};

}  // namespace weft

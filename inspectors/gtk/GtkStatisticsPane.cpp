/*
 * Shows the controller's statistics as text labels, two progress bars and a sync indicator. The
 * labels are filled from one table of pointers to members at each refresh, while the bars repaint
 * through callbacks held by the controller's progress views. Those callbacks and the indicator
 * pointer lead from the controller into this pane's widgets, so the destructor takes them back;
 * the controller must still be alive then.
 */
#include "inspectors/gtk/GtkStatisticsPane.h"

#include "foundation/graphics/DC.h"

namespace weft {

namespace {

using C = KlxInspectorController::Controls;

void DrawBar(Gtk::DrawingArea& area, KlxProgressView& view) {
    area.set_content_height(20);
    area.set_hexpand(true);
    // Both lambdas hold references: the area draws from the view, and the view's callback asks the
    // area to queue a redraw.
    area.set_draw_func([&view](Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
        QuartzDC dc(cr->cobj());
        dc.SetDrawingToScreen(true);
        view.drawRect(&dc, SRect(0, 0, width, height));
    });
    view.setNeedsDisplay([&area] { area.queue_draw(); });
}

}  // namespace

GtkStatisticsPane::GtkStatisticsPane(KlxInspectorController& pane)
    : GtkPaneView(pane),
      pane_(pane),
      shown_{{{&C::noteField, {}},
              {&C::agentField, {}},
              {&C::aliasField, {}},
              {&C::adornmentCountField, {}},
              {&C::linkField, {}},
              {&C::attributeField, {}},
              {&C::wordCountField, {}},
              {&C::totalField, {}},
              {&C::prototypeField, {}},
              {&C::templateField, {}},
              {&C::agentLabel, {}},
              {&C::ruleLabel, {}},
              {&C::edictField, {}},
              {&C::edictTimeField, {}}}} {
    char const* const captions[] = {"Notes",     "Agents",    "Aliases", "Adornments", "Links",
                                    "Attributes", "Words",    "Total",   "Prototypes", "Templates"};
    for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i].label.set_xalign(0);
    // Entries 0 to 9 pair with captions by index, so captions[2], Aliases, names aliasField;
    // entries 10 to 13 go to the second tab. Reordering shown_ means reordering captions too.
    for (std::size_t i = 0; i < 10; ++i) infoTab_.row(captions[i], shown_[i].label);
    addTab(infoTab_, "Info");

    C& c = pane.controls();
    DrawBar(agentBar_, c.agentProgress);
    DrawBar(ruleBar_, c.ruleProgress);
    agentsTab_.row("Agents", shown_[10].label);
    agentsTab_.row(agentBar_);
    agentsTab_.row("Rules", shown_[11].label);
    agentsTab_.row(ruleBar_);
    agentsTab_.row("Edicts", shown_[12].label);
    agentsTab_.row(shown_[13].label);
    simplenote_.widget().set_content_width(24);
    simplenote_.widget().set_content_height(24);
    simplenote_.widget().set_halign(Gtk::Align::START);
    agentsTab_.row("Note sync", simplenote_.widget());
    addTab(agentsTab_, "Agents and Rules");
    pane_.setSimplenoteStatus(&simplenote_.indicator());
}

GtkStatisticsPane::~GtkStatisticsPane() {
    C& c = pane_.controls();
    c.agentProgress.setNeedsDisplay(nullptr);
    c.ruleProgress.setNeedsDisplay(nullptr);
    pane_.setSimplenoteStatus(nullptr);
}

void GtkStatisticsPane::refresh() {
    GtkPaneView::refresh();
    // The member pointer picks the field out of the controls, so a new row needs an entry in
    // shown_ and a place in a tab.
    for (Shown& shown : shown_) shown.label.set_text((pane_.controls().*shown.field).text);
}

}  // namespace weft

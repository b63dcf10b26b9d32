/*
 * Builds the GTK widgets of the action pane and ties them to the controller's controls. A user's
 * edit runs a callback that calls a change method of the controller; refresh() goes the other way
 * and brings the widgets up to date from the controls. The constructor also lays out the four
 * tabs, where the order of the row() calls is the order of the rows.
 */
#include "inspectors/gtk/GtkActionPane.h"

#include <libintl.h>

namespace weft {

// The callbacks capture this and reach the controller through pane_, so the view must stay at one
// address while its bindings live. Sort key, transform and reverse box share changeSort(), and the
// second key's three controls share changeSortAlso(). Only the priority callback also refreshes
// the whole pane.
GtkActionPane::GtkActionPane(ActionInspectorController& pane)
    : GtkPaneView(pane),
      pane_(pane),
      c_(pane.controls()),
      queryBinding_(query_, c_.queryField, pane, [this] { pane_.changeQuery(); }),
      onAddBinding_(onAdd_, c_.onAddField, pane, [this] { pane_.changeOnAdd(); }),
      onVisitBinding_(onVisit_, c_.onVisitField, pane, [this] { pane_.changeOnVisit(); }),
      ruleBinding_(rule_, c_.ruleField, pane, [this] { pane_.changeRule(); }),
      edictBinding_(edict_, c_.edictField, pane, [this] { pane_.changeEdict(); }),
      caseSensitive_("Case sensitive", c_.queryCaseSensitiveButton, [this] { pane_.changeCaseSensitive(); }),
      ruleEnabled_("Enabled", c_.ruleEnabledButton, [this] { pane_.changeRuleEnabled(); }),
      edictEnabled_("Enabled", c_.edictEnabledButton, [this] { pane_.changeEdictEnabled(); }),
      sortReverse_("Reverse", c_.sortReverseButton, [this] { pane_.changeSort(); }),
      sortAlsoReverse_("Reverse", c_.sortAlsoReverseButton, [this] { pane_.changeSortAlso(); }),
      priority_(c_.agentPriorityButton, [this] { pane_.changePriority(); refresh(); }),
      sort_(c_.sortButton, [this] { pane_.changeSort(); }),
      sortTransform_(c_.sortTransformButton, [this] { pane_.changeSort(); }),
      sortAlso_(c_.sortAlsoButton, [this] { pane_.changeSortAlso(); }),
      sortAlsoTransform_(c_.sortAlsoTransformButton, [this] { pane_.changeSortAlso(); }) {
    queryTab_.row("Query", query_);
    queryTab_.row(caseSensitive_.widget());
    queryTab_.row("Priority", priority_.widget());
    addTab(queryTab_, "query");

    actionTab_.row("OnAdd", onAdd_);
    actionTab_.row("OnVisit", onVisit_);
    addTab(actionTab_, "action");

    // These three labels only inform, so they share a dimmed, left-aligned look and have no
    // binding.
    for (Gtk::Label* caption : {&ruleInherited_, &edictInherited_, &childCount_}) {
        caption->set_halign(Gtk::Align::START);
        caption->add_css_class("dim-label");
    }
    ruleTab_.row("Rule", rule_);
    ruleTab_.row(ruleInherited_);
    ruleTab_.row(ruleEnabled_.widget());
    ruleTab_.row("Edict", edict_);
    ruleTab_.row(edictInherited_);
    ruleTab_.row(edictEnabled_.widget());
    addTab(ruleTab_, "rule");

    sortTab_.row("Sort by", sort_.widget());
    sortTab_.row("Transform", sortTransform_.widget());
    sortTab_.row(sortReverse_.widget());
    sortTab_.row("Then by", sortAlso_.widget());
    sortTab_.row("Transform", sortAlsoTransform_.widget());
    sortTab_.row(sortAlsoReverse_.widget());
    sortTab_.row("Children", childCount_);
    addTab(sortTab_, "sort");
}

void GtkActionPane::refresh() {
    // The lines after this copy from the controls, so the controller must have filled them by
    // then.
    GtkPaneView::refresh();
    // The code fields complete the attributes of the document the pane shows.
    for (KlxCodeField* field : {&query_, &onAdd_, &onVisit_, &rule_, &edict_}) field->setHypertext(pane_.hypertext());
    query_.set_placeholder_text(c_.queryPlaceholder);
    // A binding is refreshed only if it is listed in one of these three loops, so a new one must
    // be added here as well as in the constructor.
    for (GtkTextBinding* field : {&queryBinding_, &onAddBinding_, &onVisitBinding_, &ruleBinding_, &edictBinding_})
        field->refresh();
    for (GtkCheckBinding* box : {&caseSensitive_, &ruleEnabled_, &edictEnabled_, &sortReverse_, &sortAlsoReverse_})
        box->refresh();
    for (GtkPopupBinding* popup : {&priority_, &sort_, &sortTransform_, &sortAlso_, &sortAlsoTransform_})
        popup->refresh();
    // Without bindings, the labels are written directly from their controls.
    ruleInherited_.set_text(c_.ruleInherited.text);
    edictInherited_.set_text(c_.edictInherited.text);
    childCount_.set_text(c_.childCountField.text);
}

}  // namespace weft

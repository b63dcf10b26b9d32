/*
 * Declares the view that joins the action controller to its GTK widgets.
 */
#pragma once

#include <gtkmm/label.h>

#include "inspectors/ActionInspectorController.h"
#include "inspectors/gtk/GtkPaneBindings.h"
#include "inspectors/gtk/GtkPaneView.h"
#include "views/controls/gtk/KlxCodeField.h"

namespace weft {

// The action pane's tabs: query, action, rule and sort.
class GtkActionPane : public GtkPaneView {
public:
    explicit GtkActionPane(ActionInspectorController& pane);

    void refresh() override;
    KlxCodeField& ruleField() { return rule_; }

private:
    ActionInspectorController& pane_;
    // Refers to the controller's own controls, so the controller must outlive the view. The
    // bindings use it while being constructed, so it has to stay declared before them.
    ActionInspectorController::Controls& c_;
    GtkPaneTab queryTab_, actionTab_, ruleTab_, sortTab_;
    KlxCodeField query_, onAdd_, onVisit_, rule_, edict_;
    // Declared after the fields they are given, so they are built later and destroyed earlier.
    GtkTextBinding queryBinding_, onAddBinding_, onVisitBinding_, ruleBinding_, edictBinding_;
    GtkCheckBinding caseSensitive_, ruleEnabled_, edictEnabled_, sortReverse_, sortAlsoReverse_;
    GtkPopupBinding priority_, sort_, sortTransform_, sortAlso_, sortAlsoTransform_;
    Gtk::Label ruleInherited_, edictInherited_, childCount_;
};

}  // namespace weft

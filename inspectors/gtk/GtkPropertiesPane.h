/*
 * Declares a notebook pane that shows a controller's Controls, with a binding for each input that
 * stores a value.
 */
#pragma once

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/searchentry.h>

#include "inspectors/InspectorQuickstampController.h"
#include "inspectors/gtk/GtkPaneBindings.h"
#include "inspectors/gtk/GtkPaneView.h"
#include "views/controls/gtk/KlxAttributeNameField.h"

namespace weft {

// The properties pane's tabs: prototype, quickstamp, info and more.
class GtkPropertiesPane : public GtkPaneView {
public:
    explicit GtkPropertiesPane(InspectorQuickstampController& pane);

    void refresh() override;

private:
    InspectorQuickstampController& pane_;
    // Declared before the bindings, which take references into it as they are built.
    InspectorQuickstampController::Controls& c_;
    GtkPaneTab prototypeTab_, quickstampTab_, infoTab_, moreTab_;
    GtkPopupBinding prototype_;
    GtkCheckBinding isPrototype_, isTemplate_, isSeparator_, lock_, sticky_;
    GtkPopupBinding kind_, name_;
    KlxAttributeNameField search_;
    Gtk::Entry value_;
    // Must follow search_ and value_: the bindings connect to their signals when constructed, so
    // both fields have to exist by then.
    GtkTextBinding searchBinding_, valueBinding_;
    Gtk::Label shared_, inheritance_, defaultLabel_, defaultValue_;
    Gtk::Button apply_{"Apply"}, copy_{"Copy"}, useDefault_{"Use Inherited Value"};
};

}  // namespace weft

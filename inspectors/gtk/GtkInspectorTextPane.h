/*
 * Declares a pane whose widgets and bindings are plain members, built together with it and
 * destroyed with it. The controller and its controls are held by reference, so the controller must
 * outlive the pane.
 */
#pragma once

#include "inspectors/NameInspectorController.h"
#include "inspectors/gtk/GtkPaneBindings.h"
#include "inspectors/gtk/GtkPaneView.h"
#include "views/controls/gtk/KlxCodeField.h"

namespace weft {

// The text pane's tabs: title, subtitle, caption, hover and text.
class GtkInspectorTextPane : public GtkPaneView {
public:
    explicit GtkInspectorTextPane(NameInspectorController& pane);

    void refresh() override;
    Gtk::Entry& subtitleField() { return subtitle_; }

private:
    using Colour = NameInspectorController::Colour;
    using Size = NameInspectorController::Size;
    using Alignment = NameInspectorController::Alignment;

    NameInspectorController& pane_;
    // Declared ahead of the bindings, which are initialised from it.
    NameInspectorController::Controls& c_;
    GtkPaneTab titleTab_, subtitleTab_, captionTab_, hoverTab_, textTab_;
    GtkColorBinding nameColour_, subtitleColour_, captionColour_, textColour_;
    GtkPopupBinding alignment_, size_, outlineSize_, captionAlignment_, lineSpacing_, paragraphSpacing_;
    GtkCheckBinding bold_, strike_, displayEnabled_, noSpelling_, smartQuotes_;
    KlxCodeField display_, hover_;
    Gtk::Entry subtitle_, caption_;
    // These follow the fields they bind: members are built in this order and destroyed in reverse,
    // so a binding never outlasts its field.
    GtkTextBinding displayBinding_, hoverBinding_, subtitleBinding_, captionBinding_;
    GtkSliderBinding subtitleOpacity_, subtitleSize_, captionOpacity_, captionSize_;
};

}  // namespace weft

/*
 * Holds the widgets and bindings of a tabbed pane and refers to an AppearanceController for the
 * state behind them.
 */
#pragma once

#include <gtkmm/label.h>

#include "inspectors/AppearanceController.h"
#include "inspectors/gtk/GtkPaneBindings.h"
#include "inspectors/gtk/GtkPaneView.h"
#include "views/map/gtk/GtkSamplePlot.h"

namespace weft {

// The appearance pane's tabs: interior, border, shadow, background and plot.
class GtkAppearancePane : public GtkPaneView {
public:
    explicit GtkAppearancePane(AppearanceController& pane);

    void refresh() override;

private:
    using Colour = AppearanceController::Colour;

    // Held by reference and not owned, so the controller has to outlive the pane.
    AppearanceController& pane_;
    AppearanceController::Controls& c_;
    GtkPaneTab interiorTab_, borderTab_, shadowTab_, backgroundTab_, plotTab_;
    GtkColorBinding m_, mm_, borderm_, shadowm_, bm_, bmm_, plotm_, plotbm_;
    GtkPopupBinding pattern_, texture_, badge_, shape_, borderStyle_, borderWidth_, bpattern_, btexture_, plotType_;
    GtkCheckBinding translucent_, dashed_, shadow_;
    GtkSliderBinding shadowDistance_, shadowBlur_, btextureOpacity_, plotBackgroundOpacity_;
    GtkSamplePlot sample_;
    Gtk::Entry plotExpression_, plotXExpression_, plotMin_, plotMax_, plotTarget_;
    Gtk::Label expressionLabel_{"Expression"}, xLabel_{"X expression"}, minLabel_{"Minimum"}, maxLabel_{"Maximum"},
        targetLabel_{"Target"}, plotText_;
    // Members are built in the order they are declared and destroyed in reverse. Standing after
    // the entries, these bindings can be given finished widgets and are gone before the entries
    // are.
    GtkTextBinding expressionBinding_, xBinding_, minBinding_, maxBinding_, targetBinding_;
};

}  // namespace weft

/*
 * Builds the five tabs of the appearance pane and binds their widgets to the controller's
 * controls. A user's change runs a callback that first tells the controller and then refreshes the
 * whole view, because one change can affect what other controls show. refresh() runs through the
 * bindings by kind, then handles by hand what has no binding: the plot captions and the plot text.
 */
#include "inspectors/gtk/GtkAppearancePane.h"

namespace weft {

namespace {

// A plot field and its caption on one row of the tab.
void PlotRow(GtkPaneTab& tab, Gtk::Label& label, Gtk::Entry& field) {
    // The row number is taken once and used for both widgets, since a second nextRow() call is not
    // needed to place the field beside its caption. The field spans three columns. The caption is
    // a label of the view instead of a string given to row(), so that refresh() can show or hide
    // it.
    int const row = tab.nextRow();
    label.set_xalign(1);
    tab.grid().attach(label, 0, row);
    tab.grid().attach(field, 1, row, 3, 1);
}

}  // namespace

// Each callback calls the controller before refresh(), so the widgets are brought up to date after
// the change and not before it. The colour callbacks pass on whether the colour came from the
// well. The five plot fields share updatePlotArguments(), so an edit to one of them is handled
// together with the others. Shadow distance and blur run from 0 to 20, the two opacities from 0 to
// 100.
GtkAppearancePane::GtkAppearancePane(AppearanceController& pane)
    : GtkPaneView(pane),
      pane_(pane),
      c_(pane.controls()),
      m_(c_.m, [this](bool well) { pane_.changeColor(Colour::kColor, well); refresh(); }),
      mm_(c_.mm, [this](bool well) { pane_.changeColor(Colour::kColor2, well); refresh(); }),
      borderm_(c_.borderm, [this](bool well) { pane_.changeColor(Colour::kBorder, well); refresh(); }),
      shadowm_(c_.shadowm, [this](bool well) { pane_.changeColor(Colour::kShadow, well); refresh(); }),
      bm_(c_.bm, [this](bool well) { pane_.changeColor(Colour::kBackground, well); refresh(); }),
      bmm_(c_.bmm, [this](bool well) { pane_.changeColor(Colour::kBackground2, well); refresh(); }),
      plotm_(c_.plotm, [this](bool well) { pane_.changeColor(Colour::kPlot, well); refresh(); }),
      plotbm_(c_.plotbm, [this](bool well) { pane_.changeColor(Colour::kPlotBackground, well); refresh(); }),
      pattern_(c_.patternButton, [this] { pane_.changePattern(); refresh(); }),
      texture_(c_.textureButton, [this] { pane_.changeFill(); refresh(); }),
      badge_(c_.badgeButton, [this] { pane_.changeBadge(); refresh(); }),
      shape_(c_.shapeButton, [this] { pane_.changeShape(); refresh(); }),
      borderStyle_(c_.borderStyleButton, [this] { pane_.changeBorderStyle(); refresh(); }),
      borderWidth_(c_.borderWidthButton, [this] { pane_.changeBorderWidth(); refresh(); }),
      bpattern_(c_.bpatternButton, [this] { pane_.changeBPattern(); refresh(); }),
      btexture_(c_.btextureButton, [this] { pane_.changeBFill(); refresh(); }),
      plotType_(c_.plotTypeButton, [this] { pane_.changePlot(); refresh(); }),
      translucent_("Translucent", c_.translucentButton, [this] { pane_.changeOpacity(); refresh(); }),
      dashed_("Dashed", c_.borderDashedButton, [this] { pane_.changeBorderDash(); refresh(); }),
      shadow_("Shadow", c_.shadowButton, [this] { pane_.changeShadow(); refresh(); }),
      shadowDistance_(0, 20, c_.shadowDistanceButton, [this] { pane_.changeShadowDistance(); refresh(); }),
      shadowBlur_(0, 20, c_.shadowBlurButton, [this] { pane_.changeShadowBlur(); refresh(); }),
      btextureOpacity_(0, 100, c_.btextureOpacitySlider, [this] { pane_.changeBFillOpacity(); refresh(); }),
      plotBackgroundOpacity_(0, 100, c_.plotBackgroundOpacity,
                             [this] { pane_.changePlotBackgroundOpacity(); refresh(); }),
      expressionBinding_(plotExpression_, c_.plotExpression, pane, [this] { pane_.updatePlotArguments(); refresh(); }),
      xBinding_(plotXExpression_, c_.plotXExpression, pane, [this] { pane_.updatePlotArguments(); refresh(); }),
      minBinding_(plotMin_, c_.plotMin, pane, [this] { pane_.updatePlotArguments(); refresh(); }),
      maxBinding_(plotMax_, c_.plotMax, pane, [this] { pane_.updatePlotArguments(); refresh(); }),
      targetBinding_(plotTarget_, c_.plotTarget, pane, [this] { pane_.updatePlotArguments(); refresh(); }) {
    // Gives the controller a plain pointer to the sample held in this view's widget. It owns
    // nothing, so it may be used only while this view exists.
    c_.plotSample = &sample_.sample();

    // Colour bindings place themselves in a grid at a given row, where other widgets go through
    // row(). Both kinds draw on the tab's row counter, so the order of these statements is the
    // order on screen.
    m_.attachTo(interiorTab_.grid(), interiorTab_.nextRow(), "Colour");
    mm_.attachTo(interiorTab_.grid(), interiorTab_.nextRow(), "Accent");
    interiorTab_.row("Pattern", pattern_.widget());
    interiorTab_.row("Texture", texture_.widget());
    interiorTab_.row("Badge", badge_.widget());
    interiorTab_.row("Shape", shape_.widget());
    interiorTab_.row(translucent_.widget());
    addTab(interiorTab_, "Interior");

    borderm_.attachTo(borderTab_.grid(), borderTab_.nextRow(), "Colour");
    borderTab_.row("Style", borderStyle_.widget());
    borderTab_.row("Width", borderWidth_.widget());
    borderTab_.row(dashed_.widget());
    addTab(borderTab_, "Border");

    // The box that turns the shadow on comes first, above the settings that shape it.
    shadowTab_.row(shadow_.widget());
    shadowm_.attachTo(shadowTab_.grid(), shadowTab_.nextRow(), "Colour");
    shadowTab_.row("Distance", shadowDistance_.widget());
    shadowTab_.row("Blur", shadowBlur_.widget());
    addTab(shadowTab_, "Shadow");

    bm_.attachTo(backgroundTab_.grid(), backgroundTab_.nextRow(), "Colour");
    bmm_.attachTo(backgroundTab_.grid(), backgroundTab_.nextRow(), "Accent");
    backgroundTab_.row("Pattern", bpattern_.widget());
    backgroundTab_.row("Texture", btexture_.widget());
    backgroundTab_.row("Opacity", btextureOpacity_.widget());
    addTab(backgroundTab_, "Background");

    // A GTK drawing area has a content size of zero by default, so the sample needs an explicit
    // one to be given room in the tab.
    sample_.set_content_width(120);
    sample_.set_content_height(80);
    plotTab_.row(sample_);
    plotTab_.row("Kind", plotType_.widget());
    // The captioned plot fields appear as x, expression, minimum, maximum and target, which is not
    // the order of their bindings in the constructor.
    PlotRow(plotTab_, xLabel_, plotXExpression_);
    PlotRow(plotTab_, expressionLabel_, plotExpression_);
    PlotRow(plotTab_, minLabel_, plotMin_);
    PlotRow(plotTab_, maxLabel_, plotMax_);
    PlotRow(plotTab_, targetLabel_, plotTarget_);
    plotTab_.row(plotText_);
    plotm_.attachTo(plotTab_.grid(), plotTab_.nextRow(), "Colour");
    plotbm_.attachTo(plotTab_.grid(), plotTab_.nextRow(), "Background");
    plotTab_.row("Opacity", plotBackgroundOpacity_.widget());
    addTab(plotTab_, "Plot");
}

void GtkAppearancePane::refresh() {
    GtkPaneView::refresh();
    // The loops go by binding type and together cover the colour, pop-up, check box, slider and
    // text bindings made in the constructor. A new binding has to join its loop, or its widget
    // won't follow the controls.
    for (GtkColorBinding* colour : {&m_, &mm_, &borderm_, &shadowm_, &bm_, &bmm_, &plotm_, &plotbm_}) colour->refresh();
    for (GtkPopupBinding* popup : {&pattern_, &texture_, &badge_, &shape_, &borderStyle_, &borderWidth_, &bpattern_,
                                   &btexture_, &plotType_})
        popup->refresh();
    for (GtkCheckBinding* box : {&translucent_, &dashed_, &shadow_}) box->refresh();
    for (GtkSliderBinding* slider : {&shadowDistance_, &shadowBlur_, &btextureOpacity_, &plotBackgroundOpacity_})
        slider->refresh();
    for (GtkTextBinding* field : {&expressionBinding_, &xBinding_, &minBinding_, &maxBinding_, &targetBinding_})
        field->refresh();
    // Pairs a label with the control that governs it. Both are references, because the widget
    // itself must be changed and GTK widgets can't be copied.
    struct Caption {
        Gtk::Label& label;
        TextControl const& control;
    };
    // The control says hidden and the widget wants visible, so the flag is turned round: a control
    // with hidden set to true hides its caption.
    for (Caption const& caption : {Caption{expressionLabel_, c_.plotExpressionLabel}, Caption{xLabel_, c_.plotXLabel},
                                   Caption{minLabel_, c_.plotMinLabel}, Caption{maxLabel_, c_.plotMaxLabel},
                                   Caption{targetLabel_, c_.plotTargetLabel}})
        caption.label.set_visible(!caption.control.hidden);
    // This text only goes from the controller to the screen, so it is copied straight across.
    plotText_.set_text(c_.plotText.text);
}

}  // namespace weft

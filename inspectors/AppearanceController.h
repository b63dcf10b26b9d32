#pragma once

#include <memory>
#include <string>

#include "inspectors/ColorChoice.h"
#include "inspectors/InspectorPaneController.h"

namespace weft {

class KlxPlot;
class PopupButton;
class SamplePlot;

// The appearance pane: the selected notes' interior, border, shadow and map background, and
// in its plot tab the plot expression a note draws inside itself. Every change but a plot's
// arguments and the "inherited" border style is one undoable change on every selected note.
class AppearanceController : public InspectorPaneController {
public:
    struct Controls {
        ColorChoice m, mm, borderm, shadowm, bm, bmm, plotm, plotbm;
        std::shared_ptr<PopupButton> patternButton, textureButton, badgeButton, shapeButton;
        CheckControl translucentButton;
        std::shared_ptr<PopupButton> borderStyleButton, borderWidthButton;
        CheckControl borderDashedButton, shadowButton;
        SliderControl shadowDistanceButton, shadowBlurButton;
        std::shared_ptr<PopupButton> bpatternButton, btextureButton;
        SliderControl btextureOpacitySlider;
        // The plot tab; the sample belongs to the window's shell, none without one.
        SamplePlot* plotSample = nullptr;
        std::shared_ptr<PopupButton> plotTypeButton;
        TextControl plotExpression, plotExpressionLabel, plotXExpression, plotXLabel, plotMin, plotMinLabel,
            plotMax, plotMaxLabel, plotTarget, plotTargetLabel, plotText;
        SliderControl plotBackgroundOpacity;
    };
    // Which colour choice acted.
    enum class Colour { kColor, kColor2, kBorder, kShadow, kBackground, kBackground2, kPlot, kPlotBackground };

    AppearanceController();

    Controls& controls() { return controls_; }
    void initialize();
    void update() override;
    void updatePlot();

    // fromWell: the colour comes from the choice's well.
    void changeColor(Colour colour, bool fromWell);
    void changeOpacity();
    void changePattern();
    void changeBPattern();
    void changeFill();
    void changeBFill();
    void changeBFillOpacity();
    void changeBadge();
    void changeShape();
    void changeBorderStyle();
    void changeBorderWidth();
    void changeBorderDash();
    void changeShadowDistance();
    void changeShadowBlur();
    void changeShadow();
    void changePlot();
    void updatePlotArguments();
    void changePlotBackgroundOpacity();

private:
    void noPlotControls();
    // The fields of a bar or plot kind, filled from its arguments.
    void usePlotControls(KlxPlot const& plot);
    void updateWithBar(NodeVector const& notes, KlxPlot const& plot);
    void updateWithPlot(NodeVector const& notes, KlxPlot const& plot);
    // Stores the composed expression without an undo step and shows it.
    void storePlot(NodeVector const& notes, std::string const& text);
    // The kind the kind pop-up chooses, as a plot without arguments.
    KlxPlot chosenPlot() const;

    Controls controls_;
};

}  // namespace weft

#pragma once

#include <memory>
#include <string>

#include "inspectors/ColorChoice.h"
#include "inspectors/InspectorPaneController.h"

namespace weft {

class PopupButton;

// The text pane: how the selected notes' names, subtitles, captions, hover expressions and
// texts look, each edit one undoable change of one attribute on every selected note. Map and
// outline text sizes are stored as percentages of the document's map label size and shown as
// points.
class NameInspectorController : public InspectorPaneController {
public:
    struct Controls {
        // title
        ColorChoice name;
        std::shared_ptr<PopupButton> alignmentButton, sizeButton, outlineSizeButton;
        CheckControl boldButton, strikeButton;
        TextControl displayField;
        CheckControl displayExpressionEnabled;
        // subtitle
        TextControl subtitleField;
        ColorChoice subtitle;
        SliderControl subtitleOpacityButton, subtitleSizeButton;
        // caption
        TextControl captionField;
        ColorChoice caption;
        SliderControl captionOpacityButton, captionSizeButton;
        std::shared_ptr<PopupButton> captionAlignmentButton;
        // hover
        TextControl hoverField;
        // text
        ColorChoice text;
        std::shared_ptr<PopupButton> lineSpacingButton, paragraphSpacingButton;
        CheckControl noSpellingButton, smartQuotesButton;
    };
    // Which colour choice, size or alignment control acted.
    enum class Colour { kName, kSubtitle, kCaption, kText };
    enum class Size { kMap, kSubtitle, kCaption };
    enum class Alignment { kName, kCaption };

    NameInspectorController();

    Controls& controls() { return controls_; }
    void initialize();
    void update() override;
    // The document's map label size in points.
    double mapLabelSize() const;

    // fromWell: the colour comes from the choice's well.
    void changeColor(Colour colour, bool fromWell);
    void changeAlignment(Alignment alignment);
    void changeSize(Size size);
    void changeOutlineSize();
    void changeSubtitleOpacity();
    void changeCaptionOpacity();
    void changeBold();
    void changeStrike();
    void changeEnableDisplayExpression();
    void changeDisplayExpression();
    void changeSubtitle();
    void changeCaption();
    void changeHover();
    void changeLineSpacing();
    void changeParagraphSpacing();
    void changeNoSpelling();
    void smartQuotes();

private:
    // The size pop-up's title for the stored percentage.
    std::string pointsFor(int percentage) const;
    // Posts the percentage the pop-up's point size is of the label size, when it is a size.
    void postPointSize(PopupButton const& button, std::string const& name, std::string const& undoName);

    Controls controls_;
};

}  // namespace weft

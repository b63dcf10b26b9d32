/*
 * Moves values between the selected notes' attributes and the pane's controls. The constructor
 * fills the pop-ups, initialize() builds the colour menus once, and update() reads the selection's
 * shared values into the controls. In the other direction a change method reads its control and
 * posts one attribute with an undo name; several then call update() so the controls are read
 * afresh. Two conversions must stay inverse to each other: pointsFor() and postPointSize() for
 * text sizes, and the adding and stripping of the percent sign for line spacing.
 */
#include "inspectors/NameInspectorController.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "model/attributes/DocumentSettings.h"
#include "model/document/Hypertext.h"

namespace weft {

namespace {

std::shared_ptr<PopupButton> Alignments() {
    return PopupWithTitles({"left", "center", "right"});
}

std::shared_ptr<PopupButton> PointSizes() {
    return PopupWithTitles({"6", "8", "9", "10", "11", "12", "13", "14", "16", "18", "20", "24", "28", "36", "48", "64", "72"});
}

// The integer nearest to the value, halves away from zero.
long Nearest(double value) {
    return std::lround(value);
}

}  // namespace

NameInspectorController::NameInspectorController() {
    controls_.alignmentButton = Alignments();
    controls_.captionAlignmentButton = Alignments();
    controls_.sizeButton = PointSizes();
    controls_.outlineSizeButton = PointSizes();
    controls_.lineSpacingButton = PopupWithTitles({"normal", "100%", "110%", "120%", "150%", "200%"});
    // Item i stands for a spacing of 2i.
    controls_.paragraphSpacingButton = PopupWithTitles({"0", "2", "4", "6", "8", "10", "12"});
}

void NameInspectorController::initialize() {
    // The four colour menus are built together, so testing the first one is enough to keep
    // update(), which calls this each time, from building them again.
    if (controls_.name.menus) return;
    controls_.name.Menus(hypertext()).CanBeAutomatic();
    controls_.subtitle.Menus(hypertext()).CanBeAutomatic();
    controls_.caption.Menus(hypertext());
    controls_.text.Menus(hypertext());
}

double NameInspectorController::mapLabelSize() const {
    DocumentSettings const* settings = hypertext()->GetPreferences();
    // Zero stands for a document without settings. postPointSize() tests for it before dividing,
    // and pointsFor() then yields "0", a title the size pop-ups don't have.
    return settings != nullptr ? settings->GetMapLabelSize() : 0;
}

std::string NameInspectorController::pointsFor(int percentage) const {
    // A negative percentage counts as 100, the label size itself.
    if (percentage < 0) percentage = 100;
    // With a label size of 12, a stored 133 gives 15.96 and so the title "16". Rounding matters
    // here: percentages are whole numbers, so the product seldom lands exactly on a listed size.
    return std::to_string(Nearest(percentage * mapLabelSize() / 100));
}

void NameInspectorController::update() {
    initialize();
    // Everything below needs a document: pointsFor() reaches its settings through mapLabelSize(),
    // and the menus are initialised anew from it.
    if (!hasHypertext()) return;
    NodeVector const selected = selectedCells();
    Controls& c = controls_;

    c.alignmentButton->SelectItem(selected.SharedValue("NameAlignment"));
    c.captionAlignmentButton->SelectItem(selected.SharedValue("CaptionAlignment"));
    c.sizeButton->SelectItem(pointsFor(selected.SharedNumber("MapTextSize")));
    c.outlineSizeButton->SelectItem(pointsFor(selected.SharedNumber("OutlineTextSize")));
    setCheckbox(c.boldButton, selected.SharedBoolean("NameBold") != 0);
    setCheckbox(c.strikeButton, selected.SharedBoolean("NameStrike") != 0);

    // The menus outlive a change of document, so they are filled again for the current one before
    // a colour is set in them. The automatic choice is then given again to name, subtitle and
    // text, but not to caption.
    for (ColorChoice* choice : {&c.name, &c.subtitle, &c.caption, &c.text}) choice->menus->ReInitialize(hypertext());
    for (ColorChoice* choice : {&c.name, &c.subtitle, &c.text}) choice->menus->CanBeAutomatic();
    c.name.menus->Set(selected.SharedValue("NameColor"));
    c.subtitle.menus->Set(selected.SharedValue("SubtitleColor"));
    c.caption.menus->Set(selected.SharedValue("CaptionColor"));

    // Through setLabel, so that a refresh never replaces what the user is typing.
    setLabel(c.subtitleField, selected.SharedValue("Subtitle"));
    setLabel(c.captionField, selected.SharedValue("Caption"));
    setLabel(c.displayField, selected.SharedValue("DisplayExpression"));
    // The attribute says disabled while the box says enabled, so the value is turned round here
    // and again in changeEnableDisplayExpression().
    setCheckbox(c.displayExpressionEnabled, selected.SharedBoolean("DisplayExpressionDisabled") == 0);
    setLabel(c.hoverField, selected.SharedValue("HoverExpression"));

    c.subtitleOpacityButton.value = selected.SharedNumber("SubtitleOpacity");
    c.subtitleSizeButton.value = selected.SharedNumber("SubtitleSize");
    c.captionOpacityButton.value = selected.SharedNumber("CaptionOpacity");
    c.captionSizeButton.value = selected.SharedNumber("CaptionSize");

    c.text.menus->Set(selected.SharedValue("TextColor"));
    // Turns the spacing into an item index: a stored 6 selects item 3, titled "6".
    // changeParagraphSpacing() multiplies by the same 2.
    c.paragraphSpacingButton->SelectItem(selected.SharedNumber("ParagraphSpacing") / 2);
    std::string spacing = selected.SharedValue("LineSpacing");
    // Percentages are stored bare, so "120" becomes the title "120%", while "normal" starts with a
    // letter and stays. The test for empty must come first, since front() needs a character, and
    // the cast keeps isdigit() from getting a negative value.
    if (!spacing.empty() && std::isdigit(static_cast<unsigned char>(spacing.front()))) spacing += "%";
    c.lineSpacingButton->SelectItem(spacing);
    setCheckbox(c.noSpellingButton, selected.SharedBoolean("NoSpelling") != 0);
    setCheckbox(c.smartQuotesButton, selected.SharedBoolean("SmartQuotes") != 0);
}

void NameInspectorController::changeColor(Colour colour, bool fromWell) {
    struct Target {
        ColorChoice* choice;
        char const* name;
        char const* undoName;
    };
    // Pairs the colour choice with its attribute and undo name, so the three can't get out of
    // step. Text is the fallback, so a new Colour value needs its own branch here.
    Target const target = colour == Colour::kName       ? Target{&controls_.name, "NameColor", "Set Name Color"}
                          : colour == Colour::kSubtitle ? Target{&controls_.subtitle, "SubtitleColor", "Set Subtitle Color"}
                          : colour == Colour::kCaption  ? Target{&controls_.caption, "CaptionColor", "Set Caption Color"}
                                                        : Target{&controls_.text, "TextColor", "Set Text Color"};
    postAttributeAction(target.name, target.choice->Chosen(fromWell), target.undoName);
    // A name colour is posted without rereading the controls; the other three refresh the pane.
    if (colour != Colour::kName) update();
}

void NameInspectorController::changeAlignment(Alignment alignment) {
    if (alignment == Alignment::kName)
        postAttributeAction("NameAlignment", controls_.alignmentButton->SelectedTitle(), "Set Alignment");
    else
        postAttributeAction("CaptionAlignment", controls_.captionAlignmentButton->SelectedTitle(), "Set Alignment");
    update();
}

void NameInspectorController::postPointSize(PopupButton const& button, std::string const& name,
                                            std::string const& undoName) {
    // The copy has to outlive the parse, because end points into its characters.
    std::string const title = button.SelectedTitle();
    char* end = nullptr;
    long const points = std::strtol(title.c_str(), &end, 10);
    // Accepts only a title that is a whole number from 6 to 72, the ends of the PointSizes() list.
    // An empty title, trailing text or a number too large for long, which strtol() caps at the
    // maximum, posts nothing.
    if (title.empty() || *end != '\0' || points < 6 || points > 72) return;
    double const label = mapLabelSize();
    // The inverse of pointsFor(): 16 points with a label size of 12 is 133.3 and is stored as 133,
    // which shows as 16 again. Without a label size there is nothing to divide by, so 100 is
    // stored.
    postAttributeActionIntValue(name, label == 0 ? 100 : Nearest(points * 100 / label), undoName);
}

void NameInspectorController::changeSize(Size size) {
    switch (size) {
        case Size::kMap:
            postPointSize(*controls_.sizeButton, "MapTextSize", "Map Text Size");
            // The map size leaves without a refresh, as changeOutlineSize() does; the two slider
            // sizes go on to update().
            return;
        case Size::kSubtitle:
            // The slider holds a fractional value and the attribute takes an integer, so 99.6 is
            // stored as 100. The subtitle and caption opacities are rounded the same way.
            postAttributeActionIntValue("SubtitleSize", Nearest(controls_.subtitleSizeButton.value),
                                        "Set Subtitle Size");
            break;
        case Size::kCaption:
            postAttributeActionIntValue("CaptionSize", Nearest(controls_.captionSizeButton.value), "Set Caption Size");
            break;
    }
    update();
}

void NameInspectorController::changeOutlineSize() {
    postPointSize(*controls_.outlineSizeButton, "OutlineTextSize", "Outline Text Size");
}

void NameInspectorController::changeSubtitleOpacity() {
    postAttributeActionIntValue("SubtitleOpacity", Nearest(controls_.subtitleOpacityButton.value),
                                "Set Subtitle Opacity");
    update();
}

void NameInspectorController::changeCaptionOpacity() {
    postAttributeActionIntValue("CaptionOpacity", Nearest(controls_.captionOpacityButton.value),
                                "Set Caption Opacity");
    update();
}

void NameInspectorController::changeBold() {
    postAttributeActionBooleanValue("NameBold", getCheckbox(controls_.boldButton), "Bold Name");
}

void NameInspectorController::changeStrike() {
    postAttributeActionBooleanValue("NameStrike", getCheckbox(controls_.strikeButton), "Strike Through Name");
}

void NameInspectorController::changeEnableDisplayExpression() {
    // Stores the opposite of the box: ticked posts false to the disabled attribute.
    postAttributeActionBooleanValue("DisplayExpressionDisabled", !getCheckbox(controls_.displayExpressionEnabled),
                                    "Enable Display Expression");
    update();
}

void NameInspectorController::changeDisplayExpression() {
    // Nothing is posted while the pane is closing, so the field's text at that moment doesn't
    // become an edit; changeHover() keeps the same rule.
    if (isClosing()) return;
    postAttributeAction("DisplayExpression", controls_.displayField.text, "Set Display Expression");
    update();
}

void NameInspectorController::changeSubtitle() {
    postAttributeAction("Subtitle", controls_.subtitleField.text, "Set Subtitle");
    update();
}

void NameInspectorController::changeCaption() {
    postAttributeAction("Caption", controls_.captionField.text, "Set Caption");
    update();
}

void NameInspectorController::changeHover() {
    if (isClosing()) return;
    postAttributeAction("HoverExpression", controls_.hoverField.text, "Set Hover Expression");
    update();
}

void NameInspectorController::changeLineSpacing() {
    std::string title = controls_.lineSpacingButton->SelectedTitle();
    // Both "normal" and an empty title end up as "normal" in the post below.
    if (title == "normal") title.clear();
    // Cuts the title at the percent sign, so "150%" is stored as "150", the form update() expects.
    // A title without the sign is kept whole, since substr() takes npos as up to the end.
    title = title.substr(0, title.find('%'));
    postAttributeAction("LineSpacing", title.empty() ? "normal" : title, "Set Line Spacing");
}

void NameInspectorController::changeParagraphSpacing() {
    // The value comes from the item's position, not its title: item 4 posts "8". The list built in
    // the constructor must therefore keep its even steps from 0.
    postAttributeAction("ParagraphSpacing", std::to_string(controls_.paragraphSpacingButton->SelectedIndex() * 2),
                        "Set Paragraph Spacing");
    update();
}

void NameInspectorController::changeNoSpelling() {
    postAttributeActionBooleanValue("NoSpelling", getCheckbox(controls_.noSpellingButton), "Set Spelling");
    update();
}

void NameInspectorController::smartQuotes() {
    postAttributeActionBooleanValue("SmartQuotes", getCheckbox(controls_.smartQuotesButton), "Set Smart Quotes");
    update();
}

}  // namespace weft

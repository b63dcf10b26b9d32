/*
 * Shows the selected notes' interior, border, shadow, background and plot attributes, and turns
 * each control change into an attribute write. update() creates the colour menus on first use,
 * loads the controls and ends with updatePlot(). Most change methods post an undoable action and
 * then call update(), so that controls depending on the new value follow. The plot tab composes an
 * expression from its kind pop-up and text fields and stores it in Pattern, the same attribute the
 * interior's pattern pop-up sets.
 */
#include "inspectors/AppearanceController.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "actions/undo/UndoableAttributeBundle.h"
#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "views/controls/BadgeMenu.h"
#include "views/controls/FillMenu.h"
#include "views/controls/PatternMenu.h"
#include "views/map/drawing/KlxPlot.h"
#include "views/map/drawing/SShape.h"
#include "views/map/drawing/SamplePlot.h"

namespace weft {

namespace {

// Each caller gets a pop-up of its own with the same items, so an index from any of the three can
// be turned back into a pattern by PatternMenu::pattern().
std::shared_ptr<PopupButton> Patterns() {
    auto popup = std::make_shared<PopupButton>();
    PatternMenu::Build(*popup);
    return popup;
}

// The texture or badge pop-up selects the notes' shared value.
void SelectShared(PopupButton& popup, NodeVector const& notes, char const* name) {
    popup.SelectItem(notes.SharedValue(name));
}

}  // namespace

AppearanceController::AppearanceController() {
    Controls& c = controls_;
    c.patternButton = Patterns();
    c.bpatternButton = Patterns();
    c.plotTypeButton = Patterns();
    // The texture and badge pop-ups start empty; update() lists their items.
    c.textureButton = std::make_shared<PopupButton>();
    c.btextureButton = std::make_shared<PopupButton>();
    c.badgeButton = std::make_shared<PopupButton>();
    // Shape titles are stored as they stand by changeShape(), so they must remain the names the
    // model uses.
    c.shapeButton = PopupWithTitles({"normal", "rectangle", "oval", "lozenge", "diamond", "hex", "cloud", "bubble", "tag",
                             "left tag", "right tag", "down tag"});
    // All but "inherited" are stored as BorderBevel values; changeBorderStyle() treats "inherited"
    // as a request to remove the attribute.
    c.borderStyleButton = PopupWithTitles({"inherited", "none", "automatic", "plain", "raised", "inset", "blur"});
    // Items 0, 1 and 2 stand for the widths 1, 2 and 4.
    c.borderWidthButton = PopupWithTitles({"thin", "medium", "thick"});
}

void AppearanceController::initialize() {
    Controls& c = controls_;
    // All eight menus are created together, so the first one stands for the whole set and later
    // calls return at once.
    if (c.m.menus) return;
    for (ColorChoice* choice : {&c.m, &c.mm, &c.borderm, &c.shadowm, &c.bm, &c.bmm, &c.plotm, &c.plotbm})
        choice->Menus(hypertext());
}

void AppearanceController::update() {
    // Must come first: the menus dereferenced below exist only after initialize().
    initialize();
    if (!hasHypertext()) return;
    Controls& c = controls_;
    NodeVector const selected = selectedCells();

    // The box stands for a range: an opacity of 50 or less is translucent, 51 or more is not.
    // changeOpacity() uses the same limit.
    setCheckbox(c.translucentButton, selected.SharedNumber("Opacity") < 51);
    // The menus outlive a single refresh, so each is given the current hypertext before its colour
    // is set.
    for (ColorChoice* choice : {&c.m, &c.mm, &c.borderm, &c.shadowm, &c.bm, &c.bmm, &c.plotm, &c.plotbm})
        choice->menus->ReInitialize(hypertext());
    c.m.menus->CanBeTransparent();
    c.m.menus->Set(selected.SharedValue("Color"));
    c.mm.menus->Set(selected.SharedValue("Color2"));
    c.bm.menus->Set(selected.SharedValue("MapBackgroundColor"));
    c.bmm.menus->Set(selected.SharedValue("MapBackgroundColor2"));
    c.plotm.menus->Set(selected.SharedValue("PlotColor"));
    c.plotbm.menus->Set(selected.SharedValue("PlotBackgroundColor"));

    c.plotBackgroundOpacity.value = selected.SharedDouble("PlotBackgroundOpacity");
    c.btextureOpacitySlider.value = selected.SharedDouble("MapBackgroundFillOpacity");
    c.patternButton->SelectItem(PatternMenu::patternMenuFor(selected.SharedValue("Pattern")));
    c.bpatternButton->SelectItem(PatternMenu::patternMenuFor(selected.SharedValue("MapBackgroundPattern")));

    SMenu textures(c.textureButton);
    FillMenu(&textures).Build();
    SelectShared(*c.textureButton, selected, "Fill");
    SMenu backgroundTextures(c.btextureButton);
    FillMenu(&backgroundTextures).Build();
    SelectShared(*c.btextureButton, selected, "MapBackgroundFill");
    // The badges are listed once: reading every thumbnail on each refresh would cost.
    SMenu badges(c.badgeButton);
    // A count above 4 is taken to mean that the badges are already listed. The texture menus above
    // have no such test and are built on each refresh.
    if (c.badgeButton->GetMenu().Count() <= 4) BadgeMenu(&badges).Build();
    SelectShared(*c.badgeButton, selected, "Badge");

    std::string const shape = selected.SharedValue("Shape");
    c.shapeButton->SelectItem(shape.empty() ? "normal" : shape);

    c.borderm.menus->CanBeTransparent();
    c.borderm.menus->CanBeAutomatic();
    c.borderm.menus->Set(selected.SharedValue("BorderColor"));

    // An empty value shows as "none", and "normal" shows under the title "automatic". The
    // converted name is used again below to decide whether dashes apply, so a stored "normal"
    // enables them too.
    std::string style = selected.SharedValue("BorderBevel");
    if (style.empty())
        style = "none";
    else if (style == "normal")
        style = "automatic";
    c.borderStyleButton->SelectItem(style);

    int const border = selected.SharedNumber("Border");
    // The reverse of changeBorderWidth(). Widths without an item, such as 0 or 3, show as "thin".
    c.borderWidthButton->SelectItem(border == 2 ? 1 : border == 4 ? 2 : 0);

    setCheckbox(c.borderDashedButton, selected.SharedNumber("BorderDash") != 0);
    c.borderDashedButton.enabled = style == "plain" || style == "automatic";

    // Distance, blur and colour are usable only while the shadow is on, but their values are
    // loaded either way.
    bool const shadow = selected.SharedBoolean("Shadow") != 0;
    setCheckbox(c.shadowButton, shadow);
    c.shadowDistanceButton.enabled = shadow;
    c.shadowBlurButton.enabled = shadow;
    c.shadowm.menus->Enable(shadow);
    c.shadowm.menus->Set(selected.SharedValue("ShadowColor"));
    c.shadowDistanceButton.value = selected.SharedNumber("ShadowDistance");
    c.shadowBlurButton.value = selected.SharedNumber("ShadowBlur");

    updatePlot();
}

// Looks up the choice, attribute, undo name and refresh flag for the colour that acted, then posts
// one action. Only the main colour and the map background colour skip the refresh.
void AppearanceController::changeColor(Colour colour, bool fromWell) {
    struct Target {
        ColorChoice* choice;
        char const* name;
        char const* undoName;
        bool refresh;
    };
    Controls& c = controls_;
    // Starts with null pointers that are dereferenced after the switch, so a new Colour value
    // needs a case of its own.
    Target target{};
    switch (colour) {
        case Colour::kColor: target = {&c.m, "Color", "Set Color", false}; break;
        case Colour::kColor2: target = {&c.mm, "Color2", "Set Accent Color", true}; break;
        case Colour::kBorder: target = {&c.borderm, "BorderColor", "Set Border Color", true}; break;
        case Colour::kShadow: target = {&c.shadowm, "ShadowColor", "Set Shadow Color", true}; break;
        case Colour::kBackground: target = {&c.bm, "MapBackgroundColor", "Set Background Color", false}; break;
        case Colour::kBackground2:
            target = {&c.bmm, "MapBackgroundColor2", "Set Map Background Accent Color", true};
            break;
        case Colour::kPlot: target = {&c.plotm, "PlotColor", "Set Plot Color", true}; break;
        case Colour::kPlotBackground:
            target = {&c.plotbm, "PlotBackgroundColor", "Set Plot Background Color", true};
            break;
    }
    postAttributeAction(target.name, target.choice->Chosen(fromWell), target.undoName);
    if (target.refresh) update();
}

void AppearanceController::changeOpacity() {
    // Toggles from the stored opacity, not from the checkbox: 50 or 30 becomes 100, while 51 or
    // 100 becomes 50.
    postAttributeActionIntValue("Opacity", selectedCells().SharedNumber("Opacity") < 51 ? 100 : 50, "Set Opacity");
    update();
}

void AppearanceController::changePattern() {
    // An item with no pattern of its own stores nothing; the update() below then puts the pop-up
    // back to the notes' value.
    if (auto value = PatternMenu::pattern(controls_.patternButton->SelectedIndex()))
        postAttributeAction("Pattern", *value, "Set Pattern");
    update();
}

void AppearanceController::changeBPattern() {
    if (auto value = PatternMenu::pattern(controls_.bpatternButton->SelectedIndex()))
        postAttributeAction("MapBackgroundPattern", *value, "Set Map Background Pattern");
    update();
}

// The menu title is the stored value, and the same holds for the background texture and the badge.
void AppearanceController::changeFill() {
    postAttributeAction("Fill", controls_.textureButton->SelectedTitle(), "Set Texture");
    update();
}

void AppearanceController::changeBFill() {
    postAttributeAction("MapBackgroundFill", controls_.btextureButton->SelectedTitle(), "Set Background Texture");
    update();
}

void AppearanceController::changeBFillOpacity() {
    postAttributeActionFloatValue("MapBackgroundFillOpacity", controls_.btextureOpacitySlider.value,
                                  "Set Map Background Fill Opacity");
    update();
}

void AppearanceController::changeBadge() {
    postAttributeAction("Badge", controls_.badgeButton->SelectedTitle(), "Set Badge");
}

void AppearanceController::changeShape() {
    std::string const shape = controls_.shapeButton->SelectedTitle();
    NodeVector const selected = selectedCells();
    // Covers both attributes in one undo step, and comes before the writes so that the old values
    // can still be recorded.
    UndoableAttributeBundle::UndoFor(selected, undoManager(), {"Shape", "NameAlignment"}, "Set Shape");
    {
        // Groups the writes to Shape and NameAlignment into one batch. The inner block ends the
        // batch before update() reads the notes again.
        StChanges const batch(hypertext());
        // "normal" is stored as it stands, not as a removal.
        selected.Set("Shape", shape);
        // A throwaway shape is made just to ask for its name alignment, so the rectangle's size
        // has no lasting effect. If Create() knows no such shape, NameAlignment stays as it was.
        if (std::unique_ptr<SShape> known = SShape::Create(shape, SRect(0, 0, 10, 10)))
            selected.Set("NameAlignment", known->NameAlignment());
    }
    update();
}

void AppearanceController::changeBorderStyle() {
    std::string const style = controls_.borderStyleButton->SelectedTitle();
    // "inherited" is not a value to store: removing the attribute lets the inherited style show
    // through again.
    if (style == "inherited")
        selectedCells().Remove("BorderBevel");
    else
        postAttributeAction("BorderBevel", style, "Set Border Style");
    update();
}

void AppearanceController::changeBorderWidth() {
    int const index = controls_.borderWidthButton->SelectedIndex();
    // Items 0, 1 and 2 become widths 1, 2 and 4; only the last breaks the index plus one pattern.
    postAttributeActionIntValue("Border", index == 2 ? 4 : index + 1, "Set Border Width");
    update();
}

void AppearanceController::changeBorderDash() {
    // Any nonzero BorderDash ticks the box in update(), so a dash other than 5 also shows as on,
    // and becomes 5 if the box is turned off and on again.
    postAttributeActionIntValue("BorderDash", getCheckbox(controls_.borderDashedButton) ? 5 : 0, "Set Border Dash");
}

void AppearanceController::changeShadowDistance() {
    // The slider gives a fraction but the attribute is whole; lround rounds halves away from zero,
    // so 2.5 is stored as 3.
    postAttributeActionIntValue("ShadowDistance", std::lround(controls_.shadowDistanceButton.value),
                                "Set Shadow Distance");
    update();
}

void AppearanceController::changeShadowBlur() {
    postAttributeActionIntValue("ShadowBlur", std::lround(controls_.shadowBlurButton.value), "Set Shadow Blur");
    update();
}

void AppearanceController::changeShadow() {
    postAttributeActionBooleanValue("Shadow", getCheckbox(controls_.shadowButton), "Set Shadow");
}

void AppearanceController::changePlotBackgroundOpacity() {
    postAttributeActionFloatValue("PlotBackgroundOpacity", controls_.plotBackgroundOpacity.value,
                                  "Set Plot Background  Opacity");
    update();
}

// The plot tab.

void AppearanceController::updatePlot() {
    // Reads Pattern again and decides whether it is a plot or an ordinary pattern. Plots and bars
    // are selected by name, because their full text includes arguments; the rest go through the
    // pattern menu and hide the plot fields.
    Controls& c = controls_;
    std::string const pattern = selectedCells().SharedValue("Pattern");
    c.plotText.text = pattern;
    KlxPlot const plot(pattern);
    if (c.plotSample != nullptr) c.plotSample->show(pattern, selectedCell());
    if (plot.IsPlot() || plot.IsBar()) {
        c.plotTypeButton->SelectItem(plot.Name());
        usePlotControls(plot);
    } else {
        c.plotTypeButton->SelectItem(PatternMenu::patternMenuFor(pattern));
        noPlotControls();
    }
}

void AppearanceController::noPlotControls() {
    Controls& c = controls_;
    for (TextControl* field : {&c.plotXExpression, &c.plotXLabel, &c.plotExpressionLabel, &c.plotMin,
                               &c.plotMinLabel, &c.plotMax, &c.plotMaxLabel, &c.plotTarget, &c.plotTargetLabel})
        field->hidden = true;
}

void AppearanceController::usePlotControls(KlxPlot const& plot) {
    Controls& c = controls_;
    // An XY plot takes its X expression as the first argument, which moves the others along by
    // one: (a,b,0,10) fills X, expression, minimum and maximum, whereas a bar's (a,0,10,7) fills
    // expression, minimum, maximum and target.
    bool const xy = plot.IsXYPlot();
    c.plotExpression.enabled = true;
    c.plotExpression.hidden = false;
    c.plotExpressionLabel.hidden = false;
    c.plotXExpression.hidden = !xy;
    c.plotXLabel.hidden = !xy;
    // Fields beyond the arguments keep their text.
    ActionArgList const& args = plot.Arguments();
    std::array<TextControl*, 4> const fields =
        xy ? std::array<TextControl*, 4>{&c.plotXExpression, &c.plotExpression, &c.plotMin, &c.plotMax}
           : std::array<TextControl*, 4>{&c.plotExpression, &c.plotMin, &c.plotMax, &c.plotTarget};
    // Stops at the shorter list: a bar with two arguments fills expression and minimum only. As a
    // kind fresh from chosenPlot() brings no arguments, switching kinds keeps what was typed.
    for (std::size_t i = 0; i < fields.size() && i < args.size(); ++i) fields[i]->text = args.at(static_cast<long>(i));
    for (TextControl* field : {&c.plotMin, &c.plotMinLabel, &c.plotMax, &c.plotMaxLabel, &c.plotTarget,
                               &c.plotTargetLabel})
        field->hidden = false;
}

KlxPlot AppearanceController::chosenPlot() const {
    return KlxPlot(PatternMenu::pattern(controls_.plotTypeButton->SelectedIndex()).value_or(""));
}

// For plots and bars the fields are prepared first, since the composing step reads its arguments
// from them. An ordinary pattern is posted as an undoable action, and update() then hides the plot
// fields.
void AppearanceController::changePlot() {
    KlxPlot const plot = chosenPlot();
    if (plot.IsPlot()) {
        usePlotControls(plot);
        updateWithPlot(selectedCells(), plot);
    } else if (plot.IsBar()) {
        usePlotControls(plot);
        updateWithBar(selectedCells(), plot);
    } else {
        postAttributeAction("Pattern", plot.Input(), "Set Pattern");
        update();
    }
}

// Takes the kind from the pop-up, not from the stored expression, and does nothing when that kind
// takes no arguments.
void AppearanceController::updatePlotArguments() {
    KlxPlot const plot = chosenPlot();
    if (plot.IsBar())
        updateWithBar(selectedCells(), plot);
    else if (plot.IsPlot())
        updateWithPlot(selectedCells(), plot);
}

// Arguments are told apart by position alone, so gaps must be filled before a later one can be
// written. For the expression a, a maximum of 50 alone gives (a,0,50), and a target of 70 alone
// gives (a,0,100,70).
void AppearanceController::updateWithBar(NodeVector const& notes, KlxPlot const& plot) {
    Controls const& c = controls_;
    std::string text = plot.Name() + "(" + c.plotExpression.text;
    std::string minimum = c.plotMin.text;
    std::string maximum = c.plotMax.text;
    std::string const& target = c.plotTarget.text;
    if (!maximum.empty() && minimum.empty()) minimum = "0";
    if (!target.empty()) {
        if (minimum.empty()) minimum = "0";
        if (maximum.empty()) maximum = "100";
    }
    // Minimum and maximum are written as a pair or not at all. Only a minimum on its own can still
    // lack its partner here, and it is left out: a with minimum 5 gives (a).
    if (!minimum.empty() && !maximum.empty()) {
        text += "," + minimum + "," + maximum;
        if (!target.empty()) text += "," + target;
    }
    storePlot(notes, text + ")");
}

// Looser than the bar form: a minimum may stand alone, so a with minimum 5 gives (a,5), and a
// maximum of 50 alone gives (a,0,50).
void AppearanceController::updateWithPlot(NodeVector const& notes, KlxPlot const& plot) {
    Controls const& c = controls_;
    std::string text = plot.Name() + "(";
    if (plot.IsXYPlot()) text += c.plotXExpression.text + ",";
    text += c.plotExpression.text;
    std::string minimum = c.plotMin.text;
    std::string const& maximum = c.plotMax.text;
    std::string const& target = c.plotTarget.text;
    if (minimum.empty() && !maximum.empty()) minimum = "0";
    if (!minimum.empty()) text += "," + minimum;
    if (!maximum.empty()) text += "," + maximum;
    // The target needs both bounds before it to keep its position. Unlike for a bar, no maximum is
    // made up, so a target without one is left out.
    if (!minimum.empty() && !maximum.empty() && !target.empty()) text += "," + target;
    storePlot(notes, text + ")");
}

// The plot branches do not call update() afterwards, so the shown text is set here as well.
void AppearanceController::storePlot(NodeVector const& notes, std::string const& text) {
    notes.Set("Pattern", text);
    controls_.plotText.text = text;
}

}  // namespace weft

/*
 * Carries settings between the panes' controls and the preferences. An update() fills a pane's
 * controls from the stored values, and the setters write single values back under their keys, many
 * of them then calling changed(). Colours pass through ColorControls both ways: update() sets its
 * menus, and the change methods store what Chosen returns. Two settings live elsewhere: text
 * replacements in the global preferences, and the date format as the default of a document
 * attribute.
 */
#include "app/settings/KlxSettingsPanes.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "formats/settings/Prefs.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeInfo.h"
#include "textpane/TextReplacements.h"

namespace weft {

namespace {

// The attribute whose default holds the date format; update() reads it and setDateFormat writes
// it, so both must use this one name.
constexpr char const* kDateFormat = "KeyAttributeDateFormat";

struct Pattern {
    char const* name;
    char const* title;
};
// Each entry pairs the stored name with its menu title. The order counts: setBackgroundPattern
// uses one index both for this table and for the popup, so the popup's items must stand in the
// same order.
constexpr std::array<Pattern, 8> kPatterns = {{{"normal", "normal"},
                                               {"-", "-"},
                                               {"", "plain"},
                                               {"lines", "lines"},
                                               {"gradient", "gradient"},
                                               {"radial", "radial gradient"},
                                               {"diagonal", "diagonal gradient"},
                                               {"cylinder", "cylinder gradient"}}};

// "Helvetica" and 14 give "Helvetica 14pt".
std::string FontTitle(std::string const& family, int points) {
    return family + " " + std::to_string(points) + "pt";
}

}  // namespace

ColorMenus& ColorControls::Menus(Hypertext* hypertext) {
    // The menus are handed the address of this object's own well, so a ColorControls must stay in
    // place once they exist. The document passed at the first call is the one they keep; later
    // calls return the same menus whatever they pass.
    if (!menus) menus.emplace(hypertext, colours, modifiers, &well);
    return *menus;
}

std::string ColorControls::Chosen(ColorSender sender) {
    // The two popups are answered alike, from the menus. Before Menus() has been called there are
    // none and the answer is empty text, while the well needs no menus.
    if (sender != ColorSender::kWell) return menus ? menus->Get() : std::string();
    // Moves both popups first, so that they agree with the well whose colour is returned.
    colours->SelectItem("custom");
    modifiers->SelectItem(3);
    return well.colour.AsString();
}

std::string KlxSettingsGeneralViewController::creator() const {
    return preferences()->GetString("Creator");
}
// Like the other setters of this pane, stores the value without calling changed().
void KlxSettingsGeneralViewController::setCreator(std::string const& text) {
    preferences()->SetString("Creator", text);
}
bool KlxSettingsGeneralViewController::checkSpelling() const {
    return preferences()->GetBoolean("DynamicSpelling");
}
void KlxSettingsGeneralViewController::setCheckSpelling(bool flag) {
    preferences()->SetBoolean("DynamicSpelling", flag);
}
int KlxSettingsGeneralViewController::enterKeyAction() const {
    return preferences()->GetInteger("EnterKeyAction");
}
void KlxSettingsGeneralViewController::setEnterKeyAction(int action) {
    preferences()->SetInteger("EnterKeyAction", action);
}

void KlxSettingsTextController::update() {
    Prefs& prefs = *preferences();
    fontButton.title = FontTitle(prefs.GetString("TextFont"), prefs.GetTextSize());

    // All three go off first, so a stored value other than -1, 0 or 1 leaves none of them on.
    leftButton.on = centerButton.on = rightButton.on = false;
    switch (prefs.GetInteger("TextJust")) {
        case -1:
            rightButton.on = true;
            break;
        case 1:
            centerButton.on = true;
            break;
        case 0:
            leftButton.on = true;
            break;
        default:
            break;
    }

    std::array<std::pair<ColorControls*, std::string>, 3> const colours = {
        {{&text, prefs.TextColorName()},
         {&background, prefs.GetString("TextBackgroundColorString")},
         {&link, prefs.GetString("TextLinkColorString")}}};
    for (auto const& [controls, colourText] : colours) {
        // This call makes the menus the first time, so update() must have run before a popup's
        // choice can be read through Chosen.
        ColorMenus& menus = controls->Menus(hypertext());
        menus.CannotBeNormal();
        menus.Set(colourText);
    }

    STime const now = STime::Now();
    // Fills the menu up to three items and adds none on later updates. The numbers are just
    // placeholders, replaced by the titles below.
    while (dateFormatButton->GetMenu().Count() < 3)
        dateFormatButton->AddItem(std::to_string(dateFormatButton->GetMenu().Count()));
    // Today's date in each of the three formats, in the order of the item numbers that
    // setDateFormat takes.
    std::array<std::string, 3> const titles = {now.AsString(), now.AsExportString("l"),
                                               now.AsExportString("L")};
    for (int i = 0; i < 3; ++i) dateFormatButton->GetMenu().Item(i)->title = titles[i];

    std::string const format =
        hypertext() != nullptr ? AttributeInfo(hypertext()).GetDefaultValueOf(kDateFormat) : "";
    // The reverse of setDateFormat: empty is item 0, "l" is 1 and "L" is 2. Any other format gives
    // -1, which disables the button and leaves its selection alone, so a format set elsewhere is
    // not shown as one of these three.
    int const item = format.empty() ? 0 : format == "l" ? 1 : format == "L" ? 2 : -1;
    dateFormatEnabled = item >= 0;
    if (dateFormatEnabled) dateFormatButton->SelectItem(item);
}

void KlxSettingsTextController::changeFont(std::string const& family, double points) {
    preferences()->SetString("TextFont", family);
    // The cast drops the fraction, so 12.7 is stored as 12; update() then builds the button's
    // title from the stored values.
    preferences()->SetTextSize(static_cast<int>(points));
    update();
}

void KlxSettingsTextController::setAlignment(Alignment sender) {
    leftButton.on = sender == Alignment::kLeft;
    centerButton.on = sender == Alignment::kCenter;
    rightButton.on = sender == Alignment::kRight;
    // Left is 0, centre 1 and right -1, the codes that update() reads back.
    preferences()->SetInteger("TextJust", sender == Alignment::kLeft     ? 0
                                          : sender == Alignment::kCenter ? 1
                                                                         : -1);
    changed();
}

int KlxSettingsTextController::paragraphSpacing() const {
    return preferences()->GetInteger("ParagraphSpacing");
}
void KlxSettingsTextController::setParagraphSpacing(int spacing) {
    preferences()->SetInteger("ParagraphSpacing", spacing);
    changed();
}

void KlxSettingsTextController::changeTextColor(ColorSender sender) {
    // When the well is the sender, Chosen also moves the two popups before the colour is stored.
    preferences()->SetTextColor(text.Chosen(sender));
    changed();
}
void KlxSettingsTextController::changeBackgroundColor(ColorSender sender) {
    preferences()->SetTextBackgroundColor(background.Chosen(sender));
    changed();
}
void KlxSettingsTextController::changeLinkColor(ColorSender sender) {
    preferences()->SetTextLinkColor(link.Chosen(sender));
    changed();
}

bool KlxSettingsTextController::smartQuotes() const {
    return preferences()->GetBoolean("SmartQuotes");
}
void KlxSettingsTextController::setSmartQuotes(bool flag) {
    preferences()->SetBoolean("SmartQuotes", flag);
    changed();
}

std::string KlxSettingsTextController::textReplacements() {
    return Prefs::Get().GetString(TextReplacements::kPreference);
}
void KlxSettingsTextController::setTextReplacements(std::string const& table) {
    Prefs& global = Prefs::Get();
    // An unchanged table returns here, which saves marking the preferences and writing their file
    // again.
    if (global.GetString(TextReplacements::kPreference) == table) return;
    global.SetString(TextReplacements::kPreference, table);
    global.HasChanged(true);
    global.ToPreferencesFile();
}

std::string KlxSettingsTextController::textColor() const {
    return preferences()->TextColorName();
}
std::string KlxSettingsTextController::backgroundColor() const {
    return preferences()->GetString("TextBackgroundColorString");
}
bool KlxSettingsTextController::wikiLinks() const {
    return preferences()->GetBoolean("ShowWikiLinks");
}
void KlxSettingsTextController::setWikiLinks(bool flag) {
    preferences()->SetBoolean("ShowWikiLinks", flag);
}
bool KlxSettingsTextController::textLinkFrames() const {
    return preferences()->GetBoolean("TextLinkFrames");
}
void KlxSettingsTextController::setTextLinkFrames(bool flag) {
    preferences()->SetBoolean("TextLinkFrames", flag);
}
bool KlxSettingsTextController::coloredTextLinks() const {
    return preferences()->GetBoolean("AlwaysShowTextLinks");
}
void KlxSettingsTextController::setColoredTextLinks(bool flag) {
    preferences()->SetBoolean("AlwaysShowTextLinks", flag);
}

void KlxSettingsTextController::setDateFormat(int item) {
    // Without a document there is no attribute to hold the default, so nothing is stored, but
    // changed() still runs.
    if (hypertext() != nullptr)
        AttributeInfo(hypertext()).SetDefault(kDateFormat, item == 1 ? "l" : item == 2 ? "L" : "");
    changed();
}

void KlxSettingsMapController::update() {
    Prefs& prefs = *preferences();
    fontButton.title = FontTitle(prefs.GetString("MapFont"), prefs.GetMapLabelSize());
    // Selects by title, since backgroundPattern() has already turned the stored name into one;
    // setBackgroundPattern selects by index instead.
    patternButton->SelectItem(backgroundPattern());
    std::array<std::pair<ColorControls*, std::string>, 2> const colours = {
        {{&color, prefs.GetString("MapBackgroundColorString")},
         {&color2, prefs.GetString("MapBackgroundColorString2")}}};
    for (auto const& [controls, colourText] : colours) {
        ColorMenus& menus = controls->Menus(hypertext());
        menus.CannotBeNormal();
        // The map's colours rule out transparent as well, which the text pane's colours do not.
        menus.CannotBeTransparent();
        menus.Set(colourText);
    }
    // The stored number is the popup's item index, as changeLinkLabelSize writes it.
    linkLabelPopup->SelectItem(prefs.GetInteger("MapLabelSize"));
    // Goes through the setter, so an update also writes the scale back. A stored 0.3 passes as 3,
    // is stored as 0.3 again and shows as "0.30".
    setInteriorScale(prefs.GetInteriorScale() * 10);
}

void KlxSettingsMapController::changeFont(std::string const& family, double points) {
    preferences()->SetString("MapFont", family);
    preferences()->SetMapLabelSize(static_cast<int>(points));
    changed();
}

void KlxSettingsMapController::changeLinkLabelSize() {
    int const index = linkLabelPopup->SelectedIndex();
    // A negative index means that no item is selected; the stored size is then kept.
    if (index >= 0) preferences()->SetInteger("MapLabelSize", index);
}

void KlxSettingsMapController::changeColor(ColorSender sender) {
    preferences()->SetMapBackgroundColor(color.Chosen(sender));
    changed();
}
void KlxSettingsMapController::changeColor2(ColorSender sender) {
    preferences()->SetMapBackgroundColor2(color2.Chosen(sender));
    changed();
}

std::string KlxSettingsMapController::PatternTitle(std::string const& name) {
    for (Pattern const& pattern : kPatterns)
        if (name == pattern.name) return pattern.title;
    return name;
}

std::string KlxSettingsMapController::backgroundPattern() const {
    return PatternTitle(preferences()->GetString("MapBackgroundPattern"));
}

void KlxSettingsMapController::setBackgroundPattern(int index) {
    if (index < 0 || index >= static_cast<int>(kPatterns.size())) return;
    // Stores the name, not the title: index 5 stores "radial" while the menu shows "radial
    // gradient". An index outside the table has already returned without a change.
    preferences()->SetString("MapBackgroundPattern", kPatterns[index].name);
    patternButton->SelectItem(index);
    changed();
}

int KlxSettingsMapController::expandMode() const {
    // Stored values are one higher than the numbers used here: choice 0 is stored as 1, and a
    // stored 0 reads as -1. The getter and the setter must keep the same shift.
    return preferences()->GetInteger("ExpandMode") - 1;
}
void KlxSettingsMapController::setExpandMode(int mode) {
    preferences()->SetInteger("ExpandMode", mode + 1);
}
int KlxSettingsMapController::afterLinkingSelect() const {
    // Shifted by one in the same way as the expand mode.
    return preferences()->GetInteger("AfterLinkingSelect") - 1;
}
void KlxSettingsMapController::setAfterLinkingSelect(int choice) {
    preferences()->SetInteger("AfterLinkingSelect", choice + 1);
}

double KlxSettingsMapController::interiorScale() const {
    // A stored 0.5 reads as 5, the unit that setInteriorScale takes.
    return preferences()->GetInteriorScale() * 10.0;
}

// The cast cuts towards zero, so 3.7 counts as 3 and is stored as 0.3. The small addend keeps a
// product such as 2.9999999 at 3; without it, rounding could take a tenth off the scale during a
// mere update.
void KlxSettingsMapController::setInteriorScale(double tenths) {
    // The stored value goes back through here on every update: whole tenths only.
    double const scale = static_cast<int>(tenths + 1e-6) * 0.1;
    preferences()->SetInteriorScale(scale);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", scale);
    interiorScaleValue.text = shown;
}

bool KlxSettingsMapController::opaqueAdornments() const {
    return preferences()->GetBoolean("OpaqueAdornments");
}
void KlxSettingsMapController::setOpaqueAdornments(bool flag) {
    preferences()->SetBoolean("OpaqueAdornments", flag);
    changed();
}

PColor KlxSettingsMapController::backgroundColor() const {
    return preferences()->MapBackgroundColor();
}
PColor KlxSettingsMapController::backgroundColor2() const {
    return preferences()->MapBackgroundColor2();
}

void KlxSettingsOutlineController::update() {
    // Neither CannotBeNormal nor CannotBeTransparent is called here, unlike for the map's colours.
    protoColor.Menus(hypertext()).Set(preferences()->GetString("PrototypeHighlightColorString"));
}

void KlxSettingsOutlineController::changePrototypeHighlightColor(ColorSender sender) {
    preferences()->SetPrototypeHighlightColor(protoColor.Chosen(sender));
    changed();
}

bool KlxSettingsOutlineController::darkOutlineColors() const {
    return preferences()->GetBoolean("DarkenOutlineColors");
}
void KlxSettingsOutlineController::setDarkOutlineColors(bool flag) {
    preferences()->SetBoolean("DarkenOutlineColors", flag);
    changed();
}

double KlxSettingsOutlineController::outlineLeading() const {
    return preferences()->GetInteger("OutlineLeading");
}
void KlxSettingsOutlineController::setOutlineLeading(double leading) {
    // Kept as a whole number: a leading of 2.8 is stored as 2 and reads back as 2.
    preferences()->SetInteger("OutlineLeading", static_cast<int>(leading));
    changed();
}
bool KlxSettingsOutlineController::blackOutlineText() const {
    return preferences()->GetBoolean("BlackOutlineText");
}
void KlxSettingsOutlineController::setBlackOutlineText(bool flag) {
    preferences()->SetBoolean("BlackOutlineText", flag);
    changed();
}
bool KlxSettingsOutlineController::shouldUnderlineAliases() const {
    return preferences()->ShouldUnderlineAliases();
}
void KlxSettingsOutlineController::setShouldUnderlineAliases(bool flag) {
    preferences()->SetBoolean("UnderlineAliases", flag);
    changed();
}
std::string KlxSettingsOutlineController::prototypeColor() const {
    return preferences()->GetString("PrototypeHighlightColorString");
}
void KlxSettingsOutlineController::setPrototypeColor(std::string const& text) {
    preferences()->SetPrototypeHighlightColor(text);
}

bool KlxSettingsAccountsController::useSimplenote() const {
    return preferences()->GetBoolean("CheckSimplenote");
}
void KlxSettingsAccountsController::setUseSimplenote(bool flag) {
    preferences()->SetBoolean("CheckSimplenote", flag);
}
std::string KlxSettingsAccountsController::simplenoteEmail() const {
    return preferences()->GetString("SimplenoteEmail");
}
void KlxSettingsAccountsController::setSimplenoteEmail(std::optional<std::string> const& text) {
    // The flag is cleared even when no text comes, since the edit has ended either way; willClose
    // then does not commit the field again.
    emailField.editing = false;
    if (text) preferences()->SetString("SimplenoteEmail", *text);
}
std::string KlxSettingsAccountsController::simplenotePassword() const {
    // Goes through Password and SetPassword, not the plain string calls that the e-mail uses.
    return preferences()->Password("SimplenotePassword");
}
void KlxSettingsAccountsController::setSimplenotePassword(std::optional<std::string> const& text) {
    passwordField.editing = false;
    if (text) preferences()->SetPassword("SimplenotePassword", *text);
}

void KlxSettingsAccountsController::willClose() {
    // Commits a field just when it is still being edited, so untouched fields do not overwrite
    // stored values. The setters clear the flags, which makes a second call do nothing.
    if (emailField.editing) setSimplenoteEmail(emailField.text);
    if (passwordField.editing) setSimplenotePassword(passwordField.text);
}

}  // namespace weft

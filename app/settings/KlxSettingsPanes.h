#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/settings/KlxSettingsViewController.h"
#include "foundation/menus/PopupButton.h"
#include "views/controls/ColorMenus.h"

namespace weft {

// The state of a pane's controls, which the window's widgets show and change.
struct SettingsButton {
    std::string title;
    bool on = false;
};
struct SettingsField {
    std::string text;
    bool editing = false;  // typed into and not yet committed
};
using SettingsPopup = std::shared_ptr<PopupButton>;

// Which control of a colour sent its action.
enum class ColorSender { kColorPopup, kModifierPopup, kWell };

// The three controls of one colour setting and their menus.
struct ColorControls {
    SettingsPopup colours = std::make_shared<PopupButton>();
    SettingsPopup modifiers = std::make_shared<PopupButton>();
    ColorWell well;
    std::optional<ColorMenus> menus;

    // Makes the menus the first time.
    ColorMenus& Menus(Hypertext* hypertext);
    // The colour text the sender chose; a well's colour also selects "custom" and modifier 3.
    std::string Chosen(ColorSender sender);
};

class KlxSettingsGeneralViewController : public KlxSettingsViewController {
public:
    std::string creator() const;
    void setCreator(std::string const& text);
    bool checkSpelling() const;
    void setCheckSpelling(bool flag);
    int enterKeyAction() const;
    void setEnterKeyAction(int action);
};

class KlxSettingsTextController : public KlxSettingsViewController {
public:
    enum class Alignment { kLeft, kCenter, kRight, kOther };

    void update() override;
    // The font dialog's choice: the family becomes the text font, the size the text size.
    void changeFont(std::string const& family, double points);
    void setAlignment(Alignment sender);
    int paragraphSpacing() const;
    void setParagraphSpacing(int spacing);
    void changeTextColor(ColorSender sender);
    void changeBackgroundColor(ColorSender sender);
    void changeLinkColor(ColorSender sender);
    bool smartQuotes() const;
    void setSmartQuotes(bool flag);
    std::string textColor() const;
    std::string backgroundColor() const;
    // Stored without redrawing: the views read them at their next redraw.
    bool wikiLinks() const;
    void setWikiLinks(bool flag);
    bool textLinkFrames() const;
    void setTextLinkFrames(bool flag);
    bool coloredTextLinks() const;
    void setColoredTextLinks(bool flag);
    // The replacements typed text takes, one a line: the shortcut, a tab, the phrase. They are
    // the user's, not the document's: kept in the global preferences and written to their file.
    static std::string textReplacements();
    static void setTextReplacements(std::string const& table);
    // Item 1 "l", item 2 "L", any other the empty text, as the date format attribute's default.
    void setDateFormat(int item);

    SettingsButton fontButton;
    SettingsButton leftButton, centerButton, rightButton;
    ColorControls text, background, link;
    SettingsPopup dateFormatButton = std::make_shared<PopupButton>();
    bool dateFormatEnabled = true;
};

class KlxSettingsMapController : public KlxSettingsViewController {
public:
    void update() override;
    void changeFont(std::string const& family, double points);
    void changeLinkLabelSize();
    void changeColor(ColorSender sender);
    void changeColor2(ColorSender sender);
    // The menu title of the stored pattern.
    std::string backgroundPattern() const;
    void setBackgroundPattern(int index);
    int expandMode() const;
    void setExpandMode(int mode);
    int afterLinkingSelect() const;
    void setAfterLinkingSelect(int choice);
    // In tenths.
    double interiorScale() const;
    void setInteriorScale(double tenths);
    bool opaqueAdornments() const;
    void setOpaqueAdornments(bool flag);
    PColor backgroundColor() const;
    PColor backgroundColor2() const;

    // The menu title of a stored pattern name; a name not listed shows as itself.
    static std::string PatternTitle(std::string const& name);

    SettingsButton fontButton;
    SettingsPopup patternButton = std::make_shared<PopupButton>();
    SettingsPopup linkLabelPopup = std::make_shared<PopupButton>();
    ColorControls color, color2;
    SettingsField interiorScaleValue;
};

class KlxSettingsOutlineController : public KlxSettingsViewController {
public:
    void update() override;
    void changePrototypeHighlightColor(ColorSender sender);
    bool darkOutlineColors() const;
    void setDarkOutlineColors(bool flag);
    double outlineLeading() const;
    void setOutlineLeading(double leading);
    bool blackOutlineText() const;
    void setBlackOutlineText(bool flag);
    bool shouldUnderlineAliases() const;
    void setShouldUnderlineAliases(bool flag);
    std::string prototypeColor() const;
    // Stored without redrawing.
    void setPrototypeColor(std::string const& text);

    ColorControls protoColor;
};

// The note service's account. The password lives in the keyring only.
class KlxSettingsAccountsController : public KlxSettingsViewController {
public:
    bool useSimplenote() const;
    void setUseSimplenote(bool flag);
    std::string simplenoteEmail() const;
    // Nothing keeps the stored text.
    void setSimplenoteEmail(std::optional<std::string> const& text);
    std::string simplenotePassword() const;
    void setSimplenotePassword(std::optional<std::string> const& text);
    // Commits a field still being typed into.
    void willClose() override;

    SettingsField emailField, passwordField;
};

}  // namespace weft

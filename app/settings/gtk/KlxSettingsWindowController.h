/*
 * Holds one settings window: six pane controllers, and the widgets and bindings that show their
 * state. User input goes from a widget's handler to its pane, and the refresh methods bring the
 * pane's state back to the widgets. Show and Of find the window by its document, while the base
 * class switches panes and handles closing. The handlers capture the window's address, so it has
 * to stay where it was made.
 */
#pragma once

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/textview.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/settings/KlxSettingsColorSchemeController.h"
#include "app/settings/KlxSettingsPanes.h"
#include "app/settings/gtk/KlxToolWindowController.h"
#include "views/controls/gtk/GtkPopupBinding.h"

namespace weft {

// A document's settings window: General, Text, Map, Outline, Accounts and Colour scheme panes,
// opening on General.
class KlxSettingsWindowController : public KlxToolWindowController {
public:
    // Builds and fills the whole window but does not register it; Show does that, and Of finds
    // only windows made through Show.
    explicit KlxSettingsWindowController(Hypertext* hypertext);
    ~KlxSettingsWindowController() override;

    // The document's settings window, made the first time, brought to the front.
    static KlxSettingsWindowController& Show(Hypertext* hypertext);
    // The open settings window of the document, or null.
    static KlxSettingsWindowController* Of(Hypertext* hypertext);

    void generalPane() { show(*generalPrefs); }
    void textPane() { show(*textPrefs); }
    void mapPane() { show(*mapPrefs); }
    void outlinePane() { show(*outlinePrefs); }
    void accountsPane() { show(*accountPrefs); }
    void colorSchemePane() { show(*colorPrefs); }

    // The panes are declared ahead of the widgets and bindings. Members are destroyed in reverse
    // order, so the bindings, which are built on the panes' controls, go first.
    std::unique_ptr<KlxSettingsGeneralViewController> generalPrefs;
    std::unique_ptr<KlxSettingsTextController> textPrefs;
    std::unique_ptr<KlxSettingsMapController> mapPrefs;
    std::unique_ptr<KlxSettingsOutlineController> outlinePrefs;
    std::unique_ptr<KlxSettingsAccountsController> accountPrefs;
    std::unique_ptr<KlxSettingsColorSchemeController> colorPrefs;

    // The widgets the panes' controls show in.
    Gtk::Entry creatorField;
    Gtk::DropDown enterKeyPopup;
    Gtk::SpinButton paragraphSpacingField;
    Gtk::DropDown expandModePopup, afterLinkingPopup;
    Gtk::SpinButton outlineLeadingField;
    Gtk::Button textFontButton, mapFontButton;
    Gtk::TextView textReplacementsField;
    Gtk::Entry emailField;
    Gtk::Entry passwordField;  // shows no text
    Gtk::ListBox schemeList;
    Gtk::Label schemeDescription, schemeStatus;
    Gtk::DrawingArea schemeSample;
    Gtk::Button applyButton{"Apply"};
    static constexpr int kThumbnailWidth = 48, kThumbnailHeight = 32;

protected:
    void windowWillClose() override;

private:
    // The widgets of one colour setting: its pop-ups and well.
    struct ColorRow {
        ColorRow(ColorControls& controls, std::function<void(ColorSender)> const& changed);
        Gtk::Box box;
        GtkPopupBinding colours;
        GtkPopupBinding modifiers;
        GtkWellBinding well;
    };

    void addColorRow(Gtk::Box& into, char const* label, ColorControls& controls,
                     std::function<void(ColorSender)> changed);
    void refreshColors();

    // The constructor calls each of these view methods once. They connect handlers to member
    // widgets, so a second call would connect them twice.
    Gtk::Widget& generalView();
    Gtk::Widget& textView();
    Gtk::Widget& mapView();
    Gtk::Widget& outlineView();
    Gtk::Widget& accountsView();
    Gtk::Widget& colorSchemeView();
    Gtk::Widget& schemeRow(std::shared_ptr<KlxColorScheme> const& scheme);
    void chooseFont(bool forMap);
    void refreshText();
    void refreshSchemes();

    std::vector<std::unique_ptr<ColorRow>> colorRows_;
    // The pop-ups outside the colour rows: date format and link label size.
    std::vector<std::unique_ptr<GtkPopupBinding>> popups_;
    Gtk::Label interiorScaleLabel_;
};

}  // namespace weft

/*
 * Runs a window whose toggle buttons each bring up one pane in a stack. install records a pane
 * with its view and button, and show uses that record to switch them together. Closing runs
 * windowWillClose first and then the callback given to setOnClosed.
 */
#include "app/settings/gtk/KlxToolWindowController.h"

#include "app/settings/KlxSettingsViewController.h"
#include "formats/settings/Prefs.h"

namespace weft {

KlxToolWindowController::KlxToolWindowController(Hypertext* hypertext) : hypertext_(hypertext) {
    toolbar_.add_css_class("linked");
    toolbar_.set_halign(Gtk::Align::CENTER);
    // Sized to the shown pane, not the tallest.
    stack_.set_vhomogeneous(false);
    stack_.set_hhomogeneous(false);
    content_.append(toolbar_);
    content_.append(stack_);
    set_child(content_);
    set_resizable(false);
    signal_close_request().connect(
        [this] {
            // Comes before closed_, whose owner may give the window up. Returning false lets GTK
            // carry on closing.
            windowWillClose();
            if (closed_) closed_();
            return false;
        },
        false);
}

void KlxToolWindowController::install(KlxSettingsViewController& pane, Gtk::Widget& view,
                                      std::string const& identifier, std::string const& label) {
    Prefs* settings = hypertext_ != nullptr ? Prefs::Of(hypertext_) : nullptr;
    pane.setPreferences(settings != nullptr ? settings : &Prefs::Get());
    pane.setHypertext(hypertext_);
    stack_.add(view, identifier);
    auto* button = Gtk::make_managed<Gtk::ToggleButton>(label);
    if (!installedPanes_.empty()) button->set_group(*installedPanes_.front().button);
    toolbar_.append(*button);
    // The button being released sends toggled as well, and the active test ignores it.
    button->signal_toggled().connect([this, button, &pane] {
        if (button->get_active() && !switching_) show(pane);
    });
    installedPanes_.push_back({&pane, &view, button, identifier});
    currentPane_ = &pane;
    pane.update();
}

void KlxToolWindowController::show(KlxSettingsViewController& pane) {
    if (currentPane_ == &pane) return;
    for (Installed const& installed : installedPanes_) {
        if (installed.pane != &pane) continue;
        stack_.set_visible_child(*installed.view);
        // The flag tells the toggled handler that this press comes from show itself, so it does
        // not call show again.
        switching_ = true;
        installed.button->set_active(true);
        switching_ = false;
    }
    currentPane_ = &pane;
}

// Empty while no button is pressed, as before the first show.
std::string KlxToolWindowController::selectedItem() const {
    for (Installed const& installed : installedPanes_)
        if (installed.button->get_active()) return installed.identifier;
    return {};
}

void KlxToolWindowController::windowWillClose() {
    currentPane_ = nullptr;
}

}  // namespace weft

#pragma once

#include <gtkmm/button.h>

#include "views/errors/ErrorPopover.h"

namespace weft {

// A window's error button as the error view sees it. The window owns the button and outlives
// this.
class GtkErrorButton : public ErrorButton {
public:
    explicit GtkErrorButton(Gtk::Button& button) : button_(button) {}
    // Lets go of the error pop-over hung from the button: the pop-over belongs to the document's
    // errors and outlives the button.
    ~GtkErrorButton() override;

    void ShowImage(bool shown) override;
    void SetEnabled(bool enabled) override { button_.set_sensitive(enabled); }
    Gtk::Button& Widget() { return button_; }

private:
    Gtk::Button& button_;
};

}  // namespace weft

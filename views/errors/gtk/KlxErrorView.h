#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "views/errors/KlxErrorViewController.h"

namespace weft {

// One row of the error popover: the message, and below it the path of the note.
class KlxErrorView : public Gtk::Box {
public:
    KlxErrorView();

    void Show(KlxErrorViewController::Row const& row);
    Glib::ustring Message() const { return textField_.get_text(); }
    Glib::ustring Path() const { return nameField_.get_text(); }

private:
    Gtk::Label textField_;
    Gtk::Label nameField_;
};

}  // namespace weft

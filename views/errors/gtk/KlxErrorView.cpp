/*
 * Stacks two left-aligned, wrapping labels, message above path, which Show refills in place, so
 * that long text can grow downward instead of widening the row.
 */
#include "views/errors/gtk/KlxErrorView.h"

namespace weft {

KlxErrorView::KlxErrorView() : Gtk::Box(Gtk::Orientation::VERTICAL) {
    for (Gtk::Label* field : {&textField_, &nameField_}) {
        field->set_xalign(0);
        field->set_wrap(true);
        append(*field);
    }
    nameField_.add_css_class("dim-label");
}

void KlxErrorView::Show(KlxErrorViewController::Row const& row) {
    textField_.set_text(row.message);
    nameField_.set_text(row.path);
}

}  // namespace weft

#pragma once

#include <gtkmm/printoperation.h>
#include <gtkmm/textview.h>

namespace weft {

// A print operation for the text a text view shows, in the view's font, wrapped to the page's
// width and broken into as many pages as it fills. The text is read when printing begins.
Glib::RefPtr<Gtk::PrintOperation> PrintOperationForText(Gtk::TextView& view);

}  // namespace weft

/*
 * Offers a GTK widget's clipboard through the Clipboard interface.
 */
#pragma once

#include <gtkmm/widget.h>

#include "views/framework/Clipboard.h"

namespace weft {

// The clipboard of a widget's display.
class GdkTextClipboard : public Clipboard {
public:
    explicit GdkTextClipboard(Gtk::Widget& widget) : widget_(widget) {}
    void SetText(std::string const& text) override;
    void ReadText(std::function<void(std::optional<std::string> const&)> done) override;

private:
    // Not owned; the widget must outlive this object's calls.
    Gtk::Widget& widget_;
};

}  // namespace weft

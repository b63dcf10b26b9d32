#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <string>

namespace weft {

// The window that presents the changes of the version, shown after the first start of a new
// version: the bundle's "WhatsNew.rtf" with its styles, and the version. Main thread only.
class KlxWhatsNewController : public Gtk::Window {
public:
    explicit KlxWhatsNewController(std::string const& version);

    void showWindow() { present(); }

    std::string text() const { return textField_.get_text(); }
    // The text as shown, with its styles.
    std::string markup() const { return textField_.get_label(); }
    std::string version() const { return versionField_.get_text(); }

private:
    Gtk::Box content_{Gtk::Orientation::VERTICAL, 12};
    Gtk::ScrolledWindow scroller_;
    Gtk::Label textField_;
    Gtk::Label versionField_;
    // The release notes page is not built: the button stays hidden.
    Gtk::Button changesButton_{"Recent Changes"};
};

}  // namespace weft

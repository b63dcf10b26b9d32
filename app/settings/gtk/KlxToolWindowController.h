#pragma once

#include <gtkmm/box.h>
#include <gtkmm/stack.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/window.h>

#include <functional>
#include <string>
#include <vector>

namespace weft {

class Hypertext;
class KlxSettingsViewController;

// A pane-switching tool window: linked toggle buttons over a stack that shows one pane at a
// time, the window fitted to the pane.
class KlxToolWindowController : public Gtk::Window {
public:
    // The document whose settings are edited; null edits the global preferences.
    explicit KlxToolWindowController(Hypertext* hypertext);

    Hypertext* hypertext() const { return hypertext_; }
    KlxSettingsViewController* currentPane() const { return currentPane_; }
    // Gives the pane its settings and document, adds its view and button, and fills it.
    void install(KlxSettingsViewController& pane, Gtk::Widget& view, std::string const& identifier,
                 std::string const& label);
    // Makes the pane the shown one; nothing when it is already.
    void show(KlxSettingsViewController& pane);
    // The identifier of the selected button.
    std::string selectedItem() const;
    // Told once the window has closed.
    void setOnClosed(std::function<void()> closed) { closed_ = std::move(closed); }

protected:
    // Tells the current pane before the window closes.
    virtual void windowWillClose();

private:
    struct Installed {
        KlxSettingsViewController* pane;
        Gtk::Widget* view;
        Gtk::ToggleButton* button;
        std::string identifier;
    };

    Hypertext* hypertext_;
    Gtk::Box content_{Gtk::Orientation::VERTICAL};
    Gtk::Box toolbar_;
    Gtk::Stack stack_;
    std::vector<Installed> installedPanes_;
    KlxSettingsViewController* currentPane_ = nullptr;
    bool switching_ = false;
    std::function<void()> closed_;
};

}  // namespace weft

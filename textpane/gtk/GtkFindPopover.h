#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/popover.h>
#include <gtkmm/window.h>

#include <memory>

#include "textpane/FindViewController.h"
#include "textpane/gtk/GtkFindPanel.h"

namespace weft {

// The window a find pop-over becomes when torn off; closing it unregisters it.
class GtkFindWindow : public Gtk::Window, public ChangeableWindow {
public:
    explicit GtkFindWindow(KlxTearOffController& tearOff);
    GtkFindPanel& panel() { return panel_; }

    void setFrame(SRect const& frame) override;
    void setTitle(std::string const& title) override { set_title(title); }
    void close() override { Gtk::Window::close(); }

private:
    GtkFindPanel panel_;
};

// The find results' pop-over with a detach button that tears it off into a window. It makes
// and owns its controller. Main thread only.
class GtkFindPopover : public Gtk::Popover {
public:
    GtkFindPopover();
    ~GtkFindPopover() override;

    std::shared_ptr<FindViewController> const& controller() const { return controller_; }
    GtkFindPanel& panel() { return panel_; }
    Gtk::Button& detachButton() { return detach_; }

private:
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 2};
    Gtk::Button detach_;
    GtkFindPanel panel_;
    std::shared_ptr<FindViewController> controller_;
};

}  // namespace weft

#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/popover.h>
#include <gtkmm/window.h>

#include <memory>

#include "inspectors/info/InfoController.h"
#include "inspectors/info/gtk/GtkInfoView.h"
#include "views/controls/KlxTearOffController.h"

namespace weft {

// The window Get Info becomes when torn off; it shows the detached controller, follows the
// document's changes and closes when its note is deleted.
class GtkInfoWindow : public Gtk::Window, public InfoTearOffController::Window {
public:
    GtkInfoWindow(InfoTearOffController& controller, KlxTearOffController& tearOff);
    ~GtkInfoWindow() override;
    GtkInfoView& view() { return view_; }

    void setFrame(SRect const& frame) override;
    void setTitle(std::string const& title) override { set_title(title); }
    void close() override { Gtk::Window::close(); }

private:
    InfoTearOffController& controller_;
    GtkInfoView view_;
};

// The Get Info pop-over, on the right of the widget it was asked for beside, with a button
// that tears it off into a window. Each keeps itself while it is up, and while its window is.
// Main thread only.
class GtkInfoPopover : public Gtk::Popover {
public:
    // Shows Get Info for the note beside the anchor; on the agent panel when asked.
    static GtkInfoPopover* Open(Node* note, Gtk::Widget& anchor, std::weak_ptr<platform::UndoManager> undoManager,
                                bool agentPanel = false);
    // Text panes open it beside their title field.
    static void InstallForTextPanes();

    explicit GtkInfoPopover(std::weak_ptr<platform::UndoManager> undoManager);
    ~GtkInfoPopover() override;
    GtkInfoPopover(GtkInfoPopover const&) = delete;
    GtkInfoPopover& operator=(GtkInfoPopover const&) = delete;

    InfoController& controller() const { return *controller_; }
    GtkInfoView& view() { return view_; }
    Gtk::Button& detachButton() { return detach_; }
    GtkInfoWindow* detachedWindow() const { return window_.get(); }

private:
    void tearOff();
    // Goes once nothing of it is up any longer.
    void disposeWhenDone();
    void unhang();

    std::unique_ptr<InfoController> controller_;
    KlxTearOffController tearOff_{controller_.get()};
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 2};
    Gtk::Button detach_;
    GtkInfoView view_{*controller_};
    std::unique_ptr<GtkInfoWindow> window_;
    sigc::connection anchorGoing_;
    bool disposing_ = false;
};

}  // namespace weft

#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <memory>

#include "browsers/RoadmapController.h"
#include "browsers/gtk/GtkSelfOwningPopover.h"
#include "views/controls/KlxTearOffController.h"

namespace weft {

// A roadmap on screen: a note's name, its outbound and inbound links each under a heading with
// their count, and a check box for prototype links. Double-clicking a row moves the roadmap to
// the note at the link's other end. Main thread only.
class GtkRoadmapView : public Gtk::Box {
public:
    explicit GtkRoadmapView(RoadmapController& controller);
    ~GtkRoadmapView() override;

    Gtk::Label& outboundHeading() { return outboundHeading_; }
    Gtk::ListBox& outboundTable() { return outbound_; }
    Gtk::ListBox& inboundTable() { return inbound_; }
    void reload();

private:
    RoadmapController& controller_;
    Gtk::Label name_;
    Gtk::CheckButton prototypes_{"Show prototype links"};
    Gtk::Label outboundHeading_;
    Gtk::ListBox outbound_;
    Gtk::Label inboundHeading_;
    Gtk::ListBox inbound_;
    bool reloading_ = false;
    sigc::connection reloadLater_;
};

// The window a roadmap is torn off into: it follows the document's changes and closes when its
// note is deleted.
class GtkRoadmapWindow : public Gtk::Window, public DetachedRoadmapController::Window {
public:
    GtkRoadmapWindow(DetachedRoadmapController& controller, KlxTearOffController& tearOff);
    ~GtkRoadmapWindow() override;
    GtkRoadmapView& view() { return view_; }

    void setFrame(SRect const& frame) override;
    void setTitle(std::string const& title) override { set_title(title); }
    void reload() override { view_.reload(); }
    void close() override { Gtk::Window::close(); }

private:
    DetachedRoadmapController& controller_;
    // The tables scroll: the window keeps its size however many links there are.
    Gtk::ScrolledWindow scroller_;
    GtkRoadmapView view_;
};

// The roadmap pop-over beside a widget, with a button that tears it off into a window. It frees
// itself once closed, or once its torn-off window has closed too.
class GtkRoadmapPopover : public GtkSelfOwningPopover {
public:
    static GtkRoadmapPopover* Open(Node* note, Gtk::Widget& anchor);
    ~GtkRoadmapPopover() override;

    RoadmapController& controller() { return controller_; }
    Gtk::Label& outboundHeading() { return view_.outboundHeading(); }
    Gtk::ListBox& inboundTable() { return view_.inboundTable(); }
    void reload() { view_.reload(); }
    void tearOff();
    GtkRoadmapWindow* detachedWindow() const { return window_.get(); }

private:
    GtkRoadmapPopover();

    RoadmapController controller_;
    KlxTearOffController tearOff_{&controller_};
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 2};
    Gtk::Button detach_;
    GtkRoadmapView view_{controller_};
    std::unique_ptr<GtkRoadmapWindow> window_;
    sigc::connection windowClosing_;
};

}  // namespace weft

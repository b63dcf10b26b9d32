/*
 * Shows a note's links in both directions, in a pop-over that can be torn off into a window. Both
 * hold a GtkRoadmapView, which draws what its controller reports; activating a row moves the
 * controller to another note and the view refills itself afterwards. tearOff() builds the window
 * on the detached controller and keeps the closed pop-over alive with hold(), since the pop-over
 * owns the window and both controllers it uses. Closing the window lets go of that hold.
 */
#include "browsers/gtk/GtkRoadmapPopover.h"

#include <glibmm/main.h>
#include <libintl.h>

#include <functional>

namespace weft {

namespace {

// Empties the table, then asks for cells 0 to rows - 1 in order, so a row's index in the table is
// also its index in the controller's links.
void Fill(Gtk::ListBox& table, std::size_t rows, std::function<LinkViewCell(int)> const& cell) {
    while (Gtk::Widget* row = table.get_first_child()) table.remove(*row);
    for (std::size_t row = 0; row < rows; ++row) {
        LinkViewCell const shown = cell(static_cast<int>(row));
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* name = Gtk::make_managed<Gtk::Label>(shown.name);
        name->set_hexpand(true);
        name->set_xalign(0);
        name->set_tooltip_text(shown.toolTip);
        line->append(*name);
        line->append(*Gtk::make_managed<Gtk::Label>(shown.linkType));
        table.append(*line);
    }
}

}  // namespace

GtkRoadmapView::GtkRoadmapView(RoadmapController& controller)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6), controller_(controller) {
    name_.set_xalign(0);
    outboundHeading_.set_xalign(0);
    inboundHeading_.set_xalign(0);
    for (Gtk::ListBox* table : {&outbound_, &inbound_}) {
        table->set_activate_on_single_click(false);
        table->set_size_request(320, 100);
        table->set_vexpand(true);
    }
    // The rows are filled again once the activation that moved the roadmap has returned.
    auto reloadSoon = [this] {
        // Dropping a reload still waiting means two quick activations refill the rows once. The
        // idle handler returns false so that it runs a single time.
        reloadLater_.disconnect();
        reloadLater_ = Glib::signal_idle().connect([this] {
            reload();
            return false;
        });
    };
    // reloadSoon is captured by copy, as the handler outlives the constructor's local variable.
    outbound_.signal_row_activated().connect([this, reloadSoon](Gtk::ListBoxRow* row) {
        if (controller_.followOutboundLink(row->get_index()) != nullptr) reloadSoon();
    });
    inbound_.signal_row_activated().connect([this, reloadSoon](Gtk::ListBoxRow* row) {
        if (controller_.followInboundLink(row->get_index()) != nullptr) reloadSoon();
    });
    prototypes_.signal_toggled().connect([this] {
        // reload() sets this check box from the controller, and the toggle that may cause must not
        // start another reload.
        if (reloading_) return;
        controller_.showPrototypeLinks(prototypes_.get_active());
        reload();
    });
    for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&name_, &prototypes_, &outboundHeading_, &outbound_,
                                                                 &inboundHeading_, &inbound_})
        append(*part);
}

// A waiting idle call holds a pointer to this view and would otherwise run after it is gone.
GtkRoadmapView::~GtkRoadmapView() {
    reloadLater_.disconnect();
}

void GtkRoadmapView::reload() {
    reloading_ = true;
    name_.set_text(controller_.name());
    prototypes_.set_active(controller_.showPrototypeLinks());
    inboundHeading_.set_text(controller_.inboundHeading());
    Fill(inbound_, controller_.inboundLinks().size(), [this](int row) { return controller_.inboundCell(row); });
    outboundHeading_.set_text(controller_.outboundHeading());
    Fill(outbound_, controller_.outboundLinks().size(), [this](int row) { return controller_.outboundCell(row); });
    reloading_ = false;
}

// The close handler keeps a reference to tearOff, which must therefore outlive the window;
// GtkRoadmapPopover declares tearOff_ before window_, so it is destroyed later.
GtkRoadmapWindow::GtkRoadmapWindow(DetachedRoadmapController& controller, KlxTearOffController& tearOff)
    : controller_(controller), view_(controller) {
    controller_.setWindow(this);
    view_.set_margin(8);
    scroller_.set_child(view_);
    set_child(scroller_);
    set_title(gettext("Roadmap"));
    signal_close_request().connect(
        [this, &tearOff] {
            tearOff.windowWillClose(this);
            // False lets the close go ahead.
            return false;
        },
        false);
}

GtkRoadmapWindow::~GtkRoadmapWindow() {
    controller_.setWindow(nullptr);
}

// Only the size is used, cut to whole pixels (320.8 becomes 320); GTK 4 leaves a window's position
// to the desktop.
void GtkRoadmapWindow::setFrame(SRect const& frame) {
    set_default_size(static_cast<int>(frame.Width()), static_cast<int>(frame.Height()));
}

GtkRoadmapPopover::GtkRoadmapPopover() : GtkSelfOwningPopover(Gtk::PositionType::RIGHT) {
    detach_.set_icon_name("window-new-symbolic");
    detach_.set_tooltip_text(gettext("Detach"));
    detach_.set_halign(Gtk::Align::END);
    detach_.set_has_frame(false);
    detach_.signal_clicked().connect([this] { tearOff(); });
    box_.append(detach_);
    box_.append(view_);
    popover().set_child(box_);
}

GtkRoadmapPopover::~GtkRoadmapPopover() {
    // This runs before window_ is destroyed, so the handler cannot call hold() on a pop-over
    // already being taken apart.
    windowClosing_.disconnect();
}

GtkRoadmapPopover* GtkRoadmapPopover::Open(Node* note, Gtk::Widget& anchor) {
    auto* shown = new GtkRoadmapPopover();
    shown->controller_.forNote(note);
    shown->reload();
    shown->showBeside(anchor);
    return shown;
}

void GtkRoadmapPopover::tearOff() {
    // window_ is not cleared when the window closes, so one pop-over is torn off at most once.
    if (window_ != nullptr || !tearOff_.popoverShouldDetach()) return;
    window_ = std::make_unique<GtkRoadmapWindow>(controller_.detachedController(), tearOff_);
    // The pop-over stays while its window is up.
    hold(true);
    // Closing destroys the window; the pop-over and it are freed after.
    windowClosing_ = window_->signal_close_request().connect(
        [this] {
            // The true argument below connects this after the window's own close handler, so
            // tearOff_ has heard windowWillClose() before the hold is let go.
            hold(false);
            return false;
        },
        true);
    tearOff_.detachableWindowForPopover();
    window_->reload();
    window_->present();
    // The hold has to be in place by now, or closing would free the pop-over along with the window
    // just shown.
    popover().popdown();
}

}  // namespace weft

/*
 * Shows a note's info in a popover hung on a widget and can move it into a window of its own.
 * Open() makes the popover on the heap with no owner; it deletes itself from an idle callback once
 * neither it nor its window is visible. The popover owns the torn-off window, so it lives on,
 * popped down, for as long as that window is up.
 */
#include "inspectors/info/gtk/GtkInfoPopover.h"

#include <glibmm/main.h>
#include <libintl.h>

#include "textpane/GetInfoOpener.h"
#include "textpane/gtk/GtkTextPane.h"

namespace weft {

GtkInfoWindow::GtkInfoWindow(InfoTearOffController& controller, KlxTearOffController& tearOff)
    : controller_(controller), view_(controller) {
    controller_.setWindow(this);
    view_.set_margin(8);
    set_child(view_);
    // Returning false lets the default close go on once tearOff has been told.
    signal_close_request().connect(
        [this, &tearOff] {
            tearOff.windowWillClose(this);
            return false;
        },
        false);
    property_default_width().signal_changed().connect([this] { controller_.windowDidResize(); });
    property_default_height().signal_changed().connect([this] { controller_.windowDidResize(); });
}

GtkInfoWindow::~GtkInfoWindow() {
    controller_.setWindow(nullptr);
}

void GtkInfoWindow::setFrame(SRect const& frame) {
    set_default_size(static_cast<int>(frame.Width()), static_cast<int>(frame.Height()));
}

GtkInfoPopover* GtkInfoPopover::Open(Node* note, Gtk::Widget& anchor,
                                     std::weak_ptr<platform::UndoManager> undoManager, bool agentPanel) {
    auto* shown = new GtkInfoPopover(std::move(undoManager));
    shown->set_parent(anchor);
    // The popover must leave the anchor before the anchor is gone, so it unparents itself here and
    // then asks to be deleted.
    shown->anchorGoing_ = anchor.signal_destroy().connect([shown] {
        shown->unhang();
        shown->disposeWhenDone();
    });
    shown->controller().forNote(note);
    shown->popup();
    shown->controller().shown();
    if (agentPanel) shown->controller().editAgent();
    return shown;
}

void GtkInfoPopover::InstallForTextPanes() {
    GetInfoOpener::Install([](Node* note, TextPaneWidgets& pane, std::weak_ptr<platform::UndoManager> undoManager) {
        auto* shown = dynamic_cast<GtkTextPane*>(&pane);
        // Below the title field: the pane mostly stands at the window's right edge.
        if (shown != nullptr)
            Open(note, shown->titleField(), std::move(undoManager))->set_position(Gtk::PositionType::BOTTOM);
    });
}

GtkInfoPopover::GtkInfoPopover(std::weak_ptr<platform::UndoManager> undoManager)
    : controller_(std::make_unique<InfoController>(std::move(undoManager))) {
    set_position(Gtk::PositionType::RIGHT);
    detach_.set_icon_name("window-new-symbolic");
    detach_.set_tooltip_text(gettext("Detach"));
    detach_.set_halign(Gtk::Align::END);
    detach_.set_has_frame(false);
    detach_.signal_clicked().connect([this] { tearOff(); });
    signal_closed().connect([this] {
        tearOff_.popoverDidClose();
        disposeWhenDone();
    });
    box_.append(detach_);
    box_.append(view_);
    set_child(box_);
}

GtkInfoPopover::~GtkInfoPopover() {
    // The window's destructor calls back into the detached controller, so it goes while
    // controller_ still exists.
    window_.reset();
    unhang();
}

void GtkInfoPopover::tearOff() {
    if (window_ != nullptr || !tearOff_.popoverShouldDetach()) return;
    window_ = std::make_unique<GtkInfoWindow>(*controller_->detachedController(), tearOff_);
    window_->signal_hide().connect([this] { disposeWhenDone(); });
    tearOff_.detachableWindowForPopover();
    window_->present();
    // Comes after present(): closing runs disposeWhenDone(), which must find the window visible,
    // or it would queue the deletion of both.
    popdown();
}

void GtkInfoPopover::disposeWhenDone() {
    // The closed and hide signals can both lead here; disposing_ keeps a second delete from being
    // queued.
    if (disposing_ || get_visible() || (window_ != nullptr && window_->get_visible())) return;
    disposing_ = true;
    // Not inside the signal that asked.
    Glib::signal_idle().connect_once([this] { delete this; });
}

void GtkInfoPopover::unhang() {
    // Runs from the anchor's destroy signal and again from the destructor, where the parent test
    // skips a second unparent().
    anchorGoing_.disconnect();
    if (get_parent() != nullptr) unparent();
}

}  // namespace weft

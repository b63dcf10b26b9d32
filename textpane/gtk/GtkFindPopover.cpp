/*
 * Hosts a find panel in a pop-over and can move the search into a window of its own. The detach
 * button asks the tear-off controller, which gets the window from the function passed to the find
 * controller; that window's panel is bound to the detached controller. The pop-over then closes,
 * and its closed signal reports this back.
 */
#include "textpane/gtk/GtkFindPopover.h"

#include <libintl.h>

namespace weft {

GtkFindWindow::GtkFindWindow(KlxTearOffController& tearOff) {
    set_child(panel_);
    signal_close_request().connect(
        [this, &tearOff] {
            // tearOff is held by reference and must outlive the window. Returning false lets the
            // window go on closing.
            tearOff.windowWillClose(this);
            return false;
        },
        false);
}

void GtkFindWindow::setFrame(SRect const& frame) {
    // Just the size is used: edges at 100 and 380 give a width of 280.
    set_default_size(static_cast<int>(frame.Right() - frame.Left()),
                     static_cast<int>(frame.Bottom() - frame.Top()));
}

// The detached copy's window belongs to this pop-over's controller, which outlives it.
GtkFindPopover::GtkFindPopover()
    : controller_(std::make_shared<FindViewController>(&panel_, [this](FindViewController& detached) {
          // controller_ is still empty while FindViewController is being constructed, so this
          // function may run only after that.
          auto window = std::make_unique<GtkFindWindow>(controller_->tearOffController());
          GtkFindWindow* shown = window.get();
          window->panel().bind(&detached, {[shown] { return shown->get_visible(); },
                                           [shown] { shown->present(); }, [shown] { shown->close(); }});
          return window;
      })) {
    panel_.bind(controller_.get(),
                {[this] { return get_visible(); }, [this] { popup(); }, [this] { popdown(); }});
    detach_.set_icon_name("window-new-symbolic");
    detach_.set_tooltip_text(gettext("Detach"));
    detach_.set_halign(Gtk::Align::END);
    detach_.signal_clicked().connect([this] {
        if (!controller_->tearOffController().popoverShouldDetach()) return;
        if (auto* window =
                dynamic_cast<GtkFindWindow*>(controller_->tearOffController().detachableWindowForPopover()))
            window->present();
        popdown();
    });
    signal_closed().connect([this] { controller_->tearOffController().popoverDidClose(); });
    box_.append(detach_);
    box_.append(panel_);
    set_child(box_);
}

GtkFindPopover::~GtkFindPopover() {
    // Others may still share the controller, so it must let go of the panel that is about to be
    // destroyed.
    controller_->setWidgets(nullptr);
}

}  // namespace weft

/*
 * Fills a list with the controller's errors on request and hangs the popover from the button it is
 * shown by. The controller is held weakly and locked for each use, so once it has gone a reload
 * leaves no rows and the dismiss button does nothing.
 */
#include "views/errors/gtk/GtkErrorPopover.h"

#include "views/errors/KlxErrorViewController.h"
#include "views/errors/gtk/GtkErrorButton.h"
#include "views/errors/gtk/KlxErrorView.h"

namespace weft {

GtkErrorPopover::GtkErrorPopover(std::weak_ptr<KlxErrorViewController> controller)
    : controller_(std::move(controller)), box_(Gtk::Orientation::VERTICAL), dismiss_("Dismiss") {
    rows_.set_selection_mode(Gtk::SelectionMode::SINGLE);
    box_.append(rows_);
    box_.append(dismiss_);
    popover_.set_child(box_);
    popover_.set_position(Gtk::PositionType::LEFT);
    dismiss_.signal_clicked().connect([this] {
        if (auto controller = controller_.lock()) controller->Dismiss();
    });
}

GtkErrorPopover::~GtkErrorPopover() {
    Unhang();
}

void GtkErrorPopover::ShowBy(ErrorButton* button) {
    // Without a button of a window there is nothing to hang from.
    auto* windowButton = dynamic_cast<GtkErrorButton*>(button);
    if (windowButton == nullptr) return;
    Gtk::Button& parent = windowButton->Widget();
    // Showing again from the same button skips this, so the destroy handler is connected once per
    // parent.
    if (popover_.get_parent() != &parent) {
        Unhang();
        popover_.set_parent(parent);
        parentGoing_ = parent.signal_destroy().connect([this] { Unhang(); });
    }
    popover_.popup();
}

// The old rows go before the controller is locked, so an expired one leaves an empty list and not
// stale errors.
void GtkErrorPopover::ReloadRows() {
    while (Gtk::ListBoxRow* row = rows_.get_row_at_index(0)) rows_.remove(*row);
    auto controller = controller_.lock();
    if (!controller) return;
    for (int row = 0; row < controller->RowCount(); ++row) {
        auto* view = Gtk::make_managed<KlxErrorView>();
        view->Show(controller->RowAt(row));
        rows_.append(*view);
    }
}

void GtkErrorPopover::Unhang() {
    // Disconnected first, so a button that was let go of cannot call back here when it is
    // destroyed.
    parentGoing_.disconnect();
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

int GtkErrorPopover::SelectedRow() const {
    Gtk::ListBoxRow const* row = rows_.get_selected_row();
    return row != nullptr ? row->get_index() : -1;
}

}  // namespace weft

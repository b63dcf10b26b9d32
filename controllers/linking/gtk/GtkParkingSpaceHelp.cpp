/*
 * Lays out the parking space help in a popover and keeps its widgets in step with the fields of
 * help_. Text typed as a destination goes to help_, which decides whether the link button is
 * enabled, and a click asks help_ to finish the link. The popover is parented by hand to the
 * space's widget, so it must be unparented before either of them is destroyed.
 */
#include "controllers/linking/gtk/GtkParkingSpaceHelp.h"

namespace weft {

GtkParkingSpaceHelp::GtkParkingSpaceHelp(Launch launch) : launch_(std::move(launch)) {
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(6);
    helpText_.set_wrap(true);
    helpText_.set_max_width_chars(40);
    grid_.attach(helpText_, 0, 0, 2);
    grid_.attach(contents_, 0, 1, 2);
    grid_.attach(destination_, 0, 2);
    grid_.attach(link_, 1, 2);
    popover_.set_child(grid_);
    popover_.set_position(Gtk::PositionType::BOTTOM);
    destination_.signal_changed().connect([this] {
        if (refreshing_) return;
        help_.destinationChanged(destination_.get_text());
        link_.set_sensitive(help_.fields().linkButtonEnabled);
    });
    link_.signal_clicked().connect([this] { help_.linkTo(); });
}

GtkParkingSpaceHelp::~GtkParkingSpaceHelp() {
    unhang();
}

void GtkParkingSpaceHelp::showFor(std::shared_ptr<KlxParkingSpaceView> space, Hypertext* document,
                                  Gtk::Widget& spaceWidget) {
    // Moving to another widget first releases the old one and its destroy handler. Showing the
    // help again on the same widget keeps both.
    if (popover_.get_parent() != &spaceWidget) {
        unhang();
        popover_.set_parent(spaceWidget);
        parentGoing_ = spaceWidget.signal_destroy().connect([this] { unhang(); });
    }
    // The fields must be filled for the new space before refresh() copies them to the widgets.
    help_.forSpace(std::move(space), document);
    refresh();
    if (!popover_.get_visible()) popover_.popup();
}

void GtkParkingSpaceHelp::launchLinkPopover(LinkRecord const& record,
                                            std::shared_ptr<LinkRequester> requester) {
    if (launch_) launch_(record, std::move(requester));
}

void GtkParkingSpaceHelp::refresh() {
    // Setting the entry's text emits its changed signal; the flag keeps that from being passed to
    // help_ as typing.
    refreshing_ = true;
    KlxParkingSpaceHelp::Fields const& fields = help_.fields();
    helpText_.set_text(fields.help);
    helpText_.set_visible(!fields.help.empty());
    contents_.set_text(fields.contents);
    destination_.set_text(fields.destination);
    destination_.set_visible(fields.destinationShown);
    destination_.set_sensitive(fields.destinationEnabled);
    link_.set_visible(fields.linkButtonShown);
    link_.set_sensitive(fields.linkButtonEnabled);
    refreshing_ = false;
}

void GtkParkingSpaceHelp::unhang() {
    parentGoing_.disconnect();
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

}  // namespace weft

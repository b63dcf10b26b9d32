/*
 * Shows a WebLinkController's fields in a popover and feeds the user's edits back. URL edits and
 * type choices reach the controller at once, while the remaining texts are read by collect() when
 * a button is pressed. The controller can also ask for a refresh by itself when clipboard text
 * arrives. The popover is parented by hand to a nearby widget and taken off it when that widget is
 * destroyed, when another is used, or when this object goes.
 */
#include "controllers/linking/gtk/GtkWebLinkPopover.h"

namespace weft {

GtkWebLinkPopover::GtkWebLinkPopover(std::shared_ptr<Clipboard> clipboard)
    : controller_(std::move(clipboard)) {
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(6);
    int at = 0;
    // Adds a label and its control on the next grid row. It captures the row counter by reference,
    // so it is only usable inside this constructor.
    auto row = [this, &at](char const* title, Gtk::Widget& control) {
        grid_.attach(*Gtk::make_managed<Gtk::Label>(title, Gtk::Align::END), 0, at);
        grid_.attach(control, 1, at++);
    };
    row("From", source_);
    // The destination row is attached by hand because its label is a member, which refresh() hides
    // together with the name.
    grid_.attach(destLabel_, 0, at);
    grid_.attach(dest_, 1, at++);
    typeButton_.set_model(typeNames_);
    row("Type", typeButton_);
    row("Name", typeField_);
    row("URL", url_);
    row("Target", target_);
    row("Title", title_);
    row("Class", class_);
    row("Guard", guard_);
    buttons_.append(park_);
    buttons_.append(ok_);
    grid_.attach(buttons_, 1, at);
    popover_.set_child(grid_);
    popover_.set_position(Gtk::PositionType::LEFT);
    controller_.setRefresh([this] { refresh(); });
    url_.signal_changed().connect([this] {
        if (refreshing_) return;
        controller_.urlChanged(url_.get_text());
        park_.set_sensitive(controller_.fields().parkingEnabled);
    });
    typeButton_.property_selected().signal_changed().connect([this] {
        if (refreshing_) return;
        guint const index = typeButton_.get_selected();
        // The drop-down reports this position when nothing is selected, as with an empty list, so
        // there is no name to pass on.
        if (index == GTK_INVALID_LIST_POSITION) return;
        controller_.changedLinkType(typeNames_->get_string(index));
        refresh();
    });
    ok_.signal_clicked().connect([this] {
        // The texts must be collected first, since done() builds the record from the controller's
        // fields.
        collect();
        popover_.popdown();
        controller_.done();
    });
    park_.signal_clicked().connect([this] {
        collect();
        popover_.popdown();
        controller_.parkLink();
    });
}

GtkWebLinkPopover::~GtkWebLinkPopover() {
    // The controller is declared first and so destroyed last; dropping its callback keeps it from
    // reaching widgets that are already gone.
    controller_.setRefresh({});
    unhang();
}

void GtkWebLinkPopover::launch(std::shared_ptr<LinkRequester> requester, LinkRecord const& record,
                               std::weak_ptr<platform::UndoManager> undo, Gtk::Widget& nearby) {
    if (popover_.get_parent() != &nearby) {
        unhang();
        popover_.set_parent(nearby);
        parentGoing_ = nearby.signal_destroy().connect([this] { unhang(); });
    }
    controller_.launch(std::move(requester), record, std::move(undo));
    refresh();
    if (!popover_.get_visible()) popover_.popup();
}

void GtkWebLinkPopover::refresh() {
    // Filling the widgets fires the same signals as the user's edits. The flag stops a refresh
    // from marking the URL as typed or changing the link type.
    refreshing_ = true;
    WebLinkController::Fields const& fields = controller_.fields();
    source_.set_text(fields.source);
    dest_.set_text(fields.dest);
    dest_.set_visible(fields.destVisible);
    destLabel_.set_visible(fields.destVisible);
    std::vector<Glib::ustring> names(fields.types.begin(), fields.types.end());
    // Replaces the whole list in one step, from position 0 over its full old length. This can move
    // the selection, so the chosen type is selected again afterwards.
    typeNames_->splice(0, typeNames_->get_n_items(), names);
    for (guint i = 0; i < names.size(); ++i)
        if (names[i].raw() == fields.typeTitle) typeButton_.set_selected(i);
    typeField_.set_text(fields.typeField);
    url_.set_text(fields.url);
    target_.set_text(fields.target);
    title_.set_text(fields.title);
    class_.set_text(fields.cssClass);
    guard_.set_text(fields.guard);
    park_.set_sensitive(fields.parkingEnabled);
    refreshing_ = false;
}

void GtkWebLinkPopover::collect() {
    WebLinkController::Fields& fields = controller_.edit();
    fields.typeField = typeField_.get_text();
    fields.url = url_.get_text();
    fields.target = target_.get_text();
    fields.title = title_.get_text();
    fields.cssClass = class_.get_text();
    fields.guard = guard_.get_text();
}

void GtkWebLinkPopover::unhang() {
    parentGoing_.disconnect();
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

}  // namespace weft

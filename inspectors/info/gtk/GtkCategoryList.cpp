/*
 * Shows a category table as a selectable list and keeps it in step with its controller in both
 * directions. The controller refills the names and moves the selection through the shell calls,
 * and a user's choice goes back as a row number, or -1 for none. syncing_ is set around the list's
 * own updates so that they are not reported as choices.
 */
#include "inspectors/info/gtk/GtkCategoryList.h"

#include <gtkmm/label.h>
#include <gtkmm/stringobject.h>

#include <string>
#include <vector>

namespace weft {

Glib::RefPtr<Gtk::SignalListItemFactory> GtkTextRows() {
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* label = Gtk::make_managed<Gtk::Label>();
        label->set_halign(Gtk::Align::START);
        item->set_child(*label);
    });
    factory->signal_bind().connect([](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto text = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
        // An item that is not a string object shows as an empty label.
        dynamic_cast<Gtk::Label*>(item->get_child())->set_text(text ? text->get_string() : "");
    });
    return factory;
}

GtkCategoryList::GtkCategoryList(CategoryTableController& core) : core_(core) {
    // With autoselect on, GTK would pick a row by itself and the handler below would report it as
    // the user's choice.
    selection_->set_autoselect(false);
    selection_->set_can_unselect(true);
    selection_->set_selected(GTK_INVALID_LIST_POSITION);
    selection_->property_selected().signal_changed().connect([this] {
        if (syncing_) return;
        guint const selected = selection_->get_selected();
        core_.userSelectedRow(selected == GTK_INVALID_LIST_POSITION ? -1 : static_cast<int>(selected));
    });
    set_child(list_);
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    core_.setShell(this);
}

GtkCategoryList::~GtkCategoryList() {
    core_.setShell(nullptr);
}

void GtkCategoryList::reloadData() {
    std::vector<Glib::ustring> names;
    for (std::string const& name : core_.categories()) names.emplace_back(name);
    syncing_ = true;
    names_->splice(0, names_->get_n_items(), names);
    // A position in the old names means nothing in the new ones, so no row stays selected.
    selection_->set_selected(GTK_INVALID_LIST_POSITION);
    syncing_ = false;
}

void GtkCategoryList::showSelection(int row) {
    syncing_ = true;
    selection_->set_selected(row < 0 ? GTK_INVALID_LIST_POSITION : static_cast<guint>(row));
    syncing_ = false;
    if (row >= 0)
        gtk_widget_activate_action(GTK_WIDGET(list_.gobj()), "list.scroll-to-item", "u",
                                   static_cast<guint>(row));
}

}  // namespace weft

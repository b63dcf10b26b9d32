#pragma once

#include <gtkmm/listview.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringlist.h>

#include "inspectors/info/CategoryTableController.h"

namespace weft {

// Rows of plain text, one label each, from a string list.
Glib::RefPtr<Gtk::SignalListItemFactory> GtkTextRows();

// A scrolled list of a category table's categories, its shell: it shows the controller's rows
// and selection, and hands the user's choice to it.
class GtkCategoryList : public Gtk::ScrolledWindow, public CategoryTableController::Shell {
public:
    explicit GtkCategoryList(CategoryTableController& core);
    ~GtkCategoryList() override;

    void reloadData() override;
    void showSelection(int row) override;

private:
    CategoryTableController& core_;
    Glib::RefPtr<Gtk::StringList> names_ = Gtk::StringList::create({});
    Glib::RefPtr<Gtk::SingleSelection> selection_ = Gtk::SingleSelection::create(names_);
    Gtk::ListView list_{selection_, GtkTextRows()};
    bool syncing_ = false;
};

}  // namespace weft

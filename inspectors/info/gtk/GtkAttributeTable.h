#pragma once

#include <gtkmm/columnview.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringlist.h>

#include <map>

#include "textpane/AttributeView.h"

namespace weft {

class GtkAttributeCell;
class GtkValueCell;

// A scrolled two-column table of an attribute table's names and values, over its core.
class GtkAttributeTable : public Gtk::ScrolledWindow, public AttributeView::Shell {
public:
    explicit GtkAttributeTable(AttributeView& core);
    ~GtkAttributeTable() override;

    GtkValueCell* valueCell(int row) const;
    void scrollToRow(int row);

    void reloadData() override;
    void showSelection(int row) override;
    std::vector<AttributeView::VisibleRow> visibleRows() const override;
    void editValue(int row) override;
    void valueCellWasSelected(int row) override;
    void valueCellWillDeselect(int row) override;

private:
    AttributeView& core_;
    Glib::RefPtr<Gtk::StringList> rows_ = Gtk::StringList::create({});
    Glib::RefPtr<Gtk::SingleSelection> selection_ = Gtk::SingleSelection::create(rows_);
    Gtk::ColumnView table_{selection_};
    std::map<int, GtkAttributeCell*> names_;
    std::map<int, GtkValueCell*> values_;
    bool syncing_ = false;
};

}  // namespace weft

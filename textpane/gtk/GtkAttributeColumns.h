#pragma once

#include <gtkmm/columnview.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringlist.h>

#include <map>
#include <vector>

#include "textpane/AttributeView.h"

namespace weft {

class GtkAttributeCell;
class GtkValueCell;

// An attribute view's shell as a column view of names and values: the rows follow the core's
// names and its selection, and the user's choice and double click reach the core. The widget
// showing the table derives from it and makes it the core's shell while the core lives.
class GtkAttributeColumns : public AttributeView::Shell {
public:
    explicit GtkAttributeColumns(AttributeView& core);

    Gtk::ColumnView& table() { return table_; }
    // The value cell of a row on screen, or none.
    GtkValueCell* valueCell(int row) const;
    void scrollToRow(int row);

    void reloadData() override;
    void showSelection(int row) override;
    std::vector<AttributeView::VisibleRow> visibleRows() const override;
    void editValue(int row) override;
    void valueCellWasSelected(int row) override;
    void valueCellWillDeselect(int row) override;

protected:
    // A name cell for a row to show, and the row it shows once bound.
    virtual GtkAttributeCell* makeNameCell();
    virtual void nameCellBound(GtkAttributeCell&, int) {}

    // Set while the widget changes what the user would, so that the change is not taken as theirs.
    bool syncing_ = false;

private:
    AttributeView& core_;
    Glib::RefPtr<Gtk::StringList> rows_ = Gtk::StringList::create({});
    Glib::RefPtr<Gtk::SingleSelection> selection_ = Gtk::SingleSelection::create(rows_);
    Gtk::ColumnView table_{selection_};
    std::map<int, GtkAttributeCell*> names_;
    std::map<int, GtkValueCell*> values_;
};

}  // namespace weft

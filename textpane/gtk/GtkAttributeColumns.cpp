/*
 * Shows the attribute table as a two-column GTK list and passes selection and activation to the
 * core. The factories create cells, fill them when a row is bound and record them by row in names_
 * and values_; later calls reach cells through those maps, so they affect only bound rows. The
 * core supplies the content and is told only of selection changes the user makes. syncing_ marks
 * the changes made from code, which must not go back to the core.
 */
#include "textpane/gtk/GtkAttributeColumns.h"

#include <gtkmm/signallistitemfactory.h>

#include "textpane/AttributeCellView.h"
#include "textpane/gtk/GtkValueCell.h"

namespace weft {

namespace {

// Forgets the row's cell unless another took its place meanwhile.
template <typename Cell>
void Forget(std::map<int, Cell*>& cells, Glib::RefPtr<Gtk::ListItem> const& item) {
    // GTK may bind a new cell to a position before the old one is unbound. Erasing by row number
    // alone would then drop the new cell, and valueCell could no longer find it.
    auto found = cells.find(static_cast<int>(item->get_position()));
    if (found != cells.end() && found->second == item->get_child()) cells.erase(found);
}

}  // namespace

GtkAttributeColumns::GtkAttributeColumns(AttributeView& core) : core_(core) {
    // Autoselect is turned off so that filling the list selects nothing by itself. These settings
    // are made before the selection handler is connected, so they do not reach the core.
    selection_->set_autoselect(false);
    selection_->set_can_unselect(true);
    selection_->set_selected(GTK_INVALID_LIST_POSITION);
    auto names = Gtk::SignalListItemFactory::create();
    names->signal_setup().connect(
        [this](Glib::RefPtr<Gtk::ListItem> const& item) { item->set_child(*makeNameCell()); });
    // GTK reuses cells as rows scroll, so the row is read from the item at each bind and not
    // remembered from setup.
    names->signal_bind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* cell = dynamic_cast<GtkAttributeCell*>(item->get_child());
        int const row = static_cast<int>(item->get_position());
        nameCellBound(*cell, row);
        names_[row] = cell;
        cell->show(AttributeCellView::showAttribute(core_.chosenAttribute(row), core_.viewingNote()));
    });
    names->signal_unbind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) { Forget(names_, item); });
    auto values = Gtk::SignalListItemFactory::create();
    values->signal_setup().connect(
        [](Glib::RefPtr<Gtk::ListItem> const& item) { item->set_child(*Gtk::make_managed<GtkValueCell>()); });
    values->signal_bind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* cell = dynamic_cast<GtkValueCell*>(item->get_child());
        int const row = static_cast<int>(item->get_position());
        values_[row] = cell;
        // The cell receives the core as its table, which is how an edit in the cell can ask for a
        // reload or move to the next row.
        cell->showAttribute(core_.chosenAttribute(row), core_.viewingNote(), row, &core_);
    });
    values->signal_unbind().connect(
        [this](Glib::RefPtr<Gtk::ListItem> const& item) { Forget(values_, item); });
    auto nameColumn = Gtk::ColumnViewColumn::create("Attribute", names);
    auto valueColumn = Gtk::ColumnViewColumn::create("Value", values);
    valueColumn->set_expand(true);
    table_.append_column(nameColumn);
    table_.append_column(valueColumn);
    selection_->property_selected().signal_changed().connect([this] {
        if (syncing_) return;
        guint const selected = selection_->get_selected();
        // GTK marks an empty selection with its largest unsigned position; the core expects -1.
        core_.userSelectedRow(selected == GTK_INVALID_LIST_POSITION ? -1 : static_cast<int>(selected));
    });
    table_.signal_activate().connect([this](guint) { core_.doubleClick(); });
}

GtkAttributeCell* GtkAttributeColumns::makeNameCell() {
    return Gtk::make_managed<GtkAttributeCell>();
}

GtkValueCell* GtkAttributeColumns::valueCell(int row) const {
    auto found = values_.find(row);
    return found != values_.end() ? found->second : nullptr;
}

void GtkAttributeColumns::scrollToRow(int row) {
    // The negative test has to come before the cast, which would turn -1 into a huge position.
    if (row < 0 || static_cast<guint>(row) >= rows_->get_n_items()) return;
    // The column view scrolls through the list inside it.
    for (Gtk::Widget* child = table_.get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (GTK_IS_LIST_VIEW(child->gobj()))
            gtk_widget_activate_action(child->gobj(), "list.scroll-to-item", "u", static_cast<guint>(row));
}

// Compares the row names in order with those in the list. If they match, the bound cells are
// refreshed and the selection stays; a changed name, count or order replaces the whole list and
// leaves nothing selected.
void GtkAttributeColumns::reloadData() {
    std::vector<Glib::ustring> names;
    for (std::string const& name : core_.rowNames()) names.emplace_back(name);
    bool same = names.size() == rows_->get_n_items();
    for (guint i = 0; same && i < names.size(); ++i) same = rows_->get_string(i) == names[i];
    if (same) {
        // The same rows show their values anew in place: a cell may be the caller, inside its
        // own signal, and must outlive the reload.
        for (auto const& [row, cell] : names_)
            cell->show(AttributeCellView::showAttribute(core_.chosenAttribute(row), core_.viewingNote()));
        for (auto const& [row, cell] : values_)
            cell->showAttribute(core_.chosenAttribute(row), core_.viewingNote(), row, &core_);
        return;
    }
    // Replacing the rows can change the selection too, so the flag covers the splice as well as
    // the explicit clearing.
    syncing_ = true;
    rows_->splice(0, rows_->get_n_items(), names);
    selection_->set_selected(GTK_INVALID_LIST_POSITION);
    syncing_ = false;
}

// Any negative row clears the selection. The change signal runs inside set_selected, so the flag
// is up exactly while the handler could mistake this for the user's choice.
void GtkAttributeColumns::showSelection(int row) {
    syncing_ = true;
    selection_->set_selected(row < 0 ? GTK_INVALID_LIST_POSITION : static_cast<guint>(row));
    syncing_ = false;
}

// Lists the bound value cells in ascending row order, since values_ is an ordered map. GTK may
// keep rows bound slightly out of view, and those are included. The text is what the field holds
// now, even if it has not been committed.
std::vector<AttributeView::VisibleRow> GtkAttributeColumns::visibleRows() const {
    std::vector<AttributeView::VisibleRow> rows;
    for (auto const& [row, cell] : values_)
        rows.push_back({row, cell->core().attrib(), cell->field().get_text(), cell->core().isEditing()});
    return rows;
}

// A row without a bound cell, for example one scrolled far away, is skipped silently; the two
// methods below do the same.
void GtkAttributeColumns::editValue(int row) {
    if (auto* cell = valueCell(row)) cell->edit();
}

void GtkAttributeColumns::valueCellWasSelected(int row) {
    if (auto* cell = valueCell(row)) cell->wasSelected();
}

void GtkAttributeColumns::valueCellWillDeselect(int row) {
    if (auto* cell = valueCell(row)) cell->willDeselect();
}

}  // namespace weft

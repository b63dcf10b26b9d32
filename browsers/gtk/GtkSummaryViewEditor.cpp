#include "browsers/gtk/GtkSummaryViewEditor.h"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/label.h>
#include <libintl.h>

namespace weft {

GtkSummaryViewEditor::GtkSummaryViewEditor() : GtkSelfOwningPopover(Gtk::PositionType::RIGHT) {
    rows_.set_row_spacing(4);
    rows_.set_column_spacing(6);
    buttons_.append(insert_);
    buttons_.append(delete_);
    box_.append(showHeadings_);
    box_.append(rows_);
    box_.append(buttons_);
    popover().set_child(box_);
    showHeadings_.signal_toggled().connect([this] {
        if (!reloading_) editor_.setShowHeadings(showHeadings_.get_active(), Cells(headings_));
    });
    insert_.signal_clicked().connect([this] {
        int const row = editor_.insertColumn(selected_);
        reload();
        select(row);
    });
    delete_.signal_clicked().connect([this] {
        int const row = editor_.deleteColumn(selected_);
        reload();
        select(row);
    });
}

GtkSummaryViewEditor* GtkSummaryViewEditor::Open(Node* container, Gtk::Widget& anchor) {
    auto* shown = new GtkSummaryViewEditor();
    shown->editor_.forNote(container);
    shown->reload();
    shown->showBeside(anchor);
    return shown;
}

void GtkSummaryViewEditor::reload() {
    reloading_ = true;
    showHeadings_.set_active(editor_.showHeadings());
    while (Gtk::Widget* child = rows_.get_first_child()) rows_.remove(*child);
    headings_.clear();
    expressions_.clear();
    rows_.attach(*Gtk::make_managed<Gtk::Label>(gettext("Heading")), 0, 0);
    rows_.attach(*Gtk::make_managed<Gtk::Label>(gettext("Expression")), 1, 0);
    for (int row = 0; row < editor_.numberOfRows(); ++row) {
        auto* heading = Gtk::make_managed<Gtk::Entry>();
        auto* expression = Gtk::make_managed<Gtk::Entry>();
        heading->set_text(editor_.headingAt(row));
        expression->set_text(editor_.expressionAt(row));
        expression->set_width_chars(30);
        for (Gtk::Entry* field : {heading, expression}) {
            auto focus = Gtk::EventControllerFocus::create();
            focus->signal_enter().connect([this, row] { select(row); });
            field->add_controller(focus);
            field->signal_changed().connect([this] {
                if (!reloading_) edited();
            });
        }
        rows_.attach(*heading, 0, row + 1);
        rows_.attach(*expression, 1, row + 1);
        headings_.push_back(heading);
        expressions_.push_back(expression);
    }
    reloading_ = false;
    select(selected_ < editor_.numberOfRows() ? selected_ : -1);
}

void GtkSummaryViewEditor::select(int row) {
    selected_ = row;
    delete_.set_sensitive(row >= 0);
}

Gtk::Entry* GtkSummaryViewEditor::headingField(int row) {
    return row >= 0 && static_cast<std::size_t>(row) < headings_.size() ? headings_[static_cast<std::size_t>(row)]
                                                                       : nullptr;
}

Gtk::Entry* GtkSummaryViewEditor::expressionField(int row) {
    return row >= 0 && static_cast<std::size_t>(row) < expressions_.size()
               ? expressions_[static_cast<std::size_t>(row)]
               : nullptr;
}

std::vector<std::string> GtkSummaryViewEditor::Cells(std::vector<Gtk::Entry*> const& fields) const {
    std::vector<std::string> cells;
    for (Gtk::Entry const* field : fields) cells.push_back(field->get_text());
    return cells;
}

void GtkSummaryViewEditor::edited() {
    editor_.summaryEdited(Cells(headings_), Cells(expressions_));
}

}  // namespace weft

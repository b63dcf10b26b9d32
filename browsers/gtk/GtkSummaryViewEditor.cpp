/*
 * Shows the columns of a container's summary table as grid rows of entries and passes each change
 * on to editor_, through which the table is read and written. Typing sends the text of every row
 * at once, while inserting, deleting and dropping change the columns and then rebuild the whole
 * grid through reload(). The row numbers caught in the signal handlers stay right only because of
 * that rebuild. selected_ follows the focus and tells the buttons which column to act on.
 */
#include "browsers/gtk/GtkSummaryViewEditor.h"

#include <gdkmm/contentprovider.h>
#include <glibmm/bytes.h>
#include <glibmm/main.h>
#include <gtkmm/dragsource.h>
#include <gtkmm/droptargetasync.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/image.h>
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
        // reload() sets the check box from the editor; without the flag that would come back here
        // as an edit.
        if (!reloading_) editor_.setShowHeadings(showHeadings_.get_active(), Cells(headings_));
    });
    insert_.signal_clicked().connect([this] {
        int const row = editor_.insertColumn(selected_);
        reload();
        // Comes after reload(), which settles on a selection of its own from the old row number.
        select(row);
    });
    delete_.signal_clicked().connect([this] {
        int const row = editor_.deleteColumn(selected_);
        reload();
        select(row);
    });
}

GtkSummaryViewEditor::~GtkSummaryViewEditor() {
    // The queued rebuild calls reload() on this object, so it must not outlive it.
    reloadLater_.disconnect();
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
    // The entries and handles were managed by the grid and went when they were removed, so the old
    // pointers are dropped before new ones are made.
    headings_.clear();
    expressions_.clear();
    handles_.clear();
    rows_.attach(*Gtk::make_managed<Gtk::Label>(gettext("Heading")), 1, 0);
    rows_.attach(*Gtk::make_managed<Gtk::Label>(gettext("Expression")), 2, 0);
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
        auto* handle = Gtk::make_managed<Gtk::Image>();
        handle->set_from_icon_name("list-drag-handle-symbolic");
        makeDraggable(*handle, {handle, heading, expression}, row);
        // Row 0 of the grid holds the captions, so table column 0 stands on grid row 1, column 1
        // on row 2.
        rows_.attach(*handle, 0, row + 1);
        rows_.attach(*heading, 1, row + 1);
        rows_.attach(*expression, 2, row + 1);
        handles_.push_back(handle);
        headings_.push_back(heading);
        expressions_.push_back(expression);
    }
    reloading_ = false;
    // The selection is kept by number: with row 2 selected and two rows left, 2 < 2 fails, nothing
    // is selected and the delete button goes grey.
    select(selected_ < editor_.numberOfRows() ? selected_ : -1);
}

void GtkSummaryViewEditor::makeDraggable(Gtk::Widget& handle, std::initializer_list<Gtk::Widget*> targets, int row) {
    auto source = Gtk::DragSource::create();
    source->set_actions(Gdk::DragAction::MOVE);
    source->signal_prepare().connect(
        [row](double, double) {
            // The number travels as text, but a drop inside this editor reads draggedRow_ and not
            // these bytes.
            std::string const text = std::to_string(row);
            return Gdk::ContentProvider::create(SummaryViewEditor::kDragFlavor, Glib::Bytes::create(text.data(), text.size()));
        },
        false);
    source->signal_drag_begin().connect([this, row](Glib::RefPtr<Gdk::Drag> const& drag) {
        ownDrag_ = drag;
        draggedRow_ = row;
    });
    source->signal_drag_end().connect([this](Glib::RefPtr<Gdk::Drag> const&, bool) {
        ownDrag_.reset();
        draggedRow_ = -1;
    });
    handle.add_controller(source);
    for (Gtk::Widget* target : targets) {
        auto drop = Gtk::DropTargetAsync::create(Gdk::ContentFormats::create(SummaryViewEditor::kDragFlavor),
                                                 Gdk::DragAction::MOVE);
        drop->signal_drop().connect(
            [this, row, target](Glib::RefPtr<Gdk::Drop> const& dropped, double, double y) {
                // Only a row of this editor: another editor numbers other columns.
                bool const ours = ownDrag_ && dropped->get_drag() == ownDrag_ && draggedRow_ >= 0;
                // On a widget 30 high, y 14 drops before the row and y 15 onto it.
                if (ours) dropRow(draggedRow_, row, y >= target->get_height() / 2.0);
                dropped->finish(ours ? Gdk::DragAction::MOVE : Gdk::DragAction{});
                return ours;
            },
            false);
        target->add_controller(drop);
    }
}

void GtkSummaryViewEditor::dropRow(int source, int row, bool onto) {
    // A drop on the row itself changes nothing, and a source number the table no longer has is
    // ignored.
    if (source < 0 || source >= editor_.numberOfRows() || source == row) return;
    editor_.acceptDrop(source, row, onto);
    // Rebuilt after the drop's signal has returned: the row dropped on goes with it.
    reloadLater_.disconnect();
    // A rebuild still waiting was dropped above, so two quick drops rebuild once.
    reloadLater_ = Glib::signal_idle().connect([this] {
        reload();
        return false;
    });
}

Gtk::Widget* GtkSummaryViewEditor::dragHandle(int row) {
    return row >= 0 && static_cast<std::size_t>(row) < handles_.size() ? handles_[static_cast<std::size_t>(row)]
                                                                      : nullptr;
}

void GtkSummaryViewEditor::select(int row) {
    selected_ = row;
    // With -1 there is no column to delete; inserting stays possible and passes the -1 on to the
    // editor.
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
    // Both lists run in table order, so the same index in each is one column's heading and
    // expression.
    editor_.summaryEdited(Cells(headings_), Cells(expressions_));
}

}  // namespace weft

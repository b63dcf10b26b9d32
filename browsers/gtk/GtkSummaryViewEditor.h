#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gdkmm/drag.h>
#include <gtkmm/grid.h>

#include <memory>
#include <string>
#include <vector>

#include "browsers/SummaryViewEditor.h"
#include "browsers/gtk/GtkSelfOwningPopover.h"

namespace weft {

// The summary table editor beside a container: a row per column of its table, the heading
// beside the expression, with buttons that insert and delete columns and a check box for the
// heading row. Every edit is written at once. It frees itself once closed. Main thread only.
class GtkSummaryViewEditor : public GtkSelfOwningPopover {
public:
    // Opens on the right of the widget.
    static GtkSummaryViewEditor* Open(Node* container, Gtk::Widget& anchor);
    ~GtkSummaryViewEditor() override;

    SummaryViewEditor& editor() { return editor_; }
    Gtk::CheckButton& showHeadingsButton() { return showHeadings_; }
    Gtk::Button& insertButton() { return insert_; }
    Gtk::Button& deleteButton() { return delete_; }
    int selectedRow() const { return selected_; }
    Gtk::Entry* headingField(int row);
    Gtk::Entry* expressionField(int row);
    // The handle a row is dragged by.
    Gtk::Widget* dragHandle(int row);
    // A row of this editor dropped onto a row, or before it, moves its column there.
    void dropRow(int source, int row, bool onto);

private:
    GtkSummaryViewEditor();
    void reload();
    void select(int row);
    std::vector<std::string> Cells(std::vector<Gtk::Entry*> const& fields) const;
    void edited();
    // Lets the row be dragged by the handle and take the editor's own rows dropped on its widgets.
    void makeDraggable(Gtk::Widget& handle, std::initializer_list<Gtk::Widget*> targets, int row);

    SummaryViewEditor editor_;
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 6};
    Gtk::CheckButton showHeadings_{"Show headings"};
    Gtk::Grid rows_;
    Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button insert_{"+"};
    Gtk::Button delete_{"\xe2\x88\x92"};
    std::vector<Gtk::Entry*> headings_;
    std::vector<Gtk::Entry*> expressions_;
    std::vector<Gtk::Widget*> handles_;
    Glib::RefPtr<Gdk::Drag> ownDrag_;
    int draggedRow_ = -1;
    sigc::connection reloadLater_;
    int selected_ = -1;
    bool reloading_ = false;
};

}  // namespace weft

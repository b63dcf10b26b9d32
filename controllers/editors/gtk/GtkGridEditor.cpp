/*
 * Builds the GTK pop-over for the grid controls and hangs it from the widget of the item being
 * edited. User input is copied into controls_ and a change method of the controller is called; the
 * controller answers through refresh(), which copies controls_ back into the widgets. The pop-over
 * has one parent at a time and must be detached before that parent or the editor goes away.
 */
#include "controllers/editors/gtk/GtkGridEditor.h"

#include <gtkmm/adjustment.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>
#include <pango/pango-font.h>

#include <string>

#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

GtkGridEditor::GtkGridEditor() : opacity_(Gtk::Adjustment::create(0, 0, 100, 1, 10)) {
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(6);
    // Titles sit in column 0 and controls run from column 1, so the three colour controls take
    // columns 1 to 3.
    auto row = [this](int at, char const* title, std::initializer_list<Gtk::Widget*> controls) {
        grid_.attach(*Gtk::make_managed<Gtk::Label>(title, Gtk::Align::END), 0, at);
        int column = 1;
        for (Gtk::Widget* control : controls) grid_.attach(*control, column++, at);
    };
    row(0, "Rows", {&rows_});
    row(1, "Columns", {&columns_});
    row(2, "Color", {&color_.widget(), &colorMod_.widget(), &colorWell_.widget()});
    row(3, "Opacity", {&opacity_});
    row(4, "Label font", {&font_, &labelSize_});
    row(5, "Labels", {&labels_});
    opacity_.set_hexpand(true);
    opacity_.set_digits(0);
    // Each field hands its text over and writes its attribute when Enter is pressed.
    auto field = [this](Gtk::Entry& entry, std::string GridController::Controls::*text,
                        void (GridController::*change)()) {
        // The two member pointers are captured by copy because this runs long after field() has
        // returned. The text must be stored before the change method, which reads it.
        entry.signal_activate().connect([this, &entry, text, change] {
            controls_.*text = entry.get_text();
            (controller_.*change)();
        });
    };
    field(rows_, &GridController::Controls::rowField, &GridController::changeRows);
    field(columns_, &GridController::Controls::columnField, &GridController::changeColumns);
    field(labels_, &GridController::Controls::labelField, &GridController::changeLabels);
    field(labelSize_, &GridController::Controls::labelSizeField, &GridController::changeLabelSize);
    opacity_.signal_value_changed().connect([this] {
        // refresh() moves the slider too. Without this check that would write the opacity back to
        // the note and start another update.
        if (refreshing_) return;
        controls_.opacityField = opacity_.get_value();
        controller_.changeOpacity();
    });
    font_.signal_clicked().connect([this] { chooseFont(); });
    popover_.set_child(grid_);
    popover_.set_position(Gtk::PositionType::RIGHT);
}

GtkGridEditor::~GtkGridEditor() {
    unhang();
}

void GtkGridEditor::openFor(Node* note, Gtk::Widget& item,
                            std::shared_ptr<platform::UndoManager> undoManager) {
    // For the same item the pop-over stays where it is; for another it is detached first, since a
    // widget can have only one parent.
    if (popover_.get_parent() != &item) {
        unhang();
        popover_.set_parent(item);
        // The pop-over leaves a dying item before the item is gone, and can be hung from another
        // later.
        parentGoing_ = item.signal_destroy().connect([this] { unhang(); });
    }
    controller_.forIn(note, std::move(undoManager));
}

void GtkGridEditor::openFor(Node* note, MapItemView& item) {
    // An item whose surface is not a GTK widget has nothing to hang from, so the request is
    // ignored.
    auto* widget = dynamic_cast<Gtk::Widget*>(item.surface());
    if (widget == nullptr) return;
    auto map = item.mapView();
    openFor(note, *widget, map != nullptr ? map->undoManager() : nullptr);
}

void GtkGridEditor::refresh() {
    // Stays set until every widget is filled, so that the slider's handler ignores the change made
    // here.
    refreshing_ = true;
    rows_.set_text(controls_.rowField);
    columns_.set_text(controls_.columnField);
    color_.refresh();
    colorMod_.refresh();
    colorWell_.refresh();
    opacity_.set_value(controls_.opacityField);
    font_.set_label(controls_.fontButton);
    labels_.set_text(controls_.labelField);
    labelSize_.set_text(controls_.labelSizeField);
    refreshing_ = false;
}

void GtkGridEditor::chooseFont() {
    GridController::LabelFont const current = controller_.setFont();
    auto* window = dynamic_cast<Gtk::Window*>(popover_.get_root());
    // Kept in a member because the response arrives after this method returns. Opening the chooser
    // again replaces the previous dialog.
    fontChooser_ = window != nullptr ? std::make_unique<Gtk::FontChooserDialog>("Label Font", *window)
                                     : std::make_unique<Gtk::FontChooserDialog>("Label Font");
    fontChooser_->set_modal(true);
    // The size goes last, where Pango reads it: Helvetica at 12 becomes "Helvetica 12.000000".
    fontChooser_->set_font(current.name + " " + std::to_string(current.size));
    fontChooser_->signal_response().connect([this](int response) {
        if (response == Gtk::ResponseType::OK) {
            Pango::FontDescription const chosen = fontChooser_->get_font_desc();
            // Pango counts 1024 units to the point, so 10752 becomes 10.5; dividing as double
            // keeps the fraction.
            controller_.changeFont(chosen.get_family(), static_cast<double>(chosen.get_size()) / PANGO_SCALE);
        }
        // Only hidden, not destroyed, as the dialog is still running this handler.
        fontChooser_->hide();
    });
    fontChooser_->show();
}

// Can be called repeatedly: with no parent it does nothing more than drop the connection.
void GtkGridEditor::unhang() {
    parentGoing_.disconnect();
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

}  // namespace weft

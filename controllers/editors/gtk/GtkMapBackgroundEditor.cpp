/*
 * Lays out the background controls in a popover and carries values between them and the editor
 * object. A moved opacity slider writes its value to controls_ and then calls editor_, while
 * refresh() goes the other way, from controls_ into the widgets. The popover hangs on one map
 * widget at a time, and unhang() releases it before a new parent is set or either side is
 * destroyed.
 */
#include "controllers/editors/gtk/GtkMapBackgroundEditor.h"

#include <gtkmm/adjustment.h>
#include <gtkmm/label.h>

namespace weft {

GtkMapBackgroundEditor::GtkMapBackgroundEditor() : fillOpacity_(Gtk::Adjustment::create(0, 0, 1, 0.01, 0.1)) {
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(6);
    // The title goes in column 0 and the controls from column 1 on: the three of row 0 take
    // columns 1, 2 and 3.
    auto row = [this](int at, char const* title, std::initializer_list<Gtk::Widget*> controls) {
        grid_.attach(*Gtk::make_managed<Gtk::Label>(title, Gtk::Align::END), 0, at);
        int column = 1;
        for (Gtk::Widget* control : controls) grid_.attach(*control, column++, at);
    };
    row(0, "Color", {&color_.widget(), &colorMod_.widget(), &colorWell_.widget()});
    row(1, "Accent", {&color2_.widget(), &color2Mod_.widget(), &color2Well_.widget()});
    row(2, "Pattern", {&pattern_.widget()});
    row(3, "Picture", {&fill_.widget()});
    row(4, "Opacity", {&fillOpacity_});
    grid_.attach(useAsDefault_, 1, 5);
    grid_.attach(resetToDefault_, 2, 5);
    fillOpacity_.set_hexpand(true);
    fillOpacity_.set_draw_value(false);
    fillOpacity_.signal_value_changed().connect([this] {
        // The set_value() call in refresh() emits this signal too; without the flag a refresh
        // would be taken for an edit.
        if (refreshing_) return;
        controls_.fillOpacitySlider = fillOpacity_.get_value();
        editor_.changeFillOpacity();
    });
    useAsDefault_.signal_clicked().connect([this] { editor_.useAsDefault(); });
    resetToDefault_.signal_clicked().connect([this] { editor_.resetToDefault(); });
    popover_.set_child(grid_);
    popover_.set_position(Gtk::PositionType::RIGHT);
}

GtkMapBackgroundEditor::~GtkMapBackgroundEditor() {
    unhang();
}

void GtkMapBackgroundEditor::openFor(Node* container, Gtk::Widget& map,
                                     std::shared_ptr<platform::UndoManager> undoManager,
                                     KlxMapBackgroundEditor::BackdropUpdate updateBackdrop) {
    // The popover gets its parent before the editor starts, since show() cannot pop it up without
    // one. Opened again on the same map, it keeps its parent and its destroy handler.
    if (popover_.get_parent() != &map) {
        unhang();
        popover_.set_parent(map);
        parentGoing_ = map.signal_destroy().connect([this] { unhang(); });
    }
    editor_.forIn(container, std::move(undoManager), std::move(updateBackdrop));
}

void GtkMapBackgroundEditor::refresh() {
    refreshing_ = true;
    for (GtkPopupBinding* binding : {&color_, &colorMod_, &color2_, &color2Mod_, &pattern_, &fill_})
        binding->refresh();
    colorWell_.refresh();
    color2Well_.refresh();
    fillOpacity_.set_value(controls_.fillOpacitySlider);
    refreshing_ = false;
}

void GtkMapBackgroundEditor::unhang() {
    parentGoing_.disconnect();
    // Without a parent there is nothing to release, as when the destructor follows the map's own
    // destruction.
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

}  // namespace weft

#pragma once

#include <giomm/simpleaction.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/colorbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>

#include <memory>

#include "textpane/ValueCellView.h"
#include "textpane/gtk/GtkMenuButton.h"

namespace weft {

// Where a value cell's text field comes from. A plain entry for now; the autocompleting field
// of the settings' text fields takes its place once it is in the tree.
std::unique_ptr<Gtk::Entry> MakeValueField();

// The name cell's widget.
class GtkAttributeCell : public Gtk::Label {
public:
    GtkAttributeCell();
    void show(CellLook const& look);
};

// The value cell's widget: the text field, checkbox, colour button, file or web button and
// value-menu button, shown as its core's display says.
class GtkValueCell : public Gtk::Box {
public:
    GtkValueCell();
    ~GtkValueCell() override;

    ValueCellView& core() { return core_; }
    Gtk::Entry& field() { return *field_; }
    Gtk::CheckButton& checkbox() { return checkbox_; }
    GtkMenuButton& menuButton() { return menuButton_; }
    void showAttribute(std::string const& attrib, Node* node, int row, AttributeView* table);
    // Shows what the core displays.
    void refresh();
    // Starts editing: the field takes the focus, or a font attribute opens the font chooser.
    void edit();
    void wasSelected() { core_.menuButton().reveal(core_.hasValueMenu()); }
    void willDeselect() { core_.menuButton().reveal(false); }

private:
    void clickURLButton();
    void browse();
    void reveal();
    void openPath(std::string const& path);

    ValueCellView core_;
    std::unique_ptr<Gtk::Entry> field_ = MakeValueField();
    Gtk::CheckButton checkbox_;
    Gtk::ColorButton swatch_;
    Gtk::Button urlButton_;
    GtkMenuButton menuButton_{core_.menuButton()};
    std::unique_ptr<Gtk::PopoverMenu> fileMenu_;
    Glib::RefPtr<Gio::SimpleAction> fileOpen_;
    Glib::RefPtr<Gtk::FileChooserNative> chooser_;
    // Set while the widget shows the core's state, so that its own signals are not the user's.
    bool syncing_ = false;
};

}  // namespace weft

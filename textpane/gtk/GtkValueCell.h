#pragma once

#include <giomm/simpleaction.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/colorbutton.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>

#include <functional>
#include <memory>

#include "textpane/ValueCellView.h"
#include "textpane/gtk/GtkMenuButton.h"
#include "views/controls/gtk/KlxAutocompletingTextField.h"

namespace weft {

// The attribute table's context menu over one of its cells: "Use Inherited Value" for the
// cell's row, enabled as the table validates it. A secondary click pops it up when `wanted`
// says so; otherwise the click is left to the cell's own widgets, with the item validated for
// their menus.
class GtkAttributeTableMenu {
public:
    // Whether a secondary click at a point of the cell is the menu's.
    using Wanted = std::function<bool(double x, double y)>;

    GtkAttributeTableMenu(Gtk::Widget& cell, Wanted wanted);
    ~GtkAttributeTableMenu();
    GtkAttributeTableMenu(GtkAttributeTableMenu const&) = delete;
    GtkAttributeTableMenu& operator=(GtkAttributeTableMenu const&) = delete;

    void setRow(AttributeView* table, int row);
    // Validates the item and pops the menu up at a point of the cell.
    void popUp(double x, double y);
    void validate();
    bool canUseInheritedValue() const { return useInheritedValue_->get_enabled(); }
    // The menu as the cell's own menus append it.
    static Glib::RefPtr<Gio::MenuModel> Items();

private:
    Gtk::Widget& cell_;
    AttributeView* table_ = nullptr;
    int row_ = -1;
    Glib::RefPtr<Gio::SimpleAction> useInheritedValue_;
    std::unique_ptr<Gtk::PopoverMenu> popover_;
};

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
    KlxAutocompletingTextField& field() { return field_; }
    Gtk::CheckButton& checkbox() { return checkbox_; }
    GtkMenuButton& menuButton() { return menuButton_; }
    Gtk::Button& urlButton() { return urlButton_; }
    GtkAttributeTableMenu& tableMenu() { return tableMenu_; }
    void showAttribute(std::string const& attrib, Node* node, int row, AttributeView* table);
    // Shows what the core displays.
    void refresh();
    // Starts editing: the field takes the focus, or a font attribute opens the font chooser.
    void edit();
    void wasSelected() { core_.menuButton().reveal(core_.hasValueMenu()); }
    void willDeselect() { core_.menuButton().reveal(false); }

private:
    // Replaces the field's text by a date while it is edited; nothing is written until the
    // field is committed.
    void insertDate(std::string const& date);
    bool wantsTableMenu(double x, double y);
    void clickURLButton();
    void browse();
    void reveal();
    void openPath(std::string const& path);

    ValueCellView core_;
    KlxAutocompletingTextField field_;
    Gtk::CheckButton checkbox_;
    Gtk::ColorButton swatch_;
    Gtk::Button urlButton_;
    GtkMenuButton menuButton_{core_.menuButton()};
    std::unique_ptr<Gtk::PopoverMenu> fileMenu_;
    Glib::RefPtr<Gio::SimpleAction> fileOpen_;
    Glib::RefPtr<Gio::SimpleAction> insertShortDate_;
    Glib::RefPtr<Gio::SimpleAction> insertShortDateTime_;
    // While the field is edited its own menu shows, and the file button keeps its menu;
    // elsewhere the table's shows.
    GtkAttributeTableMenu tableMenu_{*this, [this](double x, double y) { return wantsTableMenu(x, y); }};
    Glib::RefPtr<Gtk::FileChooserNative> chooser_;
    // Set while the widget shows the core's state, so that its own signals are not the user's.
    bool syncing_ = false;
};

}  // namespace weft

#pragma once

#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/listview.h>
#include <gtkmm/noselection.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringlist.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "inspectors/info/AttributePicker.h"
#include "inspectors/info/KeyAttributePicker.h"
#include "inspectors/info/gtk/GtkCategoryList.h"
#include "textpane/KlxTextPaneKeyAttributes.h"
#include "views/controls/gtk/KlxAttributeNameField.h"

namespace weft {

class GtkUnknownAttributePopover;

// The attribute picker's pop-over: a token field of the chosen names over the category list
// and the check boxes of the category's attributes.
class GtkAttributePicker : public Gtk::Popover, public AttributePicker::Shell {
public:
    explicit GtkAttributePicker(AttributePicker& core);
    ~GtkAttributePicker() override;

    KlxAttributeNameField& tokenField() { return tokens_; }

    void showTokens(std::string const& text) override;
    void reloadAttributeTable() override;
    void scrollAttributeListTo(int row) override;
    std::optional<std::string> fieldEditorText() const override;

private:
    void showRow(Gtk::CheckButton& box, int row);

    AttributePicker& core_;
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box tables_{Gtk::Orientation::HORIZONTAL, 6};
    KlxAttributeNameField tokens_;
    GtkCategoryList categories_;
    Glib::RefPtr<Gtk::StringList> attributeNames_ = Gtk::StringList::create({});
    Glib::RefPtr<Gtk::NoSelection> attributeSelection_ = Gtk::NoSelection::create(attributeNames_);
    Gtk::ListView attributes_;
    Gtk::ScrolledWindow attributeScroll_;
    std::map<int, Gtk::CheckButton*> rows_;
    bool syncing_ = false;
};

// The key attribute picker the text pane's "+" button opens, and the unknown-attribute pop-over
// that may follow it. Each showing keeps itself until it closes.
class GtkKeyAttributePicker : public KeyAttributePicking {
public:
    explicit GtkKeyAttributePicker(Gtk::Widget& anchor) : anchor_(anchor) {}
    void pick(Node* note, std::function<void()> changed) override;
    // Every text pane's key attributes use it.
    static void Install();

private:
    Gtk::Widget& anchor_;
};

}  // namespace weft

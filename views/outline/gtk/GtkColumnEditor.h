#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <functional>
#include <memory>

#include "foundation/graphics/SRect.h"
#include "views/outline/ColumnEditor.h"

namespace weft {

// The column editor's pop-over: attribute, width and format fields and a delete button.
// Closing reports to the core; Escape closes it without a report.
class GtkColumnEditor : public Gtk::Popover {
public:
    // Makes the attribute field; the default is a plain entry completing attribute names.
    using AttributeFieldMaker = std::function<std::unique_ptr<Gtk::Entry>(ColumnEditor& editor)>;
    static void InstallAttributeFieldMaker(AttributeFieldMaker maker);

    explicit GtkColumnEditor(std::shared_ptr<ColumnEditor> editor);
    ~GtkColumnEditor() override;

    // Fills the fields and pops up below the rectangle of the parent widget.
    void showBeneath(SRect const& rect);
    ColumnEditor& core() { return *editor_; }
    Gtk::Entry& attributeField() { return *attribute_; }
    Gtk::Entry& widthField() { return width_; }
    Gtk::Entry& formatField() { return format_; }
    Gtk::Label& formatLabel() { return formatLabel_; }
    Gtk::Button& deleteButton() { return delete_; }
    // Escape.
    void cancel();

private:
    std::shared_ptr<ColumnEditor> editor_;
    Gtk::Grid grid_;
    std::unique_ptr<Gtk::Entry> attribute_;
    Gtk::Entry width_;
    Gtk::Entry format_;
    Gtk::Label attributeLabel_{"Attribute"};
    Gtk::Label widthLabel_{"Width"};
    Gtk::Label formatLabel_;
    Gtk::Button delete_{"Delete"};
    bool reported_ = false;
};

}  // namespace weft

#pragma once

#include <gtkmm/scrolledwindow.h>

#include "textpane/gtk/GtkAttributeColumns.h"

namespace weft {

// A scrolled two-column table of an attribute table's names and values, over its core.
class GtkAttributeTable : public Gtk::ScrolledWindow, public GtkAttributeColumns {
public:
    explicit GtkAttributeTable(AttributeView& core);
    ~GtkAttributeTable() override;

private:
    AttributeView& core_;
};

}  // namespace weft

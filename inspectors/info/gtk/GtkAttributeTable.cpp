#include "inspectors/info/gtk/GtkAttributeTable.h"

namespace weft {

GtkAttributeTable::GtkAttributeTable(AttributeView& core) : GtkAttributeColumns(core) {
    set_child(table());
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_vexpand(true);
}

}  // namespace weft

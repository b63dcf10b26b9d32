/*
 * Puts an attribute table's columns in a vertical scroller and serves as the core's shell from
 * construction to destruction.
 */
#include "inspectors/info/gtk/GtkAttributeTable.h"

namespace weft {

GtkAttributeTable::GtkAttributeTable(AttributeView& core) : GtkAttributeColumns(core), core_(core) {
    set_child(table());
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_vexpand(true);
    core_.setShell(this);
}

GtkAttributeTable::~GtkAttributeTable() {
    core_.setShell(nullptr);
}

}  // namespace weft

/*
 * Gives a table a list model that stands only for a number of rows: its items are bare GObjects
 * without data, made when first asked for. resize() changes the count at the end of the list and
 * reports just the rows added or cut, so earlier items keep their identity. The list holds one
 * reference to each item it has made.
 */
#include "browsers/gtk/GtkRowList.h"

#include <gio/gio.h>

#include <vector>

// The list is a plain GObject: the toolkit asks it through the list model's interface alone.

namespace {

// GObject allocates this without running C++ constructors, so the vector is held by pointer, made
// in init and deleted in finalize. parent stays first so that the casts work.
struct WeftRowList {
    GObject parent;
    // An entry stays null until the table asks for its place.
    std::vector<GObject*>* items;
};

struct WeftRowListClass {
    GObjectClass parent;
};

GType RowListItemType(GListModel*) {
    return G_TYPE_OBJECT;
}

guint RowListCount(GListModel* list) {
    return static_cast<guint>(reinterpret_cast<WeftRowList*>(list)->items->size());
}

gpointer RowListItem(GListModel* list, guint position) {
    std::vector<GObject*>& items = *reinterpret_cast<WeftRowList*>(list)->items;
    // A null past the end is what the list model interface requires.
    if (position >= items.size()) return nullptr;
    // A reference to the slot, so a new item is stored and asking again returns the same object.
    // The caller gets a reference of its own on top of the list's.
    GObject*& item = items[position];
    if (item == nullptr) item = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    return g_object_ref(item);
}

void RowListInterface(GListModelInterface* iface) {
    iface->get_item_type = RowListItemType;
    iface->get_n_items = RowListCount;
    iface->get_item = RowListItem;
}

// With 5 items and first 3, places 3 and 4 are released and 3 remain. An item the table still
// holds lives until the table lets go. first must not exceed the size, or resize() would grow the
// list.
void ReleaseFrom(std::vector<GObject*>& items, std::size_t first) {
    for (std::size_t place = first; place < items.size(); ++place)
        if (items[place] != nullptr) g_object_unref(items[place]);
    items.resize(first);
}

}  // namespace

extern "C" {

GType weft_row_list_get_type();

G_DEFINE_TYPE_WITH_CODE(WeftRowList, weft_row_list, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(G_TYPE_LIST_MODEL, RowListInterface))

static void weft_row_list_init(WeftRowList* list) {
    list->items = new std::vector<GObject*>();
}

static void weft_row_list_finalize(GObject* object) {
    auto* list = reinterpret_cast<WeftRowList*>(object);
    // The list's own items go first; the parent's finalize comes last, as it ends the object
    // itself.
    ReleaseFrom(*list->items, 0);
    delete list->items;
    G_OBJECT_CLASS(weft_row_list_parent_class)->finalize(object);
}

static void weft_row_list_class_init(WeftRowListClass* type) {
    G_OBJECT_CLASS(type)->finalize = weft_row_list_finalize;
}

}  // extern "C"

namespace weft {

// The wrapper takes over the reference g_object_new() returns, so none is dropped here.
GtkRowList::GtkRowList()
    : model_(Glib::wrap(G_LIST_MODEL(g_object_new(weft_row_list_get_type(), nullptr)))) {}

// The vector changes before the signal, because listeners may ask for the count and items while
// handling it. Going from 3 to 5 reports 0 removed and 2 added at 3; from 5 to 3, 2 removed and 0
// added at 3. An equal count reports nothing.
void GtkRowList::resize(guint count) {
    auto* list = reinterpret_cast<WeftRowList*>(model_->gobj());
    guint const shown = static_cast<guint>(list->items->size());
    if (count == shown) return;
    if (count > shown) {
        list->items->resize(count, nullptr);
        g_list_model_items_changed(G_LIST_MODEL(list), shown, 0, count - shown);
    } else {
        ReleaseFrom(*list->items, count);
        g_list_model_items_changed(G_LIST_MODEL(list), count, shown - count, 0);
    }
}

}  // namespace weft

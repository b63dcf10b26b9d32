#include <gtest/gtest.h>

#include <gio/gio.h>
#include <giomm/init.h>

#include <tuple>
#include <vector>

#include "browsers/gtk/GtkRowList.h"

namespace weft {
namespace {

// The table asks for a row's object by its place: the list makes it then, and keeps it while
// the place stays; the table hears of every place added or dropped.
TEST(GtkRowList, AnObjectIsMadeWhenItsPlaceIsAskedForAndKeptWhileThePlaceStays) {
    // Run alone, nothing else has set up the wrappers of the list's interface.
    Gio::init();
    GtkRowList rows;
    std::vector<std::tuple<guint, guint, guint>> changes;
    rows.model()->signal_items_changed().connect(
        [&changes](guint position, guint removed, guint added) { changes.emplace_back(position, removed, added); });
    GListModel* list = rows.model()->gobj();

    rows.resize(100000);
    EXPECT_EQ(100000u, rows.size());
    EXPECT_EQ(100000u, g_list_model_get_n_items(list));
    EXPECT_EQ(nullptr, g_list_model_get_item(list, 100000));
    gpointer const first = g_list_model_get_item(list, 7);
    gpointer const again = g_list_model_get_item(list, 7);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(G_IS_OBJECT(first));
    g_object_unref(again);

    rows.resize(10);
    rows.resize(10);
    gpointer const kept = g_list_model_get_item(list, 7);
    EXPECT_EQ(first, kept);
    g_object_unref(kept);
    g_object_unref(first);
    rows.resize(0);
    EXPECT_EQ(0u, rows.size());
    EXPECT_EQ((std::vector<std::tuple<guint, guint, guint>>{{0, 0, 100000}, {10, 99990, 0}, {0, 10, 0}}), changes);
}

}  // namespace
}  // namespace weft

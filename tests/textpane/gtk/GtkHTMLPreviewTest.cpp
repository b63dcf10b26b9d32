/*
 * Loads pages into the HTML preview in a real window and checks what the web view does with them.
 * Loading runs in the main loop, so a test starts it, waits with Loaded() and only then reads the
 * title and address. The fixture records the addresses the preview hands to its opening callback.
 * The context menu is tested by emitting the web view's signal with a menu built by hand.
 */
#include <gtest/gtest.h>
#include <gtkmm/window.h>
#include <webkit/webkit.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "textpane/gtk/GtkHTMLPreview.h"

namespace weft {
namespace {

class GtkHTMLPreviewTest : public test::DisplayTest<> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        // A managed widget belongs to the window that holds it, so the fixture keeps a plain
        // pointer and must not use it once the window is gone.
        preview =
            Gtk::make_managed<GtkHTMLPreview>([this](std::string const& uri) { opened.push_back(uri); });
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(400, 300);
        window->set_child(*preview);
        window->present();
        ASSERT_TRUE(
            test::PumpMainLoopUntil([this] { return preview->isShowing(); }, std::chrono::seconds(5)));
    }
    void TearDown() override {
        if (window) window->destroy();
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    }
    // Gives false if the page is still loading after 20 seconds.
    bool Loaded() {
        return test::PumpMainLoopUntil([this] { return !webkit_web_view_is_loading(preview->webView()); },
                                       std::chrono::seconds(20));
    }
    std::string Title() {
        // WebKit gives null for a page without a title, which must not reach the string's
        // constructor.
        char const* title = webkit_web_view_get_title(preview->webView());
        return title ? title : "";
    }

    GtkHTMLPreview* preview = nullptr;
    std::unique_ptr<Gtk::Window> window;
    std::vector<std::string> opened;
};

TEST_F(GtkHTMLPreviewTest, APagesScriptDoesNotRunAndItsOwnLoadStaysPut) {
    // The script would rename the page to "ran", so a title of "static" shows that it did not run.
    preview->loadHTML(
        "<html><head><title>static</title></head><body>"
        "<script>document.title = 'ran';</script></body></html>",
        "file:///tmp/weftwander-preview/page.html");
    ASSERT_TRUE(Loaded());
    // The title can arrive a little after the load has ended.
    test::PumpMainLoopUntil([this] { return !Title().empty(); }, std::chrono::seconds(5));
    EXPECT_EQ(Title(), "static");
    EXPECT_STREQ(webkit_web_view_get_uri(preview->webView()), "file:///tmp/weftwander-preview/page.html");

    // A navigation the pane did not start is refused and the page stays.
    webkit_web_view_load_uri(preview->webView(), "file:///etc/hostname");
    // A refused navigation gives nothing to wait for, so the loop runs for a fixed time in which a
    // load could have begun.
    test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_STREQ(webkit_web_view_get_uri(preview->webView()), "file:///tmp/weftwander-preview/page.html");
    // The refused address was not passed on to be opened elsewhere either.
    EXPECT_TRUE(opened.empty());
}

TEST_F(GtkHTMLPreviewTest, TheContextMenuEndsWithPrintAfterTheWebViewsOwnItems) {
    WebKitContextMenu* menu = webkit_context_menu_new();
    webkit_context_menu_append(
        menu, webkit_context_menu_item_new_from_stock_action(WEBKIT_CONTEXT_MENU_ACTION_RELOAD));
    // Starting from TRUE shows that the FALSE below comes from the signal.
    gboolean handled = TRUE;
    g_signal_emit_by_name(preview->webView(), "context-menu", menu, nullptr, &handled);
    EXPECT_FALSE(handled) << "the web view shows the menu itself";
    // The one stock item put in above, and the print item added by the preview.
    ASSERT_EQ(webkit_context_menu_get_n_items(menu), 2u);
    EXPECT_EQ(webkit_context_menu_item_get_gaction(webkit_context_menu_last(menu)),
              G_ACTION(preview->printAction()->gobj()));
    g_object_unref(menu);
}

}  // namespace
}  // namespace weft

/*
 * Drives the column header bar, its editor and the cells' entries in a real GTK window. The bar
 * talks to StateOutline, which passes column changes on to a ViewState, so a test can read the
 * result of an edit from the state's column string. Clicks and the Enter key are emitted as GTK
 * signals, while Tab is handed straight to the field. Effects arrive through the main loop, so the
 * tests pump it until a condition holds before they go on.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/box.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>

#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/outline/OutlinePolicies.h"
#include "views/outline/gtk/GtkColumnEditor.h"
#include "views/outline/gtk/GtkColumnField.h"
#include "views/outline/gtk/GtkColumnHeader.h"

namespace weft {
namespace {

// An outline tab's state behind the bar.
class StateOutline : public KlxColumnable {
public:
    DrawingPolicy* drawingPolicy() const override { return state->drawingPolicy(); }
    LayoutPolicy* layoutPolicy() const override { return state->layoutPolicy(); }
    Hypertext* hypertext() const override { return document; }
    void updateColumnLayout() override { state->updateColumnLayout(); }
    // Counts the request and leaves the state alone, so the columns stay as the test set them.
    void toggleUseColumns() override { ++toggles; }
    void setColumnString(std::string const& text) override { state->setColumnString(text); }

    // Borrowed, like the document, and set by the fixture before the header is built; the
    // forwarding methods use it without a check.
    ViewState* state = nullptr;
    Hypertext* document = nullptr;
    int toggles = 0;
};

class GtkColumnHeaderTest : public test::DisplayTest<test::DrawingNotes> {
protected:
    // Ends early when the base class skips the test, which leaves the header and the window null.
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        // Has to come before beOutline, so that the state finds a maker for its outline policies.
        InstallOutlinePolicies();
        outline.state = &state;
        outline.document = document.get();
        state.setShowColumns(true);
        state.setColumnString("_(200);Width(100;2);Created(120;y)");
        state.beOutline();
        state.drawingPolicy()->WillDraw(SRect(0, 0, 600, 400));
        header = std::make_unique<GtkColumnHeader>(&outline);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(600, 100);
        header->set_valign(Gtk::Align::START);
        window->set_child(*header);
        window->present();
        header->core().updateForViewState(&state);
        state.drawingPolicy()->WillDraw(SRect(0, 0, 600, 400));
    }
    // Also runs after a skipped SetUp, hence the check. The window goes first because it holds the
    // header as its child. The policy maker is static and would otherwise stay installed for later
    // tests.
    void TearDown() override {
        if (window != nullptr) window->destroy();
        header.reset();
        ViewState::InstallPolicyMaker(ViewState::kOutline, {});
    }

    // As GTK reports a single click at the point.
    void Click(double x, double y, int clicks = 1) {
        GtkEventController* click = nullptr;
        GListModel* controllers = gtk_widget_observe_controllers(GTK_WIDGET(header->gobj()));
        for (guint i = 0; i < g_list_model_get_n_items(controllers) && click == nullptr; ++i) {
            // The list hands out a reference of its own, which is dropped right away; the widget
            // keeps its controller alive, so the pointer stays usable after that.
            auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
            if (GTK_IS_GESTURE_CLICK(controller)) click = controller;
            g_object_unref(controller);
        }
        g_object_unref(controllers);
        // Ends this method alone; the calling test runs on.
        ASSERT_NE(click, nullptr);
        g_signal_emit_by_name(click, "pressed", clicks, x, y);
        g_signal_emit_by_name(click, "released", clicks, x, y);
    }

    // Whether the window's keys go to the entry (to the text inside it).
    bool Focused(Gtk::Entry& entry) const {
        Gtk::Widget* focus = window->get_focus();
        return focus != nullptr && (focus == &entry || focus->is_ancestor(entry));
    }

    ViewState state;
    StateOutline outline;
    std::unique_ptr<GtkColumnHeader> header;
    std::unique_ptr<Gtk::Window> window;
};

// The height changes over time, so the test waits for 24 and for 0 instead of reading it at once.
// A click at (12, 12) asks for the columns even while the bar is shut.
TEST_F(GtkColumnHeaderTest, TheBarSlidesOpenWithColumnsAndShutWithout) {
    EXPECT_TRUE(
        test::PumpMainLoopUntil([this] { return header->get_content_height() == 24; }, test::kPatience));
    state.setShowColumns(false);
    header->core().updateForViewState(&state);
    EXPECT_TRUE(
        test::PumpMainLoopUntil([this] { return header->get_content_height() == 0; }, test::kPatience));
    Click(12, 12);
    EXPECT_EQ(1, outline.toggles);
}

TEST_F(GtkColumnHeaderTest, AClickOpensTheEditorWhoseCloseStoresTheFields) {
    ASSERT_TRUE(test::PumpMainLoopUntil([this] { return header->get_height() == 24; }, test::kPatience));
    // A double click opens no editor. At x 260 it falls in Width, which follows the 200 of the
    // name column.
    Click(260, 12, 2);
    EXPECT_EQ(nullptr, header->editor());
    Click(260, 12);
    ASSERT_NE(nullptr, header->editor());
    GtkColumnEditor& editor = *header->editor();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return editor.get_visible(); }, test::kPatience));
    EXPECT_EQ("Width", std::string(editor.attributeField().get_text()));
    EXPECT_EQ("100", std::string(editor.widthField().get_text()));
    EXPECT_EQ("Decimals", std::string(editor.formatLabel().get_text()));
    // A width that is no number is stored as 50. Enter in the field closes the editor, and closing
    // it is what stores both fields.
    editor.widthField().set_text("abc");
    editor.formatField().set_text("0");
    g_signal_emit_by_name(editor.widthField().gobj(), "activate");
    EXPECT_TRUE(test::PumpMainLoopUntil(
        [&] { return state.columnString() == "_(200);Width(50;0);Created(120;y);"; }, test::kPatience))
        << state.columnString();

    // This point falls in Created, past 200 + 100. It holds a date, so the label reads "Format"
    // where a number column has "Decimals".
    Click(350, 12);
    ASSERT_NE(nullptr, header->editor());
    EXPECT_EQ("Format", std::string(header->editor()->formatLabel().get_text()));
    header->editor()->attributeField().set_text("Modified");
    header->editor()->cancel();
    // Waits for the editor to close, since an edit would be stored on closing; after cancel the
    // string must be unchanged.
    test::PumpMainLoopUntil([&] { return !header->editor()->get_visible(); }, test::kPatience);
    EXPECT_EQ("_(200);Width(50;0);Created(120;y);", state.columnString());

    Click(350, 12);
    // An empty attribute removes the whole column once the editor closes.
    header->editor()->attributeField().set_text("");
    header->editor()->popdown();
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return state.columnString() == "_(200);Width(50;0);"; },
                                        test::kPatience))
        << state.columnString();
}

TEST_F(GtkColumnHeaderTest, TabInACellEntryMovesTheKeysToTheNextShownCell) {
    auto first = std::make_unique<GtkColumnField>();
    auto hidden = std::make_unique<GtkColumnField>();
    auto last = std::make_unique<GtkColumnField>();
    // These references outlast the moves below: moving a unique_ptr hands over the field and
    // leaves the entry where it is.
    Gtk::Entry& firstEntry = first->widget();
    Gtk::Entry& lastEntry = last->widget();
    Gtk::Box row(Gtk::Orientation::HORIZONTAL);
    for (Gtk::Entry* entry : {&firstEntry, &hidden->widget(), &lastEntry}) row.append(*entry);
    window->set_child(row);
    ColumnView a(SRect(0, 0, 80, 16), std::move(first));
    ColumnView b(SRect(80, 0, 160, 16), std::move(hidden));
    ColumnView c(SRect(160, 0, 240, 16), std::move(last));
    a.SetNextKeyView(&b);
    b.SetNextKeyView(&c);
    c.SetNextKeyView(&a);
    Node* separator = Make("");
    separator->SetBoolean("Separator", true);
    LayoutInfo record(separator);
    // The separator hides the middle cell, so Tab must pass over it in both directions.
    b.ForNode(&record, PColor::Black(), "Width", "2");

    a.DoClick();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return Focused(firstEntry); }, test::kPatience));
    // A true answer says the key was dealt with, so GTK does not move the focus itself.
    EXPECT_TRUE(static_cast<GtkColumnField*>(a.Field())->keyPressed(GDK_KEY_Tab, Gdk::ModifierType{}));
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return Focused(lastEntry); }, test::kPatience));
    // GDK reports Shift+Tab as a key of its own, so no modifier is needed here.
    EXPECT_TRUE(
        static_cast<GtkColumnField*>(c.Field())->keyPressed(GDK_KEY_ISO_Left_Tab, Gdk::ModifierType{}));
    EXPECT_TRUE(test::PumpMainLoopUntil([&] { return Focused(firstEntry); }, test::kPatience));
    // The row lives on the stack, so the window has to let go of it before the test returns.
    window->unset_child();
}

}  // namespace
}  // namespace weft

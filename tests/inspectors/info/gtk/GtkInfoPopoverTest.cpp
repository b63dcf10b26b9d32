#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/window.h>

#include <string>

#include "formats/settings/NodeSettings.h"
#include "inspectors/info/GetInfoPanels.h"
#include "inspectors/info/gtk/GtkInfoPanels.h"
#include "inspectors/info/gtk/GtkInfoPopover.h"
#include "tests/inspectors/info/InfoFixture.h"
#include "tests/support/VirtualDisplay.h"

namespace weft::test {
namespace {

class InfoPopoverTest : public InfoTest {
protected:
    static void SetUpTestSuite() { display_ = VirtualDisplay::StartGtk(); }
    void SetUp() override {
        if (!display_) GTEST_SKIP() << "no display";
        window = std::make_unique<Gtk::Window>();
        window->set_child(anchor);
        window->present();
        Settle();
    }
    void TearDown() override {
        if (popover != nullptr) popover->popdown();
        Settle();
        window.reset();
        Settle();
    }

    static void Settle() {
        while (Glib::MainContext::get_default()->iteration(false)) {
        }
    }

    std::unique_ptr<Gtk::Window> window;
    Gtk::Button anchor{"anchor"};
    GtkInfoPopover* popover = nullptr;

private:
    static inline bool display_ = false;
};

TEST_F(InfoPopoverTest, GetInfoOpensBesideItsAnchorOnTheRememberedPanelWithInactiveRowsDimmed) {
    NodeSettings(note).GetInfoPane("info");
    popover = GtkInfoPopover::Open(note, anchor, undo);
    Settle();
    ASSERT_TRUE(popover->get_visible());
    EXPECT_EQ(popover->get_parent(), &anchor);
    EXPECT_EQ(popover->view().nameField().get_text().raw(), "A");
    EXPECT_EQ(popover->controller().selectedPanel(), 4);
    auto* shown = dynamic_cast<GtkNoteInfoPanel*>(popover->view().currentPanelView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->field(3).get_text().raw(), "0");
    Gtk::Label* agent = popover->view().rowLabel(0);
    Gtk::Label* info = popover->view().rowLabel(4);
    ASSERT_TRUE(agent != nullptr && info != nullptr);
    EXPECT_TRUE(agent->has_css_class("dim-label"));
    EXPECT_FALSE(info->has_css_class("dim-label"));
}

TEST_F(InfoPopoverTest, ChoosingARowInTheListShowsItsPanelAndRemembersIt) {
    popover = GtkInfoPopover::Open(note, anchor, undo);
    Settle();
    auto selection = std::dynamic_pointer_cast<Gtk::SingleSelection>(popover->view().paneList().get_model());
    ASSERT_NE(selection, nullptr);
    selection->set_selected(1);
    Settle();
    EXPECT_EQ(NodeSettings(note).GetInfoPane(), "attributes");
    EXPECT_NE(dynamic_cast<GtkAttributeInfoPanel*>(popover->view().currentPanelView()), nullptr);
}

TEST_F(InfoPopoverTest, ADetachedWindowIsTitledWithPanelAndNoteAndClosesWhenTheNoteIsDeleted) {
    NodeSettings(note).GetInfoPane("text");
    popover = GtkInfoPopover::Open(note, anchor, undo);
    Settle();
    g_signal_emit_by_name(popover->detachButton().gobj(), "clicked");
    Settle();
    GtkInfoWindow* detached = popover->detachedWindow();
    ASSERT_NE(detached, nullptr);
    EXPECT_TRUE(detached->get_visible());
    EXPECT_FALSE(popover->get_visible());
    EXPECT_EQ(detached->get_title().raw(), "text: A");
    EXPECT_FALSE(popover->controller().panels().popoverHasClosed());

    // As the document tells its listeners of a note the user deleted.
    note->Hide(true);
    popover->controller().detachedController()->willDelete(note);
    Settle();
    EXPECT_FALSE(detached->get_visible());
    EXPECT_TRUE(popover->controller().panels().popoverHasClosed());
    popover = nullptr;  // it goes by itself once nothing of it is up
    Settle();
}

}  // namespace
}  // namespace weft::test

/*
 * Opens the treemap settings popover in a real GTK window and follows it from opening to release.
 * The fixture installs the GTK shell, gives the first tab a treemap and waits until the strip has
 * been laid out. The test then opens the popover on that tab, enters a weight, closes it and waits
 * for its weak pointer to expire.
 */
#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <memory>

#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "tests/views/tabs/TabsFixture.h"
#include "views/tabs/gtk/GtkTabStrip.h"
#include "views/treemap/KlxTreemapPopover.h"
#include "views/treemap/gtk/GtkTreemapPopover.h"

namespace weft {
namespace {

// A window with a tab strip whose first tab shows a treemap.
class TreemapPopoverShell : public test::DisplayTest<test::TabsTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to stop
        // by itself. The window then stays null, which TearDown allows for.
        if (IsSkipped()) return;
        GtkTreemapPopover::Install();
        Fill(2, 150);
        tab = strip->tab(0);
        tab->viewState()->beTreemap();
        widget = std::make_unique<GtkTabStrip>();
        widget->attach(strip);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(static_cast<int>(strip->Width()), 200);
        window->set_child(*widget);
        window->present();
        // A presented window gets its size only while the main loop runs, and until then the strip
        // has no width.
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return widget->get_width() > 0; }, test::kPatience));
    }
    void TearDown() override {
        KlxTreemapPopover::InstallShellMaker({});
        if (window != nullptr) window->destroy();
    }

    CorvelTab* tab = nullptr;
    std::unique_ptr<GtkTabStrip> widget;
    std::unique_ptr<Gtk::Window> window;
};

TEST_F(TreemapPopoverShell, ThePopoverShowsTheTabsSettingsBelowItAndWritesEdits) {
    std::weak_ptr<KlxTreemapPopover> kept;
    {
        auto popover = KlxTreemapPopover::Make();
        popover->For(*tab);
        kept = popover;
    }
    // Nobody else holds it while it is up.
    auto popover = kept.lock();
    ASSERT_NE(nullptr, popover);
    auto* shell = dynamic_cast<GtkTreemapPopover*>(popover->shell());
    ASSERT_NE(nullptr, shell);
    EXPECT_TRUE(shell->isShown());
    EXPECT_EQ(widget.get(), shell->popover().get_parent());
    EXPECT_EQ("", shell->weightField()->get_text());
    EXPECT_EQ("$Color", shell->borderColorField()->get_text());

    shell->weightField()->set_text("$Width");
    // Setting the text does not emit activate, so the signal is sent by hand, as Enter would. The
    // expression is checked with no turn of the main loop between, so the edit must be written
    // within the signal.
    g_signal_emit_by_name(shell->weightField()->gobj(), "activate");
    EXPECT_EQ("$Width", tab->viewState()->treemapExpression());
    EXPECT_FALSE(host->shown.empty());

    // Closed, it lets itself go.
    popover.reset();
    // The test's own reference goes first, or the weak pointer could never expire. The raw shell
    // pointer stays usable because the popover holds itself until it closes.
    shell->popover().popdown();
    ASSERT_TRUE(test::PumpMainLoopUntil([&kept] { return kept.expired(); }, test::kPatience));
}

}  // namespace
}  // namespace weft

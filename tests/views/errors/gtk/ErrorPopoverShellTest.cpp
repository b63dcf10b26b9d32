/*
 * Runs the error view controller with the real GTK button and popover in place of fakes. The
 * controller is made first, the popover is built on it and handed back through SetPopover, and a
 * button joins by UpdateErrorButton. List changes reach the widgets only after the main loop has
 * run, while dismissing and showing take effect at once.
 */
#include <gtest/gtest.h>
#include <gtkmm/window.h>

#include <memory>

#include "model/errors/KlxError.h"
#include "platform/MainQueue.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "views/errors/KlxErrorViewController.h"
#include "views/errors/gtk/GtkErrorButton.h"
#include "views/errors/gtk/GtkErrorPopover.h"
#include "views/errors/gtk/KlxErrorView.h"

namespace weft::test {
namespace {

// The helpers are static because they use nothing from the fixture. RunQueuedMainWork waits for a
// marker of its own, so what was queued earlier has been handled when it returns.
class ErrorPopoverShell : public DisplayTest<> {
protected:
    static void RunQueuedMainWork() {
        bool reached = false;
        platform::RunOnMain([&reached] { reached = true; });
        ASSERT_TRUE(PumpMainLoopUntil([&reached] { return reached; }, kPatience));
    }

    static std::shared_ptr<KlxError> Error(std::string const& argument) {
        auto error = KlxError::MissingTemplate();
        error->SetArgument(argument);
        return error;
    }
};

TEST_F(ErrorPopoverShell, TheButtonAndRowsFollowTheList) {
    auto controller = std::make_shared<KlxErrorViewController>();
    auto popover = std::make_shared<GtkErrorPopover>(controller);
    controller->SetPopover(popover);
    Gtk::Button widget;
    auto button = std::make_shared<GtkErrorButton>(widget);

    controller->UpdateErrorButton(button);
    EXPECT_FALSE(widget.get_sensitive());
    // With an empty list the button is not just insensitive but bare: its image is removed, so the
    // widget has no child.
    EXPECT_EQ(widget.get_child(), nullptr);

    controller->ErrorList().Add(Error("/a"));
    controller->ErrorList().Add(KlxError::TestError());
    RunQueuedMainWork();
    EXPECT_TRUE(widget.get_sensitive());
    EXPECT_NE(widget.get_child(), nullptr);
    // Two errors give rows 0 and 1. GTK answers null for an index past the last row, which is how
    // the end of the list is checked here and below.
    ASSERT_NE(popover->Rows().get_row_at_index(1), nullptr);
    EXPECT_EQ(popover->Rows().get_row_at_index(2), nullptr);
    EXPECT_EQ(popover->SelectedRow(), -1);

    popover->Rows().select_row(*popover->Rows().get_row_at_index(0));
    EXPECT_EQ(popover->SelectedRow(), 0);
    // Removes "/a" and rebuilds the rows without a turn of the main loop, so the test error is now
    // at index 0. It has no note, hence the empty path.
    controller->Dismiss();
    auto const* row = dynamic_cast<KlxErrorView const*>(popover->Rows().get_row_at_index(0)->get_child());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Message(), "test error");
    EXPECT_EQ(row->Path(), "");
    EXPECT_EQ(popover->Rows().get_row_at_index(1), nullptr);
}

TEST_F(ErrorPopoverShell, ShowsByTheWindowsButton) {
    auto controller = std::make_shared<KlxErrorViewController>();
    auto popover = std::make_shared<GtkErrorPopover>(controller);
    controller->SetPopover(popover);
    Gtk::Window window;
    Gtk::Button widget;
    window.set_child(widget);
    window.present();
    // Presenting a window does not map its widgets at once, and the popover needs a mapped button
    // to point at, so the test waits for that first.
    ASSERT_TRUE(PumpMainLoopUntil([&widget] { return widget.get_mapped(); }, kPatience));

    controller->Show();
    // With no button given, the GTK popover has nothing to hang on and stays closed.
    EXPECT_FALSE(popover->IsShown());
    auto button = std::make_shared<GtkErrorButton>(widget);
    controller->UpdateErrorButton(button);
    controller->Show();
    EXPECT_TRUE(popover->IsShown());
    // Asking again while it is open must leave it open, not toggle it.
    controller->Show();
    EXPECT_TRUE(popover->IsShown());
    // The window and its button go first; the popover lets go of them.
    window.destroy();
}

}  // namespace
}  // namespace weft::test

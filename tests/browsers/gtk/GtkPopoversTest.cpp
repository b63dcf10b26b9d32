/*
 * Drives the explode, link, roadmap and table pop-overs through their real GTK widgets, with the
 * notes and undo manager behind them. A test opens a pop-over on a button, lets the main loop
 * settle so that it is shown, acts through widgets or the pop-over's own calls, then checks notes
 * and controls. Open hands back a plain pointer to an object that frees itself once closed, so the
 * pointer must not be used after the pop-over has closed and the loop has run.
 */
#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/stringlist.h>
#include <gtkmm/window.h>

#include <memory>
#include <string>

#include "browsers/gtk/GtkExplodePopover.h"
#include "browsers/gtk/GtkLinkBrowser.h"
#include "browsers/gtk/GtkRoadmapPopover.h"
#include "browsers/gtk/GtkSummaryViewEditor.h"
#include "language/Language.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/Changeable.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/NodeText.h"
#include "platform/UndoManager.h"
#include "tests/export/ExportNotes.h"
#include "tests/support/DisplayTest.h"

namespace weft::test {
namespace {

class PopoversTest : public DisplayTest<ExportNotes> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before a window is made.
        if (IsSkipped()) return;
        InstallLanguage();
        window = std::make_unique<Gtk::Window>();
        window->set_child(anchor);
        window->present();
        Settle();
    }
    // Pending work runs before and after the window goes, so that what its end leaves queued is
    // done while the language is still installed.
    void TearDown() override {
        Settle();
        window.reset();
        Settle();
        Action::Install(nullptr);
    }
    static void Settle() {
        // iteration(false) does not block and returns false once nothing is ready, so this runs
        // what is pending now but does not wait for a later timeout.
        while (Glib::MainContext::get_default()->iteration(false)) {
        }
    }

    std::unique_ptr<Gtk::Window> window;
    Gtk::Button anchor{"anchor"};
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
};

// Each pop-over owns itself: it goes once closed, or once the widget it points at goes.
TEST_F(PopoversTest, EveryPopoverFreesItselfWhenItsWidgetGoes) {
    Node* note = Make("Note");
    NodeText(note).SetText("One.\nTwo");
    // A second window, so that the button can go while its window stays open.
    Gtk::Window other;
    auto* box = Gtk::make_managed<Gtk::Box>();
    other.set_child(*box);
    auto* going = Gtk::make_managed<Gtk::Button>("going");
    box->append(*going);
    other.present();
    Settle();
    GtkExplodePopover::Open(note, *going, undo);
    GtkLinkBrowser::Open(note, *going, undo);
    GtkRoadmapPopover::Open(note, *going);
    GtkSummaryViewEditor::Open(note, *going);
    Settle();
    // The button is managed by the box, so removing it ends it while four pop-overs still point at
    // it; the Settle that follows runs whatever they queued on its going.
    box->remove(*going);
    Settle();
    EXPECT_EQ(box->get_first_child(), nullptr);
    other.close();
}

TEST_F(PopoversTest, ExplodingAThreeLineNoteMakesThreeNotesAndClosesThePopover) {
    Node* note = Make("Source");
    NodeText(note).SetText("One.\nTwo!\nThree");
    GtkExplodePopover* popover = GtkExplodePopover::Open(note, anchor, undo);
    Settle();
    ASSERT_TRUE(popover->popover().get_visible());
    // The sample is the first piece's title, without the full stop that ends the line.
    EXPECT_EQ(popover->sampleTitle().get_text().raw(), "One");
    EXPECT_TRUE(popover->explodeButton().get_sensitive());
    EXPECT_FALSE(popover->delimiterField().get_visible());
    // The field for a delimiter shows only while its button is on; it is switched off again so
    // that the explosion goes by lines.
    popover->atDelimiterButton().set_active(true);
    EXPECT_TRUE(popover->delimiterField().get_visible());
    popover->atDelimiterButton().set_active(false);
    // Closes the pop-over as well, so after the next Settle only the notes are looked at.
    popover->explode();
    Settle();
    Node* container = note->YoungestSon();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "exploded notes");
    int made = 0;
    for (Node* child = container->Son(); child != nullptr; child = child->Brother()) ++made;
    EXPECT_EQ(made, 3);
    // One step takes back the whole explosion: the container is hidden, and its pointer can still
    // be asked.
    undo->Undo();
    EXPECT_TRUE(container->IsHidden());
}

TEST_F(PopoversTest, TheTableEditorWritesEveryEditAndInsertsBesideTheSelectedRow) {
    Node* container = Make("Container");
    Make("child", container);
    container->Set("TableExpression", "$Name");
    GtkSummaryViewEditor* editor = GtkSummaryViewEditor::Open(container, anchor);
    Settle();
    ASSERT_TRUE(editor->popover().get_visible());
    EXPECT_FALSE(editor->showHeadingsButton().get_active());
    // No row is selected yet, so there is nothing to delete.
    EXPECT_FALSE(editor->deleteButton().get_sensitive());
    ASSERT_NE(editor->expressionField(0), nullptr);
    EXPECT_EQ(editor->expressionField(0)->get_text().raw(), "$Name");
    // Setting the text is enough for the note to be written, without Enter or a change of focus;
    // the sum gets its parentheses on the way.
    editor->expressionField(0)->set_text("$Width+1");
    EXPECT_EQ(container->GetString("TableExpression"), "($Width+1)");
    // Emits the signal a real click would. With no row selected the new column goes first and is
    // selected, and the old one moves from row 0 to row 1.
    g_signal_emit_by_name(editor->insertButton().gobj(), "clicked");
    EXPECT_EQ(editor->selectedRow(), 0);
    EXPECT_EQ(editor->headingField(0)->get_text().raw(), "new column");
    EXPECT_EQ(editor->expressionField(1)->get_text().raw(), "($Width+1)");
    // Deletes the selected new column, so the old one is back at row 0.
    g_signal_emit_by_name(editor->deleteButton().gobj(), "clicked");
    EXPECT_EQ(editor->expressionField(0)->get_text().raw(), "($Width+1)");
    editor->popover().popdown();
    Settle();
}

TEST_F(PopoversTest, ATableEditorRowDroppedOnAnotherMovesItsColumnThere) {
    Node* container = Make("Container");
    container->Set("TableExpression", "$Name+'|'+$Width+'|'+$Height");
    GtkSummaryViewEditor* editor = GtkSummaryViewEditor::Open(container, anchor);
    Settle();
    ASSERT_NE(editor->dragHandle(2), nullptr);
    // Three terms make rows 0 to 2; a row past the end has no handle.
    EXPECT_EQ(editor->dragHandle(3), nullptr);
    // Row 2, $Height, takes row 1 and pushes $Width down.
    editor->dropRow(2, 1, true);
    Settle();
    std::vector<std::string> shown;
    // expressionField gives null past the last row, which ends the loop without a row count.
    for (int row = 0; editor->expressionField(row) != nullptr; ++row)
        shown.push_back(editor->expressionField(row)->get_text());
    EXPECT_EQ(shown, (std::vector<std::string>{"$Name", "$Height", "$Width"}));
    EXPECT_EQ(container->GetString("TableExpression"), "$Name+'|'+$Height+'|'+$Width");
    editor->popover().popdown();
    Settle();
}

TEST_F(PopoversTest, TheLinkBrowsersMenusRestyleTheChosenLinkAndItsKeysDeleteIt) {
    Node* source = Make("Source");
    for (char const* name : {"One", "Two", "Three"}) {
        LinkRecord record(source, Make(name));
        document->CreateLink(record);
    }
    // Asked for before the browser opens, so that its type menu has "cites" to list.
    document->GetLinkTypes()->Get("cites", true);
    GtkLinkBrowser* browser = GtkLinkBrowser::Open(source, anchor, undo);
    Settle();
    // Starts from no chosen link, whatever the browser selects when it opens.
    browser->table().unselect_all();
    EXPECT_FALSE(browser->linkTypeMenu().get_sensitive()) << "off without a chosen link";
    EXPECT_FALSE(browser->colorMenu().get_sensitive());
    browser->table().select_row(*browser->table().get_row_at_index(0));
    ASSERT_TRUE(browser->linkTypeMenu().get_sensitive());
    // Finds a title's place in a menu. A menu without a string list and a title that is missing
    // both give GTK_INVALID_LIST_POSITION, which is asserted against first because selecting it
    // would clear the menu's choice.
    auto rowOf = [](Gtk::DropDown& menu, std::string const& title) {
        auto titles = std::dynamic_pointer_cast<Gtk::StringList>(menu.get_model());
        for (guint row = 0; titles && row < titles->get_n_items(); ++row)
            if (titles->get_string(row).raw() == title) return row;
        return GTK_INVALID_LIST_POSITION;
    };
    ASSERT_NE(rowOf(browser->linkTypeMenu(), "cites"), GTK_INVALID_LIST_POSITION);
    browser->linkTypeMenu().set_selected(rowOf(browser->linkTypeMenu(), "cites"));
    EXPECT_EQ(browser->controller().chosenLink()->Name(), "cites");
    ASSERT_NE(rowOf(browser->colorMenu(), "red"), GTK_INVALID_LIST_POSITION);
    browser->colorMenu().set_selected(rowOf(browser->colorMenu(), "red"));
    EXPECT_EQ(browser->controller().chosenLink()->GetColorString(), "red");

    // Deletes One from row 0: Two moves up and the selection stays at 0.
    EXPECT_TRUE(browser->keyPressed(GDK_KEY_Delete));
    EXPECT_EQ(browser->controller().numberOfRows(), 2);
    EXPECT_EQ(browser->controller().cellAt(0).name, "Two");
    EXPECT_EQ(browser->controller().selectedRow(), 0);
    // Lets the list catch up with the deletion before one of its row widgets is fetched.
    Settle();
    browser->table().select_row(*browser->table().get_row_at_index(1));
    // Row 1 is Three, the last row, so nothing moves up into its place and the selection goes to
    // row 0.
    EXPECT_TRUE(browser->keyPressed(GDK_KEY_BackSpace));
    EXPECT_EQ(browser->controller().numberOfRows(), 1);
    EXPECT_EQ(browser->controller().selectedRow(), 0) << "the row above";
    // A key the browser has no use for is reported as not handled.
    EXPECT_FALSE(browser->keyPressed(GDK_KEY_a));
    // Brings back Three alone, from 1 row to 2; one step for both deletions would give 3.
    undo->Undo();
    EXPECT_EQ(browser->controller().numberOfRows(), 2) << "a deletion is undone by itself";
    browser->popover().popdown();
    Settle();
}

TEST_F(PopoversTest, TheLinkBrowserListsTheLinksAndUpIsOffOnTheFirstRow) {
    Node* source = Make("Source");
    for (char const* name : {"One", "Two"}) {
        LinkRecord record(source, Make(name));
        document->CreateLink(record);
    }
    GtkLinkBrowser* browser = GtkLinkBrowser::Open(source, anchor, undo);
    Settle();
    ASSERT_TRUE(browser->popover().get_visible());
    ASSERT_NE(browser->table().get_row_at_index(1), nullptr);
    EXPECT_EQ(browser->table().get_row_at_index(2), nullptr);
    browser->table().select_row(*browser->table().get_row_at_index(0));
    EXPECT_EQ(browser->controller().selectedRow(), 0);
    EXPECT_FALSE(browser->upButton().get_sensitive());
    EXPECT_TRUE(browser->downButton().get_sensitive());
    // One moves from row 0 to row 1 and stays selected, which is why Up comes on.
    g_signal_emit_by_name(browser->downButton().gobj(), "clicked");
    EXPECT_EQ(browser->controller().cellAt(1).name, "One");
    EXPECT_TRUE(browser->upButton().get_sensitive());
    browser->popover().popdown();
    Settle();
}

TEST_F(PopoversTest, ATornOffRoadmapFollowsNewLinksAndClosesWhenItsNoteIsDeleted) {
    Node* note = Make("Note");
    Node* other = Make("Other");
    GtkRoadmapPopover* roadmap = GtkRoadmapPopover::Open(note, anchor);
    Settle();
    roadmap->tearOff();
    Settle();
    // Hides the fixture's window of the same name for the rest of the test.
    GtkRoadmapWindow* window = roadmap->detachedWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->get_visible());
    EXPECT_FALSE(roadmap->popover().get_visible());
    int width = 0;
    int height = 0;
    window->get_default_size(width, height);
    EXPECT_EQ(width, 555);
    EXPECT_EQ(height, 272);
    ASSERT_NE(window->changeable(), nullptr);
    EXPECT_EQ(window->changeable()->Kind(), "Roadmap");

    DetachedRoadmapController& detached = roadmap->controller().detachedController();
    LinkRecord out(note, other);
    document->CreateLink(out);
    // A new link on the note asks for a new layout; a change that carries only the bit 0x1 does
    // not.
    EXPECT_TRUE(detached.isLayoutNeededFor(note, ChangedLink));
    EXPECT_FALSE(detached.isLayoutNeededFor(note, 0x1));
    // Called directly in place of waiting for a layout round; the heading then counts the link
    // made after the window was torn off.
    window->changeable()->RefreshLayout();
    EXPECT_EQ(window->view().outboundHeading().get_text().raw(), "Outbound Links (1)");

    bool closed = false;
    // The last argument, false, connects the handler ahead of the default one, and returning false
    // lets the close go on.
    window->signal_close_request().connect(
        [&closed] {
            closed = true;
            return false;
        },
        false);
    // Other is the far end of the link shown, yet only the deletion of the roadmap's own note
    // closes the window.
    detached.willDelete(other);
    EXPECT_FALSE(closed) << "another note's deletion leaves it open";
    detached.willDelete(note);
    EXPECT_TRUE(closed);
    EXPECT_EQ(detached.node(), nullptr) << "a closed window's roadmap forgets its note";
    // The pop-over goes with its window.
    Settle();
}

// The links run From to Note to To, so Note has one of each kind, while From has one outbound and
// none inbound.
TEST_F(PopoversTest, DoubleClickingAnInboundRowMovesTheRoadmapToItsSource) {
    Node* note = Make("Note");
    Node* from = Make("From");
    LinkRecord in(from, note);
    document->CreateLink(in);
    LinkRecord out(note, Make("To"));
    document->CreateLink(out);
    GtkRoadmapPopover* roadmap = GtkRoadmapPopover::Open(note, anchor);
    Settle();
    ASSERT_TRUE(roadmap->popover().get_visible());
    EXPECT_EQ(roadmap->outboundHeading().get_text().raw(), "Outbound Links (1)");
    Gtk::ListBoxRow* row = roadmap->inboundTable().get_row_at_index(0);
    ASSERT_NE(row, nullptr);
    // Sent on the C object, as a double-click on the row would send it.
    g_signal_emit_by_name(roadmap->inboundTable().gobj(), "row-activated", row->gobj());
    Settle();
    EXPECT_EQ(roadmap->controller().node(), from);
    // The same text as before, but now for From's link to Note; the empty inbound table below is
    // what tells the two apart.
    EXPECT_EQ(roadmap->outboundHeading().get_text().raw(), "Outbound Links (1)");
    EXPECT_EQ(roadmap->inboundTable().get_row_at_index(0), nullptr);
    roadmap->popover().popdown();
    Settle();
}

}  // namespace
}  // namespace weft::test

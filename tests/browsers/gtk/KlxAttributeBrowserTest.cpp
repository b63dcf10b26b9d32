/*
 * Tests the attribute browser in a real window: the GTK table, its cells, the control panel and
 * the commands on a row. The fixture makes three notes, binds a view state grouped by Status and
 * waits until the last cell exists. Tests then go through widgets, a cell's core or the controller
 * and check the notes, the selection or the view state. Cells are made by the main loop, so
 * anything that needs a new cell or its size has to pump the loop first.
 */
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "browsers/KlxAttributeBrowserModel.h"
#include "browsers/KlxAttributeBrowserTableDelegate.h"
#include "browsers/gtk/GtkAttributeBrowserCell.h"
#include "browsers/gtk/GtkRoadmapPopover.h"
#include "browsers/gtk/KlxAttributeBrowser.h"
#include "controllers/linking/KlxLinkTracker.h"
#include "inspectors/info/gtk/GtkInfoPopover.h"
#include "model/agents/Stamp.h"
#include "model/agents/StampList.h"
#include "model/attributes/AttributeInfo.h"
#include "model/expressions/Action.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "tests/controllers/commands/RecordingCoordinator.h"
#include "tests/model/nodes/FakeLanguage.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"
#include "views/framework/ViewState.h"

namespace weft {
namespace {

using namespace std::chrono_literals;

// The window's side of a link drawn out of a cell: every point finds the note it is given, and
// the link pop-over is recorded.
class RecordingLinkHost : public LinkTrackerHost {
public:
    // The same note answers for every point, so a drag ends on it wherever the pointer is.
    explicit RecordingLinkHost(Node* under) : under_(under) {}
    void trackLink(SLine const&, LinkAnchor const&) override { ++tracked; }
    Node* linkableNodeAt(SPoint const&) override { return under_; }
    void openLinkPopover(LinkRecord const& record, std::shared_ptr<KlxLinkTracker>) override {
        // Only the two ends are kept; the tracker is not held beyond the call.
        from = record.source;
        to = record.destination;
    }
    void dontTrackLink() override { ended = true; }
    void park(LinkRecord const&) override {}
    // No undo manager, as the link is only recorded and none is made.
    std::shared_ptr<platform::UndoManager> undoManager() const override { return nullptr; }
    void updateTextAndLayout() override {}

    int tracked = 0;
    bool ended = false;
    // Both stay null until the link pop-over is asked for, so a drag that never gets that far
    // shows in the test.
    Node* from = nullptr;
    Node* to = nullptr;

private:
    // Borrowed from the document, which has to outlive the drag.
    Node* under_;
};

// A window whose view is a plain box in an overlay, with the browser over it, showing three
// notes grouped by Status: rows 0 "done", 1 C, 2 "open", 3 A, 4 B.
class KlxAttributeBrowserTest : public test::DisplayTest<test::DocumentTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // Leaves before anything is built; TearDown has the matching check.
        if (IsSkipped()) return;
        // Installed before notes are made or the browser is bound, and taken away last, since the
        // global pointer refers to a member of the fixture.
        Action::Install(&language);
        // The attributes have to exist, with their types, before notes are given values and the
        // table groups and sorts by them.
        AttributeInfo(document.get()).CreateBasicAttribute("Status", "General", true, AttributeType::kString);
        AttributeInfo(document.get()).CreateBasicAttribute("Score", "General", true, AttributeType::kNumber);
        for (auto [name, status, score] : {std::tuple{"A", "open", 1}, {"B", "open", 2}, {"C", "done", 3}}) {
            Node* note = Node::Create(name, document->Root(), document->Root()->YoungestSon(), 0, 0);
            NodeFacade(note).Set("Status", status);
            NodeFacade(note).SetDouble("Score", score);
            // Kept in the order made: notes[0] is A, notes[1] is B and notes[2] is C, which
            // differs from the order of the rows.
            notes.push_back(note);
        }
        window.set_default_size(700, 400);
        mapBox.set_hexpand(true);
        mapBox.set_vexpand(true);
        overlay.set_child(mapBox);
        window.set_child(overlay);
        // The undo manager is passed as a function, so the browser can ask for it when it needs
        // it. The box is the view the browser lies over, and points given to nodeAt are in its
        // coordinates.
        browser = std::make_unique<KlxAttributeBrowser>(&coordinator, [this] { return undo; }, &mapBox);
        overlay.add_overlay(browser->widget());
        window.present();
        state.setParent(document->Root());
        state.setAttribute("Status");
        state.setSortAttribute("Score");
        // Column 0 of a cell is Name and column 1 is Status.
        state.setColumnString("Name;Status");
        browser->forViewState(state);
        browser->controller().model().setSortAttribute("Score");
        browser->setShown(true);
        // Row 4, column 1 is the last cell of the table. Once it exists the tests can ask cellAt
        // for the others without waiting.
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return browser->cellAt(4, 1) != nullptr; }, 5s));
    }
    void TearDown() override {
        if (!DisplayReady()) return;
        // The browser goes while the window, the overlay and the box it was given are still there;
        // the language goes last.
        browser.reset();
        window.close();
        Action::Install(nullptr);
    }

    test::FakeLanguage language;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    test::RecordingCoordinator coordinator;
    std::vector<Node*> notes;
    ViewState state;
    Gtk::Window window;
    Gtk::Overlay overlay;
    Gtk::Box mapBox;
    std::unique_ptr<KlxAttributeBrowser> browser;
};

// A header cell shows the category's value in the name column and has its group info field
// visible, while a note's row shows its name and its own Status.
TEST_F(KlxAttributeBrowserTest, TheTableShowsAHeaderThenEachNoteOfItsGroup) {
    EXPECT_EQ(browser->numberOfRows(), 5);
    GtkAttributeBrowserCell* header = browser->cellAt(0, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->core()->textField.text, "done");
    EXPECT_FALSE(header->core()->groupInfoField.hidden);
    EXPECT_EQ(browser->cellAt(1, 0)->core()->textField.text, "C");
    EXPECT_EQ(browser->cellAt(3, 1)->core()->textField.text, "open");
}

TEST_F(KlxAttributeBrowserTest, ThePanelIs54PointsHighAndOpensTo130) {
    auto height = [this] {
        int width = 0;
        int high = 0;
        // Reads the height asked for and not the one laid out, so the check needs no turn of the
        // main loop.
        browser->controlPanel().get_size_request(width, high);
        return high;
    };
    EXPECT_EQ(height(), 54);
    browser->disclosureButton().set_active(true);
    EXPECT_EQ(height(), 130);
    browser->disclosureButton().set_active(false);
    EXPECT_EQ(height(), 54);
}

TEST_F(KlxAttributeBrowserTest, TheSelectedRowSurvivesAnUpdateAndHeadersCannotBeSelected) {
    browser->selectRow(3);
    browser->controller().update();
    EXPECT_EQ(browser->selectedRow(), 3);
    // The choice of a row also becomes the document's selection: row 3 is A.
    EXPECT_EQ(HypertextFacade(document.get()).SelectedNode(), notes[0]);
    auto selection = std::dynamic_pointer_cast<Gtk::SingleSelection>(browser->columnView().get_model());
    ASSERT_TRUE(selection);
    // Set on the GTK selection itself, past selectRow, the way a click on the header "open" would
    // arrive. Both the browser and the GTK model must be back at row 3, or the highlight and the
    // commands would disagree.
    selection->set_selected(2);
    EXPECT_EQ(browser->selectedRow(), 3) << "a header row is refused";
    EXPECT_EQ(selection->get_selected(), 3u);
}

TEST_F(KlxAttributeBrowserTest, SettingTheQueryRetitlesItsButtonAtOnce) {
    EXPECT_EQ(browser->queryButton().get_label(), "no query");
    // The second argument is the label, which the button shows in place of the query's text, and
    // again as its tooltip.
    browser->controller().setQuery("$Status", "with a status");
    EXPECT_EQ(browser->queryButton().get_label(), "with a status");
    EXPECT_EQ(browser->queryButton().get_tooltip_text(), "with a status");
}

TEST_F(KlxAttributeBrowserTest, ThePointOverARowNamesItsNote) {
    // A cell can exist before it has been given a size; until then its coordinates mean nothing.
    ASSERT_TRUE(test::PumpMainLoopUntil([this] { return browser->cellAt(3, 0)->get_width() > 0; }, 5s));
    double x = 0;
    double y = 0;
    // Takes a point 4 in from the cell's corner into the box's coordinates, which nodeAt expects.
    ASSERT_TRUE(browser->cellAt(3, 0)->translate_coordinates(mapBox, 4, 4, x, y));
    EXPECT_EQ(browser->nodeAt(SPoint(x, y)), notes[0]);
    browser->setShown(false);
    EXPECT_EQ(browser->nodeAt(SPoint(x, y)), nullptr) << "a hidden browser names nothing";
}

TEST_F(KlxAttributeBrowserTest, AnEditInACellChangesTheNoteUndoably) {
    GtkAttributeBrowserCell* cell = browser->cellAt(3, 1);
    ASSERT_NE(cell, nullptr);
    cell->core()->textField.text = "closed";
    // An edit is told in two steps: the new text goes into the cell's core, then the notification
    // makes the model read it. Posted without the text, it would carry the old value.
    cell->core()->post(AttributeBrowserTextEditedNotification);
    // Asked of the note and not of the cell, since a new Status can put the note in another group
    // and at another row.
    EXPECT_EQ(NodeFacade(notes[0]).GetString("Status"), "closed");
    undo->Undo();
    EXPECT_EQ(NodeFacade(notes[0]).GetString("Status"), "open");
}

TEST_F(KlxAttributeBrowserTest, TheLinkWidgetOfTheSelectedRowsNameCellTellsItsTable) {
    browser->selectRow(3);
    // Refreshes the cells, so that the widget shows on the selected row and the cell's link source
    // is filled in.
    browser->controller().update();
    GtkAttributeBrowserCell* cell = browser->cellAt(3, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->linkWidget().get_visible());
    EXPECT_FALSE(browser->cellAt(1, 0)->linkWidget().get_visible());
    EXPECT_EQ(cell->core()->linkSource.Get(), notes[0]) << "links start from the selected note";
    std::int64_t told = 0;
    // The notice carries the number of the table it came from, so that a listener can tell one
    // browser from another. It is checked straight after mouseDown, without pumping, so it has to
    // arrive during the call.
    platform::Observation const watching = platform::NotificationCenter::Default().Observe(
        AttributeBrowserLinkNotification, [&told](platform::Notification const& notice) { told = notice.Number("table"); });
    cell->linkWidget().core().mouseDown();
    EXPECT_EQ(told, browser->tableID());
}

// The kinds of the cell's shown controls, in their order.
std::vector<std::string> ShownControls(Gtk::Widget& cell) {
    // Walks the children in their order in the cell, so the result checks places as well as kinds;
    // hidden children are passed over.
    std::vector<std::string> kinds;
    for (Gtk::Widget* child = cell.get_first_child(); child != nullptr; child = child->get_next_sibling()) {
        if (!child->get_visible()) continue;
        // Asked before the plain entry: a field that is an Entry as well would otherwise be taken
        // for the name editor.
        if (dynamic_cast<KlxAutocompletingTextField*>(child) != nullptr)
            kinds.push_back("tokens");
        else if (dynamic_cast<Gtk::Entry*>(child) != nullptr)
            kinds.push_back("editor");
        else if (dynamic_cast<Gtk::CheckButton*>(child) != nullptr)
            kinds.push_back("checkbox");
        else if (dynamic_cast<Gtk::ColorButton*>(child) != nullptr)
            kinds.push_back("colour");
        else if (dynamic_cast<Gtk::Button*>(child) != nullptr)
            kinds.push_back("url");
        else if (dynamic_cast<GtkLinkWidget*>(child) != nullptr)
            kinds.push_back("link");
        else if (dynamic_cast<Gtk::Label*>(child) != nullptr)
            kinds.push_back("label");
    }
    return kinds;
}

// A cell makes a control the first time it shows one, in its place among the others, and a
// cell filled again hides what the new value does not show.
TEST_F(KlxAttributeBrowserTest, ACellRefilledShowsTheControlsOfItsValueInTheirOrder) {
    GtkAttributeBrowserCell cell;
    // Makes a core for the Name attribute and lets the caller set what differs; a control that is
    // not mentioned keeps its default.
    auto core = [](auto&& set) {
        auto made = std::make_shared<KlxAttributeBrowserCellView>();
        made->attribute = "Name";
        set(*made);
        return made;
    };
    auto const text = core([](KlxAttributeBrowserCellView& c) {
        c.row = 1;
        c.textField.hidden = false;
        c.textField.text = "A";
    });
    // Sets the controls in another order than they are shown, and leaves the text field out, so
    // the label made for the first value has to be hidden.
    auto const every = core([](KlxAttributeBrowserCellView& c) {
        c.row = 2;
        c.urlButtonHidden = false;
        c.tokenFieldHidden = false;
        c.tokenFieldString = "a,b";
        c.checkboxHidden = false;
        c.checkboxState = true;
        c.colorWellHidden = false;
    });
    using Kinds = std::vector<std::string>;
    cell.show(text);
    EXPECT_EQ(ShownControls(cell), (Kinds{"label"}));
    cell.show(every);
    // The label was made first and these four only now, yet they stand in the cell's fixed order.
    EXPECT_EQ(ShownControls(cell), (Kinds{"checkbox", "colour", "tokens", "url"}));
    EXPECT_EQ(cell.tokenField().get_text(), "a,b");
    cell.show(text);
    EXPECT_EQ(ShownControls(cell), (Kinds{"label"}));
    cell.editName();
    EXPECT_EQ(ShownControls(cell), (Kinds{"editor"})) << "the editor takes the text's place";
    // Filling the cell again also ends the editing: the editor is hidden along with the text.
    cell.show(every);
    EXPECT_EQ(ShownControls(cell), (Kinds{"checkbox", "colour", "tokens", "url"}));
}

TEST_F(KlxAttributeBrowserTest, GetInfoStopsRowSelectionUntilItCloses) {
    EXPECT_EQ(browser->getInfo(), nullptr) << "nothing without a selected note";
    browser->selectRow(3);
    GtkInfoPopover* info = browser->getInfo();
    ASSERT_NE(info, nullptr);
    KlxAttributeBrowserTableDelegate& delegate = browser->controller().tableDelegate();
    EXPECT_FALSE(delegate.shouldSelectRow(1));
    // The close is not finished when popdown returns, so the rule is polled until rows can be
    // selected again.
    info->popdown();
    EXPECT_TRUE(test::PumpMainLoopUntil([&delegate] { return delegate.shouldSelectRow(1); }, 5s));
}

TEST_F(KlxAttributeBrowserTest, ASetCellsTokenFieldCompletesTheMemberBeingTyped) {
    // Only A has tags. The cell under test is B's at row 4, so what it offers must come from the
    // other notes' values.
    NodeFacade(notes[0]).Set("Tags", "urgent;home");
    browser->controller().attributePicker("Name;Tags");
    ASSERT_TRUE(test::PumpMainLoopUntil([this] { return browser->cellAt(4, 1) != nullptr; }, 5s));
    GtkAttributeBrowserCell* cell = browser->cellAt(4, 1);
    ASSERT_FALSE(cell->core()->tokenFieldHidden);
    EXPECT_TRUE(cell->tokenField().completer().offered().empty()) << "a showing offers nothing";
    // Starts the editing; until then a field that merely shows its value offers no completions.
    cell->editName();
    cell->tokenField().set_text("ur");
    // A position of -1 puts the cursor after the last character, where typing "ur" would have left
    // it.
    cell->tokenField().set_position(-1);
    EXPECT_EQ(cell->tokenField().completer().offered(), std::vector<std::string>{"urgent"});
}

TEST_F(KlxAttributeBrowserTest, TheRowsCommandsReachTheRoadmapTheFontChooserAndTheStamps) {
    AttributeInfo const info(document.get());
    // The font command writes this attribute, so it has to exist before a font is chosen.
    info.CreateBasicAttribute("NameFont", "General", true, AttributeType::kString);
    info.GetStamps().Add(Stamp("Urgent", "$Status=\"urgent\""));
    EXPECT_EQ(browser->roadmap(), nullptr) << "nothing without a selected note";
    browser->selectRow(3);

    GtkRoadmapPopover* roadmap = browser->roadmap();
    ASSERT_NE(roadmap, nullptr);
    EXPECT_EQ(roadmap->controller().node(), notes[0]);
    EXPECT_TRUE(browser->controller().tableDelegate().shouldSelectRow(4)) << "the roadmap leaves clicks alone";
    roadmap->popover().popdown();

    // Runs the command by its action name, with the stamp's name as the parameter, the way a menu
    // item does.
    browser->widget().activate_action("browser.applyStamp", Glib::Variant<Glib::ustring>::create("Urgent"));
    // The language is a fake that records what it is given, so the stamp is checked by the action
    // run on A and not by a changed Status.
    EXPECT_EQ(language.RunsOn("A"), std::vector<std::string>{"$Status=\"urgent\""});

    browser->chooseFont();
    GtkFontDialog& dialog = browser->fontDialog();
    ASSERT_NE(dialog.dialog(), nullptr);
    // The dialog is still setting its starting font until then; a font chosen earlier could be
    // overwritten by it.
    ASSERT_TRUE(test::PumpMainLoopUntil([&dialog] { return !dialog.presetting(); }, 10s));
    dialog.dialog()->set_font_desc(GtkFontDialog::descriptionOf(SFont("DejaVu Serif", 18)));
    dialog.dialog()->response(Gtk::ResponseType::OK);
    EXPECT_EQ(NodeFacade(notes[0]).GetString("NameFont"), "DejaVu Serif");
    EXPECT_EQ(NodeFacade(notes[1]).GetString("NameFont"), "") << "only the selected note";

    // Cleared so that row 4 can only become selected through the context menu.
    browser->clearSelection();
    ASSERT_TRUE(test::PumpMainLoopUntil([this] { return browser->cellAt(4, 0)->get_width() > 0; }, 5s));
    double x = 0;
    double y = 0;
    // Into the table's coordinates this time, not the box's, because openContextMenu takes a point
    // in the table.
    ASSERT_TRUE(browser->cellAt(4, 0)->translate_coordinates(browser->columnView(), 4, 4, x, y));
    browser->openContextMenu(x, y);
    EXPECT_EQ(browser->selectedRow(), 4) << "the row clicked is the one the commands act on";
    auto menu = browser->contextMenu().get_menu_model();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->get_n_items(), 4) << "Get Info, Roadmap, Font… and the stamps";
    browser->contextMenu().popdown();
}

TEST_F(KlxAttributeBrowserTest, ALinkDraggedOutOfTheSelectedRowsWidgetGoesFromItsNoteToTheNoteWhereItEnds) {
    // The drag starts from A at row 3, and the host answers with C for every point, so the two
    // ends can be told apart.
    auto host = std::make_shared<RecordingLinkHost>(notes[2]);
    browser->setLinkHost([host] { return host; });
    browser->selectRow(3);
    // The update gives the cell its link source, without which the drag would have no note to
    // start from.
    browser->controller().update();
    GtkAttributeBrowserCell* cell = browser->cellAt(3, 0);
    ASSERT_NE(cell, nullptr);
    // The three calls are the press, the move and the release. The link pop-over is asked for at
    // the end, with the source from the cell and the destination from the host.
    cell->linkWidget().beginDrag(4, 4);
    cell->linkWidget().dragTo(40, 60);
    EXPECT_GT(host->tracked, 0) << "the rubber band follows the pointer";
    cell->linkWidget().endDrag(40, 80);
    EXPECT_EQ(host->from, notes[0]);
    EXPECT_EQ(host->to, notes[2]);
    EXPECT_TRUE(host->ended);
}

TEST_F(KlxAttributeBrowserTest, AResizedColumnKeepsItsWidthInTheTabsColumnString) {
    // Column 1 is Status, counted from 0.
    auto column = std::dynamic_pointer_cast<Gtk::ColumnViewColumn>(browser->columnView().get_columns()->get_object(1));
    ASSERT_TRUE(column);
    column->set_fixed_width(180);
    // The width reaches the column string through the main loop, so the string is polled; on a
    // timeout the message shows what it held instead.
    EXPECT_TRUE(test::PumpMainLoopUntil(
        [this] { return browser->viewState()->columnString().find("Status(180;2)") != std::string::npos; }, 5s))
        << browser->viewState()->columnString();
    EXPECT_EQ(browser->columns().at(1).width, 180) << "the columns set up anew keep the width";
}

}  // namespace
}  // namespace weft

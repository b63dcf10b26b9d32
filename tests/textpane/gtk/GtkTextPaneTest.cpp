/*
 * Tests the text pane as a whole: note text, title, key attributes table, link popover, error
 * button and clipboard commands, all inside a notebook in a window. The fixture's Shown() puts a
 * note on display, and after a change to the note's attributes a test calls updateFor() or the
 * table's update() to bring the widgets up to date. Rows, focus changes and writing back to the
 * note depend on the main loop, so the tests pump it until a condition holds. What the pane asks
 * of the map is recorded in map->told, and results are read from the note, its links and the undo
 * manager.
 */
#include <gtest/gtest.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/settings.h>
#include <gtkmm/window.h>

#include <memory>

#include "controllers/linking/gtk/GtkWebLinkPopover.h"
#include "model/errors/KlxError.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeText.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/textpane/gtk/PaneWindowFixture.h"
#include "textpane/WFWTextView.h"
#include "textpane/gtk/GtkHTMLSource.h"
#include "textpane/gtk/GtkTextPane.h"
#include "textpane/gtk/GtkValueCell.h"
#include "views/errors/KlxErrorViewController.h"

namespace weft {
namespace {

class GtkTextPaneTest : public test::PaneWindowTest {
protected:
    // The text as the widget holds it, which may differ from the core's if the two fall out of
    // step.
    Glib::ustring BufferText() { return notebook->textPane().textView().get_buffer()->get_text(); }
};

// The controller holds its pane; both go with the notebook that showed them.
TEST_F(GtkTextPaneTest, ThePanesAndTheirControllersGoWithTheirNotebook) {
    // Weak pointers watch the controllers without keeping them alive.
    std::weak_ptr<TextPaneController> controller = notebook->textPane().controller();
    std::weak_ptr<TextPaneController> reading = notebook->readingPane().controller();
    // The tabs, the window's child and the notebook are let go in turn. Any strong reference left
    // behind would keep a controller from expiring.
    tabs->willClose();
    tabs.reset();
    window->unset_child();
    notebook.reset();
    EXPECT_TRUE(controller.expired());
    EXPECT_TRUE(reading.expired());
}

TEST_F(GtkTextPaneTest, TheHTMLTabShowsTheSelectedNotesExportedPage) {
    ASSERT_EQ(notebook->get_n_pages(), 4);
    EXPECT_EQ(notebook->get_tab_label_text(*notebook->get_nth_page(KlxTextTabs::kHtml)), "HTML");
    EXPECT_EQ(notebook->get_tab_label_text(*notebook->get_nth_page(KlxTextTabs::kPreview)), "Preview");
    Node* page = Node::Create("page", container);
    container->AddYoungestSon(page);
    // The template's text has the note's title put in for "^title", so the note N exports as
    // "<p>N</p>".
    NodeText(page).SetText("<p>^title</p>");
    Node* note = Shown("hello");
    // The note names its template by the path of the page's node.
    note->Set("HTMLExportTemplate", NodeFacade(page).GetString("Path"));
    auto* source = dynamic_cast<GtkHTMLSource*>(notebook->get_nth_page(KlxTextTabs::kHtml));
    ASSERT_NE(source, nullptr);
    tabs->selectTab(KlxTextTabs::kHtml);
    // The update follows the choice of the tab, so it reaches the HTML page as the one in front.
    tabs->updateFor(map->selected);
    EXPECT_TRUE(Eventually([source] { return source->htmlView().get_buffer()->get_text() == "<p>N</p>"; }))
        << source->htmlView().get_buffer()->get_text();
}

TEST_F(GtkTextPaneTest, TheBufferMirrorsTheNotesTextWithItsTabStops) {
    Node* note = Node::Create("N", container);
    container->AddYoungestSon(note);
    NodeFacade(note).Set("Tabs", "1;1");
    NodeText(note).SetText("a\tb\tc");
    map->selected = NodeVector(note);
    tabs->updateFor(map->selected);
    EXPECT_EQ(BufferText(), "a\tb\tc");
    auto buffer = notebook->textPane().textView().get_buffer();
    auto tags = buffer->begin().get_tags();
    // A single tag carries the formatting at the start of the text, tab stops included.
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_TRUE(tags[0]->property_tabs_set().get_value());
    EXPECT_EQ(notebook->textPane().title(), "N");
    EXPECT_TRUE(notebook->textPane().textView().get_editable());
}

TEST_F(GtkTextPaneTest, TypingInTheBufferIsWrittenBackToTheNote) {
    Node* note = Shown("Hello");
    auto buffer = notebook->textPane().textView().get_buffer();
    buffer->place_cursor(buffer->end());
    // The interactive calls edit as a user would and respect whether the text is editable.
    buffer->insert_interactive_at_cursor(" world");
    // The core has the edit as soon as the call returns, while the note receives it in a later
    // turn of the main loop.
    EXPECT_EQ(notebook->textPane().textView().core().textStorage().Text(), "Hello world");
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return NodeText(note).GetText() == "Hello world"; },
                                        std::chrono::seconds(5)));
    Gtk::TextIter start = buffer->begin(), end = buffer->begin();
    // Five characters on, the range covers "Hello" and leaves " world" with its space.
    end.forward_chars(5);
    buffer->erase_interactive(start, end);
    EXPECT_EQ(notebook->textPane().textView().core().textStorage().Text(), " world");
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return NodeText(note).GetText() == " world"; },
                                        std::chrono::seconds(5)));
}

TEST_F(GtkTextPaneTest, CommandsOfTheCoreShowInTheBuffer) {
    Shown("struck");
    KlxTextView& core = notebook->textPane().textView().core();
    // The range is a start and a length, so it covers "str".
    core.setSelectedRange({0, 3});
    core.strikeThrough();
    core.changeHighlightColor(KlxTextView::kYellowHighlight);
    auto tags = notebook->textPane().textView().get_buffer()->begin().get_tags();
    // Strike-through and highlight share one tag, because a tag stands for a stretch's whole
    // formatting and not for a single trait.
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_TRUE(tags[0]->property_strikethrough().get_value());
    EXPECT_TRUE(tags[0]->property_background_set().get_value());
}

TEST_F(GtkTextPaneTest, MisspelledWordsAreUnderlinedUnlessTheNoteSaysNoSpelling) {
    // A view of its own with a fixed language, so the outcome does not hang on the language of the
    // pane in the notebook.
    GtkNoteTextView view(std::make_shared<KlxTextView>(), "en_US");
    Node* note = Node::Create("N", container);
    container->AddYoungestSon(note);
    NodeText(note).SetText("teh cat");
    view.core().prepareTextPane(note);
    view.core().loadText(note);
    auto misspelled = [&] { return view.get_buffer()->begin().has_tag(view.misspelledTag()); };
    ASSERT_TRUE(test::PumpMainLoopUntil(misspelled, std::chrono::seconds(5)));
    NodeFacade(note).Set("NoSpelling", "true");
    // Changing the attribute alone is not relied on here: the core is told to look at the note's
    // spelling setting again, and the existing marks then go.
    view.core().updateSpelling(note);
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return !misspelled(); }, std::chrono::seconds(5)));
}

TEST_F(GtkTextPaneTest, TheKeyAttributesTableEditsValuesInPlace) {
    Node* note = Shown("text");
    // The list sets the order of the rows: Badge is row 0 and Width row 1.
    NodeFacade(note).Set("KeyAttributes", "Badge;Width");
    tabs->updateFor(map->selected);
    GtkKeyAttributesView* table = notebook->textPane().keyAttributes();
    ASSERT_NE(table, nullptr);
    table->core().update();
    EXPECT_EQ(table->core().numberOfRows(), 2);
    // A row's widgets are made when the list is laid out, so the cell is null until then.
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return table->valueCell(1) != nullptr; }, std::chrono::seconds(5)));
    GtkValueCell* width = table->valueCell(1);
    ASSERT_EQ(width->core().attrib(), "Width");
    ASSERT_TRUE(width->field().get_editable());
    width->field().set_text("120");
    // "activate" is what Enter emits, and it commits the field.
    g_signal_emit_by_name(width->field().gobj(), "activate");
    EXPECT_EQ(NodeFacade(note).GetString("Width"), "120");
    EXPECT_EQ(undo->UndoActionName(), "Undo Change Attribute");

    // The value menu, built at the click: "normal" lets the badge inherit again.
    NodeFacade(note).Set("Badge", "star");
    table->core().update();
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return table->valueCell(0) != nullptr; }, std::chrono::seconds(5)));
    GtkMenuButton& menu = table->valueCell(0)->menuButton();
    EXPECT_TRUE(menu.get_visible());
    menu.popUp();
    // Entries count from 0 with "none" first, so item1 is "normal". The menu has to be popped up
    // beforehand, as that is when its entries are built.
    EXPECT_TRUE(menu.activate_action("values.item1"));
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("Badge"));

    // The setting works both ways: the note's value closes the table, and opening the table by its
    // button writes the value back.
    NodeFacade(note).SetBoolean("HideKeyAttributes", true);
    notebook->textPane().controller()->keyAttributes()->update();
    EXPECT_FALSE(table->scroll().get_visible());
    EXPECT_FALSE(table->disclosureButton().get_active());
    table->disclosureButton().set_active(true);  // the user opens it again
    EXPECT_FALSE(NodeFacade(note).GetBoolean("HideKeyAttributes"));
    EXPECT_TRUE(table->scroll().get_visible());
}

// The value field of a row, shown and being edited.
GtkValueCell* EditedCell(GtkKeyAttributesView& table, int row) {
    if (!test::PumpMainLoopUntil([&] { return table.valueCell(row) != nullptr; }, std::chrono::seconds(5)))
        return nullptr;
    GtkValueCell* cell = table.valueCell(row);
    // Taking the focus starts the editing here, and takes it from any field edited before, which
    // then commits.
    cell->field().grab_focus();
    test::PumpMainLoopUntil([&] { return cell->core().isEditing(); }, std::chrono::seconds(2));
    return cell;
}

// Types into the field a character at a time, as the keyboard does.
void Type(GtkValueCell& cell, std::string const& text) {
    for (gunichar c : Glib::ustring(text)) {
        // insert_text() moves the position it is given past the new character, and the cursor is
        // then set there for the next one. Each character is a change of its own, so the completer
        // runs as often as it does for real typing.
        int end = cell.field().get_position();
        cell.field().insert_text(Glib::ustring(1, c), -1, end);
        cell.field().set_position(end);
    }
}

TEST_F(GtkTextPaneTest, TheValueFieldOffersTheValuesInUseWhileTheUserTypes) {
    // Three other notes supply the values in use; the first pair fixes the type of the rest.
    for (auto [badge, tags] : {std::pair{"Quince", "quiet;loud"}, {"quartz", "quick"}, {"Banana", ""}}) {
        Node* other = Node::Create("O", container);
        container->AddYoungestSon(other);
        NodeFacade(other).Set("Badge", badge);
        NodeFacade(other).Set("Tags", tags);
    }
    Node* note = Shown("text");
    NodeFacade(note).Set("KeyAttributes", "Badge;Tags;Width");
    tabs->updateFor(map->selected);
    GtkKeyAttributesView* table = notebook->textPane().keyAttributes();
    ASSERT_NE(table, nullptr);

    // Showing a value offers nothing; typing a string offers whole values in byte order, and
    // the typing stays in the field.
    GtkValueCell* badge = EditedCell(*table, 0);
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->core().isEditing());
    EXPECT_TRUE(badge->field().completer().offered().empty());
    Type(*badge, "QU");
    // Case does not matter for the match but it does for the order: 'Q' comes before 'q' in bytes.
    // "Banana" does not match.
    EXPECT_EQ(badge->field().completer().offered(), (std::vector<std::string>{"Quince", "quartz"}));
    EXPECT_EQ(std::string(badge->field().get_text()), "QU");
    ASSERT_NE(window->get_focus(), nullptr);
    // The popover must not take the focus, or the next key would miss the field.
    EXPECT_TRUE(window->get_focus()->is_ancestor(badge->field()));

    // A set completes the member being typed.
    GtkValueCell* tags = EditedCell(*table, 1);
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(NodeFacade(note).GetString("Badge"), "QU");  // committed as the focus left
    EXPECT_FALSE(badge->field().completer().popover().get_visible());
    Type(*tags, "loud;qui");
    // Only "qui", the part after the last semicolon, is completed. "quick" precedes "quiet"
    // because 'c' is less than 'e'.
    EXPECT_EQ(tags->field().completer().offered(), (std::vector<std::string>{"quick", "quiet"}));
    // The completion replaces the member being typed and leaves "loud;" before it alone.
    tags->field().completer().insert("quiet");
    EXPECT_EQ(std::string(tags->field().get_text()), "loud;quiet");

    // Numbers have no completions.
    GtkValueCell* width = EditedCell(*table, 2);
    ASSERT_NE(width, nullptr);
    Type(*width, "1");
    EXPECT_TRUE(width->field().completer().offered().empty());
    // Moving on to Width committed the completed set.
    EXPECT_EQ(NodeFacade(note).GetString("Tags"), "loud;quiet");
}

TEST_F(GtkTextPaneTest, DateInsertsReplaceTheEditedFieldAndWaitForItsCommit) {
    Node* note = Shown("text");
    NodeFacade(note).Set("KeyAttributes", "Badge;Width");
    NodeFacade(note).Set("Badge", "old");
    tabs->updateFor(map->selected);
    GtkKeyAttributesView* table = notebook->textPane().keyAttributes();
    ASSERT_NE(table, nullptr);
    GtkValueCell* badge = EditedCell(*table, 0);
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->core().isEditing());
    // The action replaces the whole field, so "old" is gone from it, and the second action
    // replaces the first date in the same way.
    EXPECT_TRUE(badge->field().activate_action("cell.insertShortDateTime"));
    EXPECT_EQ(std::string(badge->field().get_text()), ValueCellView::shortDateTime());
    EXPECT_TRUE(badge->field().activate_action("cell.insertShortDate"));
    EXPECT_EQ(std::string(badge->field().get_text()), ValueCellView::shortDate());
    // A date put in by command is not typing and so offers no completions.
    EXPECT_TRUE(badge->field().completer().offered().empty());
    // The note keeps its old value until the field is committed.
    EXPECT_EQ(NodeFacade(note).GetString("Badge"), "old");
    g_signal_emit_by_name(badge->field().gobj(), "activate");
    EXPECT_EQ(NodeFacade(note).GetString("Badge"), ValueCellView::shortDate());

    // A field not being edited takes no date.
    GtkValueCell* width = table->valueCell(1);
    ASSERT_NE(width, nullptr);
    // The row's action is called without giving the field the focus first, so no editing is under
    // way.
    width->field().activate_action("cell.insertShortDate");
    EXPECT_NE(std::string(width->field().get_text()), ValueCellView::shortDate());
}

TEST_F(GtkTextPaneTest, TheTablesMenuLetsAnEditableValueInheritAgain) {
    Node* note = Shown("text");
    NodeFacade(note).Set("KeyAttributes", "Width;Created");
    NodeFacade(note).Set("Width", "9");
    tabs->updateFor(map->selected);
    GtkKeyAttributesView* table = notebook->textPane().keyAttributes();
    ASSERT_NE(table, nullptr);
    // Waiting for the second row also ensures that the first is there.
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return table->valueCell(1) != nullptr; }, std::chrono::seconds(5)));
    // A read-only attribute's row offers nothing.
    EXPECT_FALSE(table->valueCell(1)->tableMenu().canUseInheritedValue());
    GtkValueCell* width = table->valueCell(0);
    EXPECT_TRUE(width->tableMenu().canUseInheritedValue());
    EXPECT_TRUE(NodeDefaults(note).HasImmediate("Width"));
    width->tableMenu().popUp(2, 2);  // as a secondary click does; the cell outlives it
    // The action is started on the cell and not on the popover, so it must be found from the cell
    // while the menu is up.
    EXPECT_TRUE(width->activate_action("table.useInheritedValue"));
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("Width"));
    EXPECT_FALSE(undo->CanUndo());
    // The cell is asked for again because the table may have renewed its rows after the change.
    // The new text is the inherited value.
    ASSERT_NE(table->valueCell(0), nullptr);
    EXPECT_EQ(std::string(table->valueCell(0)->field().get_text()), NodeFacade(note).GetString("Width"));
}

// Whether a secondary click at a point of the cell brought the table's menu up over it.
bool SecondaryClickShowsTheTablesMenu(GtkValueCell& cell, double x, double y) {
    auto controllers = cell.observe_controllers();
    for (guint i = 0; i < controllers->get_n_items(); ++i) {
        auto click = std::dynamic_pointer_cast<Gtk::GestureClick>(controllers->get_object(i));
        if (click && click->get_button() == GDK_BUTTON_SECONDARY)
            g_signal_emit_by_name(click->gobj(), "pressed", 1, x, y);
    }
    // The menu is looked for as the cell's last child. With another widget there the cast gives
    // null, which counts as no menu.
    auto* menu = dynamic_cast<Gtk::PopoverMenu*>(cell.get_last_child());
    return menu != nullptr && menu->get_visible();
}

TEST_F(GtkTextPaneTest, ASecondaryClickShowsTheTablesMenuButLeavesTheFileButtonAndTheEditedFieldTheirOwn) {
    Node* note = Shown("text");
    NodeFacade(note).Set("KeyAttributes", "File;Width");
    NodeFacade(note).Set("File", "/tmp/x");
    tabs->updateFor(map->selected);
    GtkKeyAttributesView* table = notebook->textPane().keyAttributes();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return table->valueCell(1) != nullptr; }, std::chrono::seconds(5)));
    GtkValueCell* file = table->valueCell(0);
    // The button's place in the cell is known once it has been laid out.
    ASSERT_TRUE(
        test::PumpMainLoopUntil([&] { return file->urlButton().get_width() > 0; }, std::chrono::seconds(5)));
    double x = 0, y = 0;
    // The gesture expects the cell's coordinates, so a point just inside the button is translated
    // first.
    ASSERT_TRUE(file->urlButton().translate_coordinates(*file, 2, 2, x, y));
    // The refusal is checked first, since a menu left open by the other click would still be found
    // visible.
    EXPECT_FALSE(SecondaryClickShowsTheTablesMenu(*file, x, y));
    EXPECT_TRUE(SecondaryClickShowsTheTablesMenu(*file, 2, 2));

    GtkValueCell* width = EditedCell(*table, 1);
    ASSERT_NE(width, nullptr);
    ASSERT_TRUE(width->core().isEditing());
    // The same point that raised the menu over the idle row does nothing while this row's field is
    // being edited.
    EXPECT_FALSE(SecondaryClickShowsTheTablesMenu(*width, 2, 2));
}

TEST_F(GtkTextPaneTest, TheTableAnimatesOnlyWhileTheDesktopAllowsAnimations) {
    GtkKeyAttributesView* table = notebook->textPane().keyAttributes();
    ASSERT_NE(table, nullptr);
    auto settings = Gtk::Settings::get_default();
    // The setting belongs to the whole process, so it is put back at the end for the tests that
    // follow. The checks in between are expectations, which do not leave the test early.
    bool const before = settings->property_gtk_enable_animations().get_value();
    settings->property_gtk_enable_animations() = false;
    EXPECT_FALSE(table->core().animates());
    settings->property_gtk_enable_animations() = true;
    EXPECT_TRUE(table->core().animates());
    settings->property_gtk_enable_animations() = before;
}

TEST_F(GtkTextPaneTest, TheReadingPaneIsReadOnlyAndHasNoKeyAttributes) {
    Shown("read me");
    // The reading pane has no table at all, so code that works on either pane must allow for null.
    EXPECT_EQ(notebook->readingPane().keyAttributes(), nullptr);
    EXPECT_NE(dynamic_cast<WFWTextView*>(&notebook->readingPane().textView().core()), nullptr);
}

// The title shows the note's colour, while the caret turns black as the field takes the keys,
// so that it shows in a pale title.
TEST_F(GtkTextPaneTest, TheTitleTakesTheNotesColourAndABlackCaretWhileEdited) {
    Node* note = Shown("text");
    NodeFacade(note).Set("Color", "red");
    tabs->updateFor(map->selected);
    KlxTextField& title = notebook->textPane().titleField();
    PColor const red = title.color();
    // If the note's colour were black, the change of the caret below would prove nothing.
    ASSERT_FALSE(red == PColor::Black());
    // Without the focus the caret has the title's own colour.
    EXPECT_TRUE(title.caretColor() == red);

    title.grab_focus();
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return title.caretColor() == PColor::Black(); },
                                        std::chrono::seconds(5)));
    EXPECT_TRUE(title.color() == red);
}

TEST_F(GtkTextPaneTest, TheErrorButtonShowsTheDocumentsErrorsAndAsksTheMapToListThem) {
    Shown("text");
    auto errors = std::make_shared<KlxErrorViewController>();
    // Ties the button model of the tabs to this error list, after which the button follows the
    // list.
    errors->UpdateErrorButton(tabs->errorButton());
    Gtk::Button& button = notebook->textPane().errorButton();
    EXPECT_FALSE(button.get_sensitive());
    // With no errors the button is both insensitive and empty.
    EXPECT_EQ(button.get_child(), nullptr);

    errors->ErrorList().Add(KlxError::TestError());
    // Adding an error reaches the button through the main loop, so its new state is waited for.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return button.get_sensitive(); }, std::chrono::seconds(5)));
    EXPECT_NE(button.get_child(), nullptr);
    g_signal_emit_by_name(button.gobj(), "clicked");
    // The pane does not list the errors itself but passes the request to the map.
    EXPECT_EQ(map->told.back(), "showErrors");
}

TEST_F(GtkTextPaneTest, AWebLinkFromTheTextOpensThePopoverWhoseOKLinksTheSelection) {
    Node* note = Shown("see example here");
    GtkTextPane& pane = notebook->textPane();
    // Start 4 and length 7 select "example", and the same numbers are expected as the link's
    // source range.
    pane.textView().core().setSelectedRange({4, 7});
    // The keys argument says which text widget the command is for; here it is the note text.
    ASSERT_TRUE(pane.tryToPerform("webLink:", GtkTextPane::Keys::kText));
    ASSERT_NE(pane.linkPopover(), nullptr);
    EXPECT_TRUE(pane.linkPopover()->popover().get_visible());

    pane.linkPopover()->urlField().set_text("https://example.org");
    g_signal_emit_by_name(pane.linkPopover()->okButton().gobj(), "clicked");
    LinkBundle const links = NodeLinks(note).OutboundLinks().ListWebLinksFrom(note, false);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.at(0)->URL(), "https://example.org");
    EXPECT_EQ(links.at(0)->GetSourceStart(), 4);
    EXPECT_EQ(links.at(0)->GetSourceLength(), 7);
    EXPECT_EQ(undo->UndoActionName(), "Create Link");

    // A selection over the link edits it instead of making a second one.
    pane.textView().core().setSelectedRange({6, 1});
    ASSERT_TRUE(pane.tryToPerform("webLink:", GtkTextPane::Keys::kText));
    // The field starts with the link's present address, which shows that the existing link was
    // found.
    EXPECT_EQ(pane.linkPopover()->urlField().get_text(), "https://example.org");
    pane.linkPopover()->urlField().set_text("https://example.com");
    g_signal_emit_by_name(pane.linkPopover()->okButton().gobj(), "clicked");
    LinkBundle const edited = NodeLinks(note).OutboundLinks().ListWebLinksFrom(note, false);
    // Still one link, now with the new address, so nothing was added beside it.
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited.at(0)->URL(), "https://example.com");

    // Park hands the selection's link to the map's parking space instead.
    pane.textView().core().setSelectedRange({0, 3});
    ASSERT_TRUE(pane.tryToPerform("webLink:", GtkTextPane::Keys::kText));
    // Parking works with an empty address.
    pane.linkPopover()->urlField().set_text("");
    g_signal_emit_by_name(pane.linkPopover()->parkingButton().gobj(), "clicked");
    EXPECT_EQ(map->told.back(), "park");
}

// The clipboard's items act on the text widget that has the keys: the note text, or the
// title's field; the reading view copies but neither cuts nor pastes.
TEST_F(GtkTextPaneTest, TheClipboardsItemsActOnTheTextWidgetWithTheKeys) {
    using Keys = GtkTextPane::Keys;
    Shown("some text");
    GtkTextPane& pane = notebook->textPane();
    // Nothing is selected yet, so there is nothing to copy, while pasting needs no selection.
    EXPECT_FALSE(pane.validateCommand("copy:", Keys::kText)->enabled);
    EXPECT_TRUE(pane.validateCommand("paste:", Keys::kText)->enabled);
    EXPECT_TRUE(pane.tryToPerform("selectAll:", Keys::kText));
    // "some text" is nine characters long, and with it selected cutting becomes possible.
    EXPECT_EQ(pane.textView().core().selectionRange().length, 9u);
    EXPECT_TRUE(pane.validateCommand("cut:", Keys::kText)->enabled);

    GtkTextPane& reading = notebook->readingPane();
    // The reading pane is brought up to date through its own controller, so that it has text to
    // select.
    reading.controller()->updateFor(map->selected);
    reading.textView().core().setSelectedRange({0, 4});
    EXPECT_TRUE(reading.validateCommand("copy:", Keys::kText)->enabled);
    EXPECT_FALSE(reading.validateCommand("cut:", Keys::kText)->enabled);
    EXPECT_FALSE(reading.validateCommand("paste:", Keys::kText)->enabled);

    // An end of -1 selects to the end of the field.
    pane.titleField().select_region(0, -1);
    EXPECT_TRUE(pane.validateCommand("cut:", Keys::kTitle)->enabled);
    // The delete goes to the title's field because of the keys argument, although the note text
    // has a selection too.
    EXPECT_TRUE(pane.tryToPerform("delete:", Keys::kTitle));
    EXPECT_EQ(pane.titleField().get_text(), "");
    // Elsewhere in the pane they are the window's.
    EXPECT_EQ(pane.validateCommand("copy:", Keys::kElsewhere), std::nullopt);
}

}  // namespace
}  // namespace weft

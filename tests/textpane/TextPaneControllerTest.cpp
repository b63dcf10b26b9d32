/*
 * Tests how the text pane follows the selection and answers commands. Selecting notes either loads
 * one note into the view or veils it with a message; later updates keep or reload the text
 * depending on whether the map's window is key and whether links have changed. Further tests cover
 * linking the selected text, with undo, and the tabs that pass updates and commands to the pane on
 * screen. Commands are checked in pairs: validation gives the item's state, or none if nobody
 * answers, and performing reports whether the command was taken.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeFacade.h"
#include "platform/UndoManager.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/KlxTextTabs.h"
#include "textpane/TextLinks.h"
#include "textpane/WFWTextView.h"

namespace weft {
namespace {

class TextPaneControllerTest : public test::TextPaneTest {};

TEST_F(TextPaneControllerTest, TheVeilSaysWhyThePaneIsEmpty) {
    Node* a = Note("A", "alpha");
    Node* b = Note("B");
    Select({a, b});
    EXPECT_TRUE(shader->visible());
    EXPECT_EQ(shader->message(), "2 selected notes");
    EXPECT_EQ(pane->viewing(), nullptr);
    EXPECT_FALSE(view->isEditable());
    Select({});
    EXPECT_EQ(shader->message(), "No selected note");
    Select({a});
    EXPECT_FALSE(shader->visible());
    EXPECT_EQ(view->textStorage().Text(), "alpha");
    EXPECT_TRUE(view->isEditable());
    EXPECT_EQ(widgets->titleText, "A");
    EXPECT_FALSE(widgets->titleHidden);
}

TEST_F(TextPaneControllerTest, RepeatedUpdatesInTheKeyWindowKeepTheEditsAndTheCaret) {
    Node* a = Note("A", "alpha");
    Select({a});
    view->setSelectedRange({5, 0});
    Type("!!");
    // Counted after the typing, so only the repeated update is measured; an unchanged count shows
    // that it did not scroll the text again.
    const int scrolls = widgets->scrolls;
    Select({a});
    EXPECT_EQ(view->textStorage().Text(), "alpha!!");
    EXPECT_EQ(view->selectionRange(), (KlxTextView::Range{7, 0}));
    EXPECT_EQ(widgets->scrolls, scrolls);
}

TEST_F(TextPaneControllerTest, OutsideTheKeyWindowTheTextReloadsAndTheSelectionIsClipped) {
    Node* a = Note("A", "alpha beta");
    Select({a});
    view->setSelectedRange({6, 4});
    NodeText(a).SetText("alpha");  // changed elsewhere
    // Without the keys the pane may drop what it shows for the stored text. The selection of
    // "beta", 6 to 10, then falls outside the 5 characters left and shrinks to an empty one at 5.
    map->key = false;
    const int scrolls = widgets->scrolls;
    Select({a});
    EXPECT_EQ(view->textStorage().Text(), "alpha");
    EXPECT_EQ(view->selectionRange(), (KlxTextView::Range{5, 0}));
    EXPECT_GT(widgets->scrolls, scrolls);
}

TEST_F(TextPaneControllerTest, ATextLinkMadeElsewhereReloadsTheTextEvenInTheKeyWindow) {
    Node* a = Note("A", "see Target");
    Node* target = Note("Target");
    Select({a});
    EXPECT_EQ(textLinkCount(view->textStorage()), 0u);
    LinkRecord record(a, 4, 6, SRect(-1, -1, -1, -1));
    record.destination = target;
    document->CreateLink(record);
    // The note's text is the same as before and the map has not lost the keys; only the link is
    // new, and that alone must bring the marks up to date.
    Select({a});
    EXPECT_EQ(textLinkCount(view->textStorage()), 1u);
}

TEST_F(TextPaneControllerTest, TheLinkItemNamesTheSelectedNoteCutAfterTwentyCharacters) {
    struct Case {
        std::string name;
        bool enabled;
        std::string title;
    };
    // The first name has 21 characters, so its last is replaced by an ellipsis; the second has
    // exactly 20 and stays whole. No note is called "nowhere", so the item falls back to its
    // general title.
    const Case cases[] = {
        {"abcdefghijklmnopqrstu", true, "Link to \u201Cabcdefghijklmnopqrst\u2026\u201D"},
        {"abcdefghijklmnopqrst", true, "Link to \u201Cabcdefghijklmnopqrst\u201D"},
        {"nowhere", false, "Link to selected text"},
    };
    Note("abcdefghijklmnopqrstu");
    Note("abcdefghijklmnopqrst");
    Node* a = Note("A");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        NodeText(a).SetText(c.name + " and more");
        Select({a});
        // Selects the name without the words after it, since the selected text is what is matched
        // against note names. The names are ASCII, so their byte size is also their length in the
        // view.
        view->setSelectedRange({0, c.name.size()});
        const MenuItemState item = pane->validateMenuItem("linkToSelection:");
        EXPECT_EQ(item.enabled, c.enabled);
        EXPECT_EQ(item.title, c.title);
    }
    view->setSelectedRange({0, 0});
    EXPECT_FALSE(pane->validateMenuItem("linkToSelection:").enabled);
}

TEST_F(TextPaneControllerTest, UndoingALinkToTheSelectionRemovesItAndLeavesTheText) {
    // The name must equal the text selected below, because that is how the link finds its
    // destination.
    Node* target = Note("Target");
    Node* a = Note("A", "see Target");
    Select({a});
    view->setSelectedRange({4, 6});
    pane->linkToSelection();
    ASSERT_EQ(textLinkCountFor(a), 1u);
    EXPECT_EQ(textLinkCount(view->textStorage()), 1u);
    Link* link = *NodeLinks(a).OutboundTextLinks().begin();
    EXPECT_EQ(link->DestNode(), target);
    EXPECT_EQ(link->GetSourceStart(), 4);
    undo->Undo();
    EXPECT_EQ(textLinkCountFor(a), 0u);
    EXPECT_EQ(view->textStorage().Text(), "see Target");
    EXPECT_EQ(textLinkCount(view->textStorage()), 1u);  // marks refresh at the next update
    Select({a});
    EXPECT_EQ(textLinkCount(view->textStorage()), 0u);
}

// The text area's tabs: requests go to the pane on screen, and a tab chosen reloads it.
class TabStrip : public KlxTextTabs::TabView {
public:
    std::int64_t selectedIndex() const override { return selected; }
    // Only stores the index and tells nobody, so a test has to call didSelectTab() itself to play
    // the part of a strip reporting a choice.
    void selectIndex(std::int64_t index) override { selected = index; }
    void layout() override { ++layouts; }
    double width() const override { return 320; }
    std::int64_t selected = KlxTextTabs::kText;
    int layouts = 0;
};

TEST_F(TextPaneControllerTest, TheTabsRouteRequestsToThePaneOnScreen) {
    auto strip = std::make_shared<TabStrip>();
    auto readingView = std::make_shared<KlxTextView>();
    auto reading =
        WeftwanderPaneController::Make({map, readingView, nullptr, nullptr, nullptr, nullptr, undo, nullptr});
    KlxTextTabs tabs(map, strip, reading, pane);
    Node* a = Note("A", "alpha");
    map->selected = NodeVector(a);
    tabs.updateFor(map->selected);
    EXPECT_EQ(pane->viewing(), a);
    EXPECT_EQ(reading->viewing(), nullptr);
    EXPECT_FALSE(tabs.isReading());
    EXPECT_EQ(tabs.width(), 320);

    // Choosing the tab loads the reading pane at once from the map's selection, with no further
    // updateFor().
    tabs.selectTextTab(KlxTextTabs::kReading);
    EXPECT_TRUE(tabs.isReading());
    EXPECT_EQ(reading->viewing(), a);
    EXPECT_EQ(pane->viewing(), nullptr);  // forgotten: it reloads when shown again
    EXPECT_FALSE(tabs.validateMenuItem("toggleRuler:").enabled);

    tabs.didSelectTab(KlxTextTabs::kReading);
    EXPECT_EQ(strip->layouts, 1);
    EXPECT_EQ(map->told.back(), "willSetTextTabPane 0");

    // Off the main thread an update is ignored.
    std::thread([&] { tabs.updateFor(NodeVector()); }).join();
    EXPECT_EQ(reading->viewing(), a);
}

// The menu's commands: the text view answers first while it has the keys, then the controller;
// what neither answers goes on to the window.
TEST_F(TextPaneControllerTest, TheMenusCommandsReachTheTextViewFirstThenTheController) {
    Node* a = Note("A", "alpha");
    Select({a});
    view->setSelectedRange({0, 5});
    // Kept because the command switches the setting: the check after the loop expects the opposite
    // of whatever the note began with.
    bool const quotes = NodeFacade(a).GetBoolean("SmartQuotes");
    struct Case {
        std::string_view selector;
        bool textHasKeys;
        std::optional<bool> enabled;  // none: nobody in the pane answers
        std::string told;             // what reached the map's command object
    };
    // The commands are really carried out, one after another on the same note. strikeThrough: and
    // smartQuotes: are each taken in just one row, so each is switched once; a second row that
    // took either would switch it back and upset the checks after the loop.
    Case const cases[] = {
        {"strikeThrough:", true, true, ""},
        {"strikeThrough:", false, std::nullopt, ""},
        {"webLink:", true, true, ""},
        {"browseLinks:", true, true, "browseLinks:"},
        {"browseLinks:", false, false, "browseLinks:"},
        {"exportNote:", false, true, "exportNote:"},
        {"smartQuotes:", false, true, ""},
        {"createNote:", true, std::nullopt, ""},
    };
    for (Case const& c : cases) {
        map->told.clear();
        std::optional<MenuItemState> state = pane->validateCommand(c.selector, c.textHasKeys);
        ASSERT_EQ(state.has_value(), c.enabled.has_value()) << c.selector;
        if (state) {
            EXPECT_EQ(state->enabled, *c.enabled) << c.selector << " " << c.textHasKeys;
        }
        // The result says whether the command was answered, not whether it was enabled:
        // browseLinks: without the keys is disabled, yet it is taken and still reaches the map.
        EXPECT_EQ(pane->tryToPerform(c.selector, c.textHasKeys), c.enabled.has_value()) << c.selector;
        EXPECT_EQ(map->told.empty() ? "" : map->told.back(), c.told) << c.selector;
    }
    EXPECT_TRUE(view->textStorage().AttributesAt(0).strikethrough);
    EXPECT_EQ(NodeFacade(a).GetBoolean("SmartQuotes"), !quotes);

    EXPECT_EQ(pane->validateCommand("toggleRuler:", true)->title, "Show Ruler");
    EXPECT_TRUE(pane->tryToPerform("toggleRuler:", true));
    // Asked without the keys this time, so the ruler's state must be known however the command
    // arrives.
    EXPECT_EQ(pane->validateCommand("toggleRuler:", false)->title, "Hide Ruler");
    // Tries both settings, so the check mark has to follow the view and cannot pass by matching a
    // default.
    for (bool const on : {true, false}) {
        view->setAutomaticLinkDetection(on);
        EXPECT_EQ(pane->validateCommand("toggleAutomaticLinkDetection:", true)->checked, on);
    }
    EXPECT_EQ(pane->validateCommand("toggleContinuousSpellChecking:", true)->checked,
              view->continuousSpellChecking());
}

// The reading view cannot be edited: a formatting command taken there changes nothing, so no
// substituted text is written back into the note.
TEST_F(TextPaneControllerTest, TheReadingViewTakesEditingCommandsWithoutChangingItsNote) {
    Node* a = Note("A", "alpha");
    auto readingView = std::make_shared<WFWTextView>();
    auto reading =
        WeftwanderPaneController::Make({map, readingView, nullptr, nullptr, nullptr, nullptr, undo, nullptr});
    map->selected = NodeVector(a);
    reading->updateFor(map->selected);
    ASSERT_FALSE(readingView->isEditable());
    readingView->setSelectedRange({0, 5});
    for (std::string_view selector :
         {"indentSelectedNotes:", "redText:", "strikeThrough:", "insertShortDate:"}) {
        // Disabled but still answered: validation gives a state rather than none, and performing
        // returns true, so the command stops here instead of going on to the window.
        EXPECT_FALSE(reading->validateCommand(selector, true)->enabled) << selector;
        EXPECT_TRUE(reading->tryToPerform(selector, true)) << selector;
    }
    Settle();
    EXPECT_FALSE(readingView->textStorage().AttributesAt(0).strikethrough);
    EXPECT_EQ(NodeText(a).GetText(), "alpha");
    // An empty result shows that no styled text was stored either, which the plain text alone
    // would not reveal.
    EXPECT_TRUE(NodeText(a).GetRTFD().empty());
    reading->willClose();
}

// While no pane has the keys the tabs take the ruler and the link to the selection for the
// text pane on screen, and nothing else.
TEST_F(TextPaneControllerTest, TheTabsTakeTheRulerAndTheLinkForTheTextPaneOnScreen) {
    auto strip = std::make_shared<TabStrip>();
    KlxTextTabs tabs(map, strip, nullptr, pane);
    EXPECT_EQ(tabs.validateCommand("strikeThrough:"), std::nullopt);
    EXPECT_FALSE(tabs.tryToPerform("strikeThrough:"));
    EXPECT_EQ(tabs.validateCommand("toggleRuler:")->title, "Show Ruler");
    EXPECT_TRUE(tabs.tryToPerform("toggleRuler:"));
    EXPECT_TRUE(widgets->rulers);
    // No note has been selected in this test, so there is no selected text to link.
    EXPECT_FALSE(tabs.validateCommand("linkToSelection:")->enabled);
    // Changed on the strip without telling the tabs, so they must ask it for the current tab at
    // each validation. The ruler command is then disabled, but still answered.
    strip->selected = KlxTextTabs::kReading;
    EXPECT_FALSE(tabs.validateCommand("toggleRuler:")->enabled);
}

}  // namespace
}  // namespace weft

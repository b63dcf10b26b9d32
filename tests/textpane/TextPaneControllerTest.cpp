#include <gtest/gtest.h>

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "platform/UndoManager.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/KlxTextTabs.h"
#include "textpane/TextLinks.h"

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
    Select({a});
    EXPECT_EQ(textLinkCount(view->textStorage()), 1u);
}

TEST_F(TextPaneControllerTest, TheLinkItemNamesTheSelectedNoteCutAfterTwentyCharacters) {
    struct Case {
        std::string name;
        bool enabled;
        std::string title;
    };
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
        view->setSelectedRange({0, c.name.size()});
        const MenuItemState item = pane->validateMenuItem("linkToSelection:");
        EXPECT_EQ(item.enabled, c.enabled);
        EXPECT_EQ(item.title, c.title);
    }
    view->setSelectedRange({0, 0});
    EXPECT_FALSE(pane->validateMenuItem("linkToSelection:").enabled);
}

TEST_F(TextPaneControllerTest, UndoingALinkToTheSelectionRemovesItAndLeavesTheText) {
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

}  // namespace
}  // namespace weft

/*
 * Tests the links and highlights that a text view lays over a note's text. Links are created in
 * the document, and selecting the note turns them into marks on the view's text, which the helpers
 * read back by position or by run. From there the tests send modifier changes, clicks, navigation
 * and searches to the view, and read the outcome from its state or from the last message told to
 * the map.
 */
#include <gtest/gtest.h>

#include "formats/settings/NodeSettings.h"
#include "model/document/Hypertext.h"
#include "model/links/KlLink.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeMaker.h"
#include "model/reading/History.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/TextLinks.h"

namespace weft::test {
namespace {

class TextLinksTest : public TextPaneTest {
protected:
    // Passes the span on unchecked, so a test can place a link partly or wholly beyond the end of
    // the source's text.
    Link* TextLink(Node* source, int start, int length, Node* destination) {
        LinkRecord record(source, start, length, SRect(-1, -1, -1, -1));
        record.destination = destination;
        return document->CreateLink(record);
    }
    Link* BasicLink(Node* source, Node* destination) {
        return document->CreateLink(LinkRecord(source, destination));
    }
    // The link tokens over each UTF-16 position of the view's text.
    std::vector<bool> Marked() const {
        std::vector<bool> marked;
        auto const& text = view->textStorage();
        // Positions count UTF-16 units while attributes are looked up by byte offset, so each one
        // is converted first.
        for (std::size_t i = 0; i < view->length(); ++i)
            marked.push_back(text.AttributesAt(text.ByteOffsetOfUtf16(i)).linkToken != nullptr);
        return marked;
    }
    // Picks runs whose background is exactly the search colour, so highlights in other colours are
    // left out.
    std::vector<std::string> Highlighted() const {
        std::vector<std::string> found;
        for (auto const& run : view->textStorage().Runs())
            if (run.attributes.highlight == KlxTextView::searchColor())
                found.push_back(view->textStorage().Text().substr(run.start, run.length));
        return found;
    }
};

TEST_F(TextLinksTest, LinkSpansAreCutAtTheEndOfTheTextAndThoseBeyondItAreDropped) {
    Node* a = Note("A", "0123456789abcde");  // 15 characters
    Node* b = Note("B");
    // This span would end at 20 and is cut to 10 up to 15. The next starts at 15, the very end of
    // the text, so no character is left to mark and it is dropped.
    TextLink(a, 10, 10, b);
    TextLink(a, 15, 3, b);
    Select({a});
    std::vector<bool> expected(15, false);
    for (int i = 10; i < 15; ++i) expected[i] = true;
    EXPECT_EQ(Marked(), expected);
    EXPECT_EQ(view->textLinkCount(), 1u);
    EXPECT_EQ(textLinkCountFor(a), 2u);  // the model counts every text link
    view->removeLinks();
    EXPECT_EQ(view->textLinkCount(), 0u);
}

TEST_F(TextLinksTest, AnAliasShowsTheLinksOfItsOriginal) {
    Node* a = Note("A", "see the target");
    Node* b = Note("B");
    TextLink(a, 4, 3, b);
    Node* alias = NodeMaker(container).MakeAlias(a);
    Select({a});
    // Selecting the original has already marked the link; clearing it makes the count below depend
    // on the alias alone.
    view->removeLinks();
    view->addLinksFor(alias);
    EXPECT_EQ(view->textLinkCount(), 1u);
}

TEST_F(TextLinksTest, RevealingLinksUnderlinesThemOnlyWithLinkFramesOn) {
    Node* a = Note("A", "text");
    Select({a});
    NodeSettings(a).TextLinkFrames(false);
    // The arguments are Alt, then Ctrl. Links are revealed only with both down, and while they are
    // revealed a click does not follow them.
    view->flagsChanged(true, true);
    EXPECT_TRUE(view->showingLinks());
    EXPECT_FALSE(view->followLinksWhenClicked());
    EXPECT_EQ(view->linkUnderline(), 0);
    view->flagsChanged(false, false);
    EXPECT_FALSE(view->showingLinks());
    EXPECT_TRUE(view->followLinksWhenClicked());

    NodeSettings(a).TextLinkFrames(true);
    view->flagsChanged(true, true);
    EXPECT_EQ(view->linkUnderline(), 2);
    view->flagsChanged(false, true);
    EXPECT_EQ(view->linkUnderline(), 0);
}

TEST_F(TextLinksTest, ClicksFollowNoteLinksLeaveDetectedAddressesAndIgnoreAltClicks) {
    Node* a = Note("A", "see the target");
    Node* b = Note("B");
    Link* link = TextLink(a, 4, 3, b);
    Select({a});
    auto const token = KlLink::For(link);

    view->flagsChanged(true, false);  // Alt alone
    // The click is reported as handled even though no link is followed, unlike the null token
    // below, which is handed back.
    EXPECT_TRUE(view->clickedOnLink(token.get()));
    EXPECT_TRUE(map->told.empty() || map->told.back() != "followLink B");
    view->flagsChanged(false, false);

    EXPECT_FALSE(view->clickedOnLink(nullptr));  // a detected address goes to the platform
    EXPECT_TRUE(view->clickedOnLink(token.get()));
    ASSERT_FALSE(map->told.empty());
    EXPECT_EQ(map->told.back(), "followLink B");

    // Revealed links are hidden again by the click.
    NodeSettings(a).TextLinkFrames(true);
    view->flagsChanged(true, true);
    view->flagsChanged(false, true);  // Ctrl still held: links stay revealed only with both
    view->flagsChanged(true, true);
    view->clickedOnLink(token.get());
    EXPECT_FALSE(view->showingLinks());
    EXPECT_EQ(view->linkUnderline(), 0);
}

TEST_F(TextLinksTest, NavigationFollowsTheFirstBasicLinkAndStepsBackThroughTheHistory) {
    Node* a = Note("A", "text");
    Node* b = Note("B");
    Node* c = Note("C");
    Select({a});
    EXPECT_FALSE(view->canNavigate());
    view->navigateForward();
    // Searching backwards from position 0 can match only at the start, so this tests that the last
    // message does not begin with "followLink".
    EXPECT_TRUE(map->told.empty() || map->told.back().rfind("followLink", 0) != 0);
    BasicLink(a, b);
    BasicLink(a, c);
    EXPECT_TRUE(view->canNavigate());
    view->navigateForward();
    EXPECT_EQ(map->told.back(), "followLink B");

    std::shared_ptr<History> history = document->GetHistory();
    history->Remember(c);
    // The last visit is the note being read, so stepping back from A leads to C. That leaves C
    // alone in the history, and the second step has nowhere to go.
    history->Remember(a);
    view->navigateBack();
    EXPECT_EQ(map->told.back(), "followLink C");
    map->told.clear();
    view->navigateBack();  // one visit left: nowhere to go
    EXPECT_TRUE(map->told.empty());
}

TEST_F(TextLinksTest, SearchHighlightsIgnoreCaseAndLeaveTheWritersHighlights) {
    Node* a = Note("A", "Cat and cat, not dog");
    Select({a});
    view->highlightText("cat");
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"Cat", "cat"}));
    EXPECT_TRUE(view->hasSearchHighlights());

    // A lone "(" is not a valid regular expression and does not occur in the text; the search must
    // still return, with the highlights of "cat" cleared.
    view->highlightText("(");
    EXPECT_TRUE(Highlighted().empty());
    view->highlightText({});
    EXPECT_TRUE(Highlighted().empty());

    // The writer's yellow stays; a background of exactly the search colour goes.
    view->setSelectedRange({13, 3});
    view->changeHighlightColor(KlxTextView::kYellowHighlight);
    view->highlightRange({0, 3});
    view->removeHighlighting();
    EXPECT_TRUE(Highlighted().empty());
    auto const& text = view->textStorage();
    EXPECT_EQ(text.AttributesAt(13).highlight, KlxTextView::kYellowHighlight);
    EXPECT_FALSE(view->hasSearchHighlights());
}

TEST_F(TextLinksTest, FoundTextIsHighlightedUntilTheNextKeyPress) {
    Node* a = Note("A", "a dog");
    Select({a});
    pane->highlightText("DOG");
    EXPECT_EQ(Highlighted(), (std::vector<std::string>{"dog"}));
    // A press with all four flags off is enough to clear the highlight.
    view->keyDown(false, false, false, false);
    EXPECT_TRUE(Highlighted().empty());
}

}  // namespace
}  // namespace weft::test

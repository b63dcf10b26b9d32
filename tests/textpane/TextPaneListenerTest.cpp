#include <gtest/gtest.h>

#include <memory>

#include "foundation/richtext/Rtfd.h"
#include "model/links/Link.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/textpane/TextPaneFixture.h"

namespace weft {
namespace {

class TextPaneListenerTest : public test::TextPaneTest {
protected:
    using TextPaneTest::TextPaneTest;
    Link* TextLink(Node* from, Node* to, int start, int length) {
        LinkRecord record(from, start, length, SRect(-1, -1, -1, -1));
        record.destination = to;
        return document->CreateLink(record);
    }
    std::string RichTextOf(Node* note) {
        const auto text = platform::ReadRtfd(NodeText(note).GetRTFD());
        return text ? text->Text() : "(none)";
    }
};

TEST_F(TextPaneListenerTest, ABurstOfTypingEndsWithTheWholeTextInTheNote) {
    Node* a = Note("A", "Hello");
    Select({a});
    view->setSelectedRange({5, 0});
    pane->listener()->suspendWriteBacks();
    Type(" world");
    EXPECT_EQ(NodeText(a).GetText(), "Hello");
    pane->listener()->resumeWriteBacks();
    ASSERT_TRUE(Eventually([&] { return NodeText(a).GetText() == "Hello world"; }));
    EXPECT_EQ(RichTextOf(a), "Hello world");
    EXPECT_FALSE(pane->listener()->needsToInscribe());
}

TEST_F(TextPaneListenerTest, DeletingAnAnchorDeletesItsLinkTellingTheMapOnTheMainThread) {
    Node* a = Note("A", "see Target here");
    Node* b = Note("Target");
    Link* link = TextLink(a, b, 4, 6);
    Select({a});
    view->setSelectedRange({4, 6});
    view->insert("");
    ASSERT_TRUE(Eventually([&] { return !document->HasLink(link); }));
    EXPECT_EQ(NodeText(a).GetText(), "see  here");
    ASSERT_TRUE(Eventually([&] { return map->told.size() >= 3; }));
    EXPECT_EQ(std::vector<std::string>(map->told.end() - 2, map->told.end()),
              (std::vector<std::string>{"willDeleteLinks", "didDeleteLinks"}));
    EXPECT_TRUE(map->offMain.empty());
}

TEST_F(TextPaneListenerTest, InsertingBeforeAnAnchorMovesItsSpan) {
    Node* a = Note("A", "see Target here");
    Link* link = TextLink(a, Note("Target"), 4, 6);
    Select({a});
    view->setSelectedRange({0, 0});
    Type("so, ");
    ASSERT_TRUE(Eventually([&] { return link->GetSourceStart() == 8; }));
    EXPECT_EQ(link->GetSourceLength(), 6);
    EXPECT_TRUE(document->HasLink(link));
    // Typing inside the anchor stretches it.
    view->setSelectedRange({10, 0});
    Type("x");
    ASSERT_TRUE(Eventually([&] { return link->GetSourceLength() == 7; }));
    EXPECT_EQ(link->GetSourceStart(), 8);
}

// Text typed and not yet stored goes into the note it was typed into before the pane shows
// another note; the write-back that comes later finds nothing to do.
TEST_F(TextPaneListenerTest, AWriteBackHeldUntilAnotherNoteIsShownStoresOnlyIntoItsOwnNote) {
    Node* a = Note("A", "alpha beta");
    Node* b = Note("B", "gamma delta");
    Link* fromA = TextLink(a, b, 6, 4);
    Link* fromB = TextLink(b, a, 0, 5);
    pane->listener()->suspendWriteBacks();
    Select({a});
    view->setSelectedRange({0, 0});
    Type("an ");
    Select({b});
    EXPECT_EQ(NodeText(a).GetText(), "an alpha beta");
    EXPECT_EQ(view->textStorage().Text(), "gamma delta");
    pane->listener()->resumeWriteBacks();
    Settle();
    EXPECT_EQ(NodeText(a).GetText(), "an alpha beta");
    EXPECT_EQ(RichTextOf(a), "an alpha beta");
    EXPECT_EQ(NodeText(b).GetText(), "gamma delta");
    EXPECT_TRUE(document->HasLink(fromA));
    EXPECT_TRUE(document->HasLink(fromB));
    EXPECT_EQ(fromA->GetSourceStart(), 9);
    EXPECT_EQ(fromB->GetSourceStart(), 0);
}

TEST_F(TextPaneListenerTest, TheParkingSpaceFollowsTheTextSelection) {
    Node* a = Note("A", "some text");
    Select({a});
    view->setSelectedRange({2, 0});
    ASSERT_NE(parking->link(), nullptr);
    EXPECT_EQ(parking->link()->source, a);
    EXPECT_EQ(parking->link()->sourceLength, 0);
    EXPECT_TRUE(parking->link()->url.empty());
    view->setSelectedRange({5, 4});
    EXPECT_EQ(parking->link()->sourceStart, 5);
    EXPECT_EQ(parking->link()->sourceLength, 4);
    Select({});
    view->setSelectedRange({0, 0});
    EXPECT_EQ(parking->link(), nullptr);
}

// Write-backs that wait until the test runs them.
class TextPaneFlushTest : public TextPaneListenerTest {
protected:
    TextPaneFlushTest() : TextPaneListenerTest(std::make_shared<test::ManualClock>()) {}
    // The write-backs whose time has come; the timer is set again by later edits.
    void WriteBacksDue() { writeBacks->advance(TextPaneListener::kWriteBackDelay); }
};

TEST_F(TextPaneFlushTest, ABurstOfTypingWaitsForOneWriteBack) {
    Node* a = Note("A", "Hello");
    Select({a});
    view->setSelectedRange({5, 0});
    Type(" world");
    ASSERT_EQ(writeBacks->live(), 1u);
    writeBacks->advance(TextPaneListener::kWriteBackDelay / 2);
    EXPECT_EQ(writeBacks->live(), 1u);
    EXPECT_EQ(NodeText(a).GetText(), "Hello");
    WriteBacksDue();
    ASSERT_TRUE(Eventually([&] { return NodeText(a).GetText() == "Hello world"; }));
    EXPECT_EQ(RichTextOf(a), "Hello world");
    Type("!");
    EXPECT_EQ(writeBacks->live(), 1u);
}

// What a save or a close question that follows at once must see: text the timer holds, and
// text the queue is still storing, are in the note when the flush returns, with no turn of the
// main loop between.
TEST_F(TextPaneFlushTest, TheFlushStoresWhatTheTimerAndTheQueueHoldBeforeItReturns) {
    Node* a = Note("A", "draft");
    Select({a});
    view->setSelectedRange({5, 0});
    Type(" one");
    pane->storeOwedEdits();
    EXPECT_EQ(NodeText(a).GetText(), "draft one");
    EXPECT_EQ(RichTextOf(a), "draft one");

    pane->listener()->suspendWriteBacks();
    Type(" two");
    WriteBacksDue();
    EXPECT_EQ(NodeText(a).GetText(), "draft one");
    pane->storeOwedEdits();
    EXPECT_EQ(NodeText(a).GetText(), "draft one two");
    // The older snapshot the queue held never overwrites what the flush stored.
    Type(" three");
    pane->storeOwedEdits();
    pane->listener()->resumeWriteBacks();
    Settle();
    EXPECT_EQ(NodeText(a).GetText(), "draft one two three");
    EXPECT_EQ(RichTextOf(a), "draft one two three");
}

TEST_F(TextPaneFlushTest, ClosingThePaneStoresTextTypedJustBefore) {
    Node* a = Note("A", "last");
    Select({a});
    view->setSelectedRange({4, 0});
    Type(" words");
    pane->willClose();
    EXPECT_EQ(NodeText(a).GetText(), "last words");
    WriteBacksDue();
    EXPECT_EQ(NodeText(a).GetText(), "last words");
}

// The map redraws the text it shows when the stored text changes, and a redraw stores the
// pane's owed edits first: storing them must not wait on itself.
TEST_F(TextPaneFlushTest, AViewRedrawnByTheStoreThatStoresAgainFindsNothingOwed) {
    auto owner = std::make_shared<test::TestDocument>();
    auto redrawing = std::make_shared<test::RecordingView>();
    redrawing->onAsked = [this](Node const*, std::uint64_t) { pane->storeOwedEdits(); };
    owner->AddView(redrawing);
    document->SetDocument(owner);
    Node* a = Note("A", "one");
    Select({a});
    view->setSelectedRange({3, 0});
    Type(" two");
    pane->storeOwedEdits();
    EXPECT_EQ(NodeText(a).GetText(), "one two");
    document->SetDocument({});
}

}  // namespace
}  // namespace weft

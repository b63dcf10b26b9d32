#include <gtest/gtest.h>

#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeName.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/TextPaneHelpers.h"
#include "views/framework/AnimationContext.h"

namespace weft {
namespace {

class TextPaneHelpersTest : public test::TextPaneTest {};

TEST_F(TextPaneHelpersTest, PaleNoteColoursGiveABlackTitle) {
    struct Case {
        const char* name;
        PColor colour;
        bool black;
    };
    const Case cases[] = {
        {"white", PColor(0xFFFF, 0xFFFF, 0xFFFF), true},
        {"pale blue", PColor::HSV(210, 30, 95), false},
        {"pale grey", PColor::HSV(210, 20, 95), true},
        {"dark red", PColor(0x8080, 0, 0), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Node* note = Note(c.name, "text");
        NodeFacade(note).Set("Color", c.colour.AsString());
        Select({note});
        // The expected colour is read back from the note and not taken from the case, so any
        // rounding in the string form affects both sides alike.
        EXPECT_EQ(widgets->titleColour, c.black ? PColor() : NodeFacade(note).GetColor("Color"));
    }
}

TEST_F(TextPaneHelpersTest, ALongTitleStepsDownToTwelvePoints) {
    Node* note = Note("Short");
    Select({note});
    EXPECT_EQ(widgets->titleSize, 24);
    widgets->titleRect = SRect(0, 0, 60, 4);  // nothing fits
    NodeFacade(note).Set("Name", "A title far too long for the field it has to sit in");
    // Showing another note in between makes the pane fit the title again, with the new name and
    // the smaller field.
    Select({Note("other")});
    Select({note});
    EXPECT_EQ(widgets->titleSize, 12);
}

TEST_F(TextPaneHelpersTest, RenamingTrimsTheTitleAndRefreshesTheItem) {
    Node* note = Note("Old");
    Select({note});
    // Stands for what the user left in the title field; rename() reads it from there, and the
    // space and the newline around it must not reach the name.
    widgets->titleText = " Title\n";
    pane->rename(true);
    EXPECT_EQ(NodeName(note).Name(), "Title");
    EXPECT_EQ(map->told.back(), "edited");
    Select({});
    pane->rename(true);  // no note: nothing
    EXPECT_EQ(NodeName(note).Name(), "Title");
}

TEST_F(TextPaneHelpersTest, TheTextFadesOutBelowTwoHundredPointsAndBackAtTwoHundred) {
    Select({Note("A", "text")});
    // Half a point under the limit hides the text and exactly 200 shows it, so the comparison has
    // to be a strict "less than".
    widgets->width = 199.5;
    pane->splitViewDidResize();
    EXPECT_TRUE(pane->valet()->isTooSmall());
    EXPECT_TRUE(widgets->textHidden);
    EXPECT_EQ(widgets->textAlpha, 0);
    widgets->width = 200;
    pane->splitViewDidResize();
    EXPECT_FALSE(pane->valet()->isTooSmall());
    EXPECT_FALSE(widgets->textHidden);
    EXPECT_EQ(widgets->textAlpha, 1);
}

TEST_F(TextPaneHelpersTest, SmartQuotesStayOffForTemplates) {
    Node* note = Note("A", "text");
    NodeFacade(note).Set("SmartQuotes", "false");
    Select({note});
    EXPECT_FALSE(pane->validateMenuItem("smartQuotes:").checked);
    pane->smartQuotes();
    EXPECT_TRUE(NodeFacade(note).GetBoolean("SmartQuotes"));
    EXPECT_TRUE(view->automaticQuoteSubstitution());
    MenuItemState item = pane->validateMenuItem("smartQuotes:");
    EXPECT_TRUE(item.enabled);
    EXPECT_TRUE(item.checked);

    // The menu item and the view part ways here: the item still shows the note's own attribute,
    // which stays on, while the view leaves substitution off because the note is a template.
    NodeFacade(note).Set("IsTemplate", "true");
    Select({Note("other")});
    Select({note});
    EXPECT_TRUE(pane->validateMenuItem("smartQuotes:").checked);
    EXPECT_FALSE(view->automaticQuoteSubstitution());
    Select({});
    item = pane->validateMenuItem("smartQuotes:");
    EXPECT_FALSE(item.enabled);
    EXPECT_FALSE(item.checked);
}

TEST_F(TextPaneHelpersTest, ParkingTheSelectionHandsItsSpanToTheMap) {
    Select({Note("A", "some text")});
    // Location and length: the range covers "text", the last four characters of "some text".
    view->setSelectedRange({5, 4});
    pane->toParkingSpace();
    EXPECT_EQ(map->told.back(), "park");
}

TEST_F(TextPaneHelpersTest, AWebLinkOverTheSelectionIsEditedRatherThanMadeAgain) {
    Node* a = Note("A", "read the manual now");
    LinkRecord existing(a, document->Root());
    existing.url = "https://old.example";
    // The anchor is "manual", which covers [9, 15) of the text.
    existing.sourceStart = 9;
    existing.sourceLength = 6;
    Link* link = document->CreateLink(existing);
    Select({a});
    std::vector<LinkRecord> opened;
    // Takes the place of the pop-over and keeps each record it would have opened with. It refers
    // to a local vector, so it must not be called once the test body has ended.
    pane->links()->setPopoverOpener(
        [&](LinkRecord const& record, std::shared_ptr<TextPaneLinks>) { opened.push_back(record); });
    // This is [12, 17), which shares [12, 15) with the anchor; a partial overlap is enough to find
    // the link.
    view->setSelectedRange({12, 5});  // overlaps "manual"
    pane->webLink();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, "https://old.example");
    EXPECT_EQ(pane->links()->editedLink(), link);
    LinkRecord changed = opened[0];
    changed.url = "https://new.example";
    // While editedLink() is set, the record's address goes into that link and the count of
    // outbound links stays at one. The call also clears editedLink(); otherwise the next web link
    // would overwrite this one.
    pane->createWebLink(&changed);
    EXPECT_EQ(link->URL(), "https://new.example");
    EXPECT_EQ(pane->links()->editedLink(), nullptr);
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 1u);

    // The range [0, 4) is "read" and ends before the anchor starts at 9.
    view->setSelectedRange({0, 4});  // apart from it: a new link
    pane->webLink();
    EXPECT_EQ(pane->links()->editedLink(), nullptr);
    changed = opened.back();
    changed.url.clear();
    pane->createWebLink(&changed);  // an empty address makes nothing
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 1u);
    changed.url = "https://other.example";
    pane->createWebLink(&changed);
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 2u);
    EXPECT_EQ(undo->UndoActionName(), "Create Link");
}

// A clock that holds each fade until the test ends it.
class HeldClock : public AnimationClock {
public:
    // Neither step nor done runs here, so the shader stays in mid-fade until Finish(). The
    // durations are never cleared, which makes them a record of every fade started.
    void Run(double seconds, std::function<void(double)> step, std::function<void()> done) override {
        durations.push_back(seconds);
        pending.push_back([step, done] {
            step(1);
            done();
        });
    }
    void Finish() {
        // The list is moved out first because a done callback may start another fade: that would
        // add to pending during the loop and could invalidate its iterators. A fade started that
        // way waits for the next Finish().
        auto running = std::move(pending);
        for (auto& end : running) end();
    }
    std::vector<double> durations;
    std::vector<std::function<void()>> pending;
};

class TextPaneShaderTest : public ::testing::Test {
protected:
    TextPaneShaderTest() { AnimationContext::SetClock(&clock); }
    // The animation clock is shared by the whole process and points at this fixture's member, so
    // it is taken away before the member is destroyed.
    ~TextPaneShaderTest() override { AnimationContext::SetClock(nullptr); }
    HeldClock clock;
    std::shared_ptr<test::ManualClock> timer = std::make_shared<test::ManualClock>();
    std::shared_ptr<TextPaneShader> shader = std::make_shared<TextPaneShader>(timer);
};

TEST_F(TextPaneShaderTest, HidingAHiddenVeilDoesNothing) {
    shader->hide();
    EXPECT_EQ(timer->live(), 0u);
    EXPECT_TRUE(clock.pending.empty());
}

TEST_F(TextPaneShaderTest, ANewCountWhileShownChangesOnlyTheText) {
    shader->shade(3);
    clock.Finish();
    EXPECT_EQ(shader->message(), "3 selected notes");
    shader->shade(2);
    EXPECT_EQ(shader->message(), "2 selected notes");
    EXPECT_TRUE(clock.pending.empty());
    // A single entry: the first shade() faded in, and the second started no fade.
    EXPECT_EQ(clock.durations, std::vector<double>{TextPaneShader::kFadeSeconds});
}

TEST_F(TextPaneShaderTest, RequestsDuringAFadeAreRetriedLater) {
    shader->setLogging(true);
    test::LogCapture log;
    shader->shade(0);
    EXPECT_EQ(shader->currentAnimation(), "shading");
    shader->hide();  // during the fade-in
    // The hide is not dropped or run at once; one timer now holds it until kHideRetry has passed.
    ASSERT_EQ(timer->live(), 1u);
    EXPECT_EQ(shader->currentAnimation(), "deferred hiding");
    EXPECT_TRUE(log.Contains("deferred hide because shading"));
    clock.Finish();
    // Half the delay must not be enough; the second half completes it, and the retry then finds
    // the fade-in finished.
    timer->advance(TextPaneShader::kHideRetry / 2);
    EXPECT_TRUE(shader->visible());
    timer->advance(TextPaneShader::kHideRetry / 2);
    // The veil counts as no longer visible as soon as the fade-out starts, although the clock
    // still holds that fade.
    EXPECT_FALSE(shader->visible());
    EXPECT_EQ(shader->currentAnimation(), "hiding");

    shader->shade(4);  // during the fade-out
    shader->shade(5);
    // Each request made during the fade-out sets a timer of its own, but the message changes at
    // once to the latest count.
    ASSERT_EQ(timer->live(), 2u);
    EXPECT_EQ(shader->message(), "5 selected notes");
    clock.Finish();
    timer->advance(TextPaneShader::kShadeRetry);
    // Both retries fall due in this one advance and neither sets another timer, so the requests
    // cannot keep putting each other off.
    EXPECT_EQ(timer->live(), 0u);
    EXPECT_TRUE(shader->visible());
    EXPECT_EQ(shader->message(), "5 selected notes");
}

}  // namespace
}  // namespace weft

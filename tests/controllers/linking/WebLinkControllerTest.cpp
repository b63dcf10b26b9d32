/*
 * Tests the logic of the link pop-over without any widgets. Launch opens it on a record, the tests
 * change its fields as a user would, and done or parkLink passes the result to a recording
 * requester. The clipboard holds its answers back until Answer is called, which lets a test act
 * between the request and the reply.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/linking/LinkRequester.h"
#include "controllers/linking/WebLinkController.h"
#include "formats/settings/NodeSettings.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/links/NodeLinks.h"
#include "tests/controllers/editors/EditorsFixture.h"
#include "views/framework/Clipboard.h"

namespace weft {
namespace {

// A clipboard whose reads answer only when the test says so.
class SlowClipboard : public Clipboard {
public:
    void SetText(std::string const& value) override { text = value; }
    void ReadText(std::function<void(std::optional<std::string> const&)> done) override {
        pending.push_back(std::move(done));
    }
    void Answer() {
        // The waiting reads are moved out first, so a callback that asks for another read adds to
        // pending and does not disturb the vector being walked. That new read waits for the next
        // Answer.
        auto reads = std::move(pending);
        pending.clear();
        for (auto& read : reads) read(text);
    }

    std::optional<std::string> text;
    std::vector<std::function<void(std::optional<std::string> const&)>> pending;
};

class RecordingRequester : public LinkRequester {
public:
    void createWebLink(LinkRecord const* record) override { made.push_back(*record); }
    void park(LinkRecord const* record) override { parked.push_back(*record); }

    std::vector<LinkRecord> made;
    std::vector<LinkRecord> parked;
};

class LinkPopover : public test::EditorsTest {
protected:
    // These two types are in the document before each test, so "disputes" can be chosen while
    // "inspires" has to be added.
    LinkPopover() {
        auto types = NodeLinks(a).GetLinkTypes();
        types->Get("agrees", true);
        types->Get("disputes", true);
    }
    void Launch(LinkRecord const& record) { popover.launch(requester, record, undo); }

    Node* a = Node::Create("A", container);
    Node* b = Node::Create("B", container);
    // Must be declared before popover, whose initialiser uses it.
    std::shared_ptr<SlowClipboard> clipboard = std::make_shared<SlowClipboard>();
    std::shared_ptr<RecordingRequester> requester = std::make_shared<RecordingRequester>();
    WebLinkController popover{clipboard};
};

TEST_F(LinkPopover, AClipboardTextIsTakenWholeOnlyWhenItNamesAnAddress) {
    struct Case {
        char const* text;
        char const* url;
    } const cases[] = {
        {"see www.example.org today", "see www.example.org today"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"kelpforge:open", "kelpforge:open"},
        {"just words", ""},
        {"", ""},
    };
    for (auto const& c : cases) EXPECT_EQ(WebLinkController::urlFrom(c.text), c.url) << c.text;
}

TEST_F(LinkPopover, TheURLComesFromTheClipboardOnlyForWebLinksAndNotOverWhatWasTyped) {
    clipboard->text = "see www.example.org today";
    Launch(LinkRecord(a, b));
    // With web links not allowed, launching must not even ask for the clipboard.
    EXPECT_TRUE(clipboard->pending.empty());
    EXPECT_EQ(popover.fields().url, "");

    popover.setAllowWebLink(true);
    Launch(LinkRecord(a, b));
    EXPECT_EQ(popover.fields().url, "");
    clipboard->Answer();
    EXPECT_EQ(popover.fields().url, "see www.example.org today");
    EXPECT_FALSE(popover.fields().parkingEnabled);

    Launch(LinkRecord(a, b));
    // The typing falls between the request and the answer, and the answer must not replace it.
    popover.urlChanged("http://typed.example");
    clipboard->Answer();
    EXPECT_EQ(popover.fields().url, "http://typed.example");
    // Parking is off while there is a URL, so emptying the field has to bring it back.
    popover.urlChanged("");
    EXPECT_TRUE(popover.fields().parkingEnabled);
}

TEST_F(LinkPopover, ALateClipboardAnswerAfterThePopoverWentIsDropped) {
    auto late = std::make_unique<WebLinkController>(clipboard);
    late->setAllowWebLink(true);
    late->launch(requester, LinkRecord(a, b), undo);
    // The controller dies with its read still waiting in the clipboard, which the fixture keeps
    // alive. Answer then runs that callback, which must not reach into the destroyed controller;
    // getting to the end is the whole check.
    late.reset();
    clipboard->text = "www.example.org";
    clipboard->Answer();
    SUCCEED();
}

TEST_F(LinkPopover, DoneHandsTheRecordWithTheChosenTypeAndRemembersIt) {
    LinkRecord record(a, b);
    record.name = "disputes";
    Launch(record);
    EXPECT_EQ(popover.fields().source, "A");
    EXPECT_TRUE(popover.fields().destVisible);
    EXPECT_EQ(popover.fields().typeTitle, "disputes");
    popover.edit().guard = "$Visited";
    popover.done();
    ASSERT_EQ(requester->made.size(), 1u);
    EXPECT_EQ(requester->made[0].name, "disputes");
    EXPECT_EQ(requester->made[0].guard, "$Visited");
    // Finishing the link also stores its type on the source note, where it counts as the last one
    // used.
    EXPECT_EQ(NodeSettings(a).LastPathName(), "disputes");
    EXPECT_FALSE(popover.isOpen());
}

TEST_F(LinkPopover, ATypedNewTypeJoinsTheDocumentAndTextLeavesTheLastTypeAlone) {
    Launch(LinkRecord(a, b));
    // A typed name takes effect although no such type exists yet; done has to create it.
    popover.edit().typeField = "inspires";
    popover.done();
    EXPECT_TRUE(NodeLinks(a).GetLinkTypes()->Has("inspires"));
    EXPECT_EQ(requester->made.back().name, "inspires");
    EXPECT_EQ(NodeSettings(a).LastPathName(), "inspires");

    NodeLinks(a).GetLinkTypes()->Get("text", true);
    LinkRecord text(a, b);
    text.name = "text";
    Launch(text);
    popover.done();
    EXPECT_EQ(requester->made.back().name, "text");
    // The link was made as "text", but the source still remembers "inspires" from the first half.
    EXPECT_EQ(NodeSettings(a).LastPathName(), "inspires");
}

TEST_F(LinkPopover, ALinkWithoutDestinationEndsAtTheRootAndParkingDropsTheURL) {
    popover.setAllowWebLink(true);
    // No destination is given, so the field for it stays hidden and done fills in the document's
    // root.
    LinkRecord web(a);
    web.url = "https://example.org";
    Launch(web);
    EXPECT_FALSE(popover.fields().destVisible);
    popover.done();
    EXPECT_EQ(requester->made.back().destination, document->Root());
    EXPECT_EQ(requester->made.back().url, "https://example.org");

    // launch takes the record by const reference, so web still has its URL and no destination
    // here.
    Launch(web);
    popover.parkLink();
    ASSERT_EQ(requester->parked.size(), 1u);
    EXPECT_EQ(requester->parked[0].url, "");
    EXPECT_EQ(requester->parked[0].source, a);
}

}  // namespace
}  // namespace weft

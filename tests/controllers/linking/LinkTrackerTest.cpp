/*
 * Drives a link drag from the first pointer movement to the finished link and checks what the
 * window is asked to do on the way. A test takes a tracker from Drag, or builds a widget drag,
 * feeds it points and then calls createLink. The host records bands, anchors and pop-over
 * requests, and offers a note at one target point and null elsewhere. It also keeps the tracker
 * that asked for the pop-over, and the last test makes and parks the link through that pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controllers/linking/KlxLinkTracker.h"
#include "controllers/linking/KlxLinkWidgetDrag.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/graphics/SLine.h"
#include "model/links/LinkAnchor.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "tests/controllers/editors/EditorsFixture.h"

namespace weft {
namespace {

// A window where one note takes links at a point, which notes what the drag asked of it.
class RecordingHost : public LinkTrackerHost {
public:
    void trackLink(SLine const& line, LinkAnchor const& anchor) override {
        lines.push_back(line);
        anchors.push_back(anchor);
    }
    Node* linkableNodeAt(SPoint const& point) override { return point == target ? note : nullptr; }
    void openLinkPopover(LinkRecord const& record, std::shared_ptr<KlxLinkTracker> requester) override {
        popovers.push_back(record);
        // The parameter hides the member of the same name, hence this->. Holding the pointer lets
        // a tracker outlive the statement that made it.
        this->requester = std::move(requester);
    }
    void dontTrackLink() override { ++ended; }
    void park(LinkRecord const& record) override { parked.push_back(record); }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return undo; }
    void updateTextAndLayout() override { ++updates; }

    SPoint target{200, 100};
    Node* note = nullptr;
    std::vector<SLine> lines;
    std::vector<LinkAnchor> anchors;
    std::vector<LinkRecord> popovers;
    std::shared_ptr<KlxLinkTracker> requester;
    std::vector<LinkRecord> parked;
    int ended = 0;
    int updates = 0;
    std::shared_ptr<platform::UndoManager> undo;
};

class LinkDrag : public test::EditorsTest {
protected:
    LinkDrag() {
        // The members are initialised before this body runs, so both notes and the host exist
        // here. The path name set on a is the type that a drag without a span must offer.
        host->note = b;
        host->undo = undo;
        NodeSettings(a).LastPathName("agrees");
    }
    // The defaults give a drag without a span, while Drag(3, 4) must yield an anchor with Span{3,
    // 4}.
    std::shared_ptr<KlxLinkTracker> Drag(long start = -1, long length = 0) {
        return std::make_shared<KlxLinkTracker>(host, SPoint(10, 10), a, start, length);
    }

    Node* a = Node::Create("A", container);
    Node* b = Node::Create("B", container);
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(LinkDrag, TheBandFollowsThePointerFromTheStart) {
    auto tracker = Drag(3, 4);
    tracker->mouseDragged(SPoint(50, 60));
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(host->lines[0][0], SPoint(10, 10));
    EXPECT_EQ(host->lines[0][1], SPoint(50, 60));
    EXPECT_EQ(host->anchors[0].Source(), a);
    EXPECT_EQ(host->anchors[0].SourceSpan(), (LinkAnchor::Span{3, 4}));
}

TEST_F(LinkDrag, ALinkWidgetsDragRunsFromTheWidgetToTheNoteReleasedOn) {
    auto drag = std::make_unique<KlxLinkWidgetDrag>(host, a, SPoint(30, 40));
    drag->mouseDragged(SPoint(50, 60));
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(host->lines[0][0], SPoint(30, 40));
    EXPECT_EQ(host->anchors[0].Source(), a);
    drag->createLink(host->target);
    // The drag goes before the checks, so the requester tested below is held by the host on its
    // own.
    drag.reset();
    ASSERT_EQ(host->popovers.size(), 1u);
    EXPECT_EQ(host->popovers[0].destination, b);
    ASSERT_NE(host->requester, nullptr) << "the pop-over keeps the tracker";
}

TEST_F(LinkDrag, ReleasedWhereNoNoteTakesALinkNothingIsAskedButTheBandEnds) {
    Drag()->createLink(SPoint(5, 5));
    EXPECT_TRUE(host->popovers.empty());
    EXPECT_EQ(host->ended, 1);
}

TEST_F(LinkDrag, ReleasedOverANoteThePopoverOpensWithTheLastTypeOrTextForASpan) {
    Drag()->createLink(host->target);
    ASSERT_EQ(host->popovers.size(), 1u);
    EXPECT_EQ(host->popovers[0].source, a);
    EXPECT_EQ(host->popovers[0].destination, b);
    EXPECT_EQ(host->popovers[0].name, "agrees");

    // The host is shared by both drags, so this record lands at index 1, after the one that was
    // named "agrees".
    Drag(2, 5)->createLink(host->target);
    EXPECT_EQ(host->popovers[1].name, "text");
    EXPECT_EQ(host->popovers[1].sourceStart, 2);
    EXPECT_EQ(host->popovers[1].sourceLength, 5);
}

TEST_F(LinkDrag, TheFinishedLinkIsMadeAsOneUndoableStep) {
    Drag()->createLink(host->target);
    auto tracker = host->requester;
    ASSERT_NE(tracker, nullptr);
    // A null record must be accepted and leave nothing to undo.
    tracker->createWebLink(nullptr);
    EXPECT_FALSE(undo->CanUndo());

    tracker->createWebLink(&host->popovers[0]);
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 1u);
    EXPECT_EQ(undo->UndoActionName(), "Create Link");
    // A single Undo has to bring the count from 1 back to 0, which shows the link was made as one
    // step.
    undo->Undo();
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 0u);

    tracker->park(&host->popovers[0]);
    EXPECT_EQ(host->parked.size(), 1u);
}

}  // namespace
}  // namespace weft

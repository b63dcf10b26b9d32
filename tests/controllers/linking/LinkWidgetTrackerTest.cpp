/*
 * Checks what a press on a link's delete or info widget does, depending on where the pointer is
 * released. The fixture is itself the controller handed to the tracker: it supplies the map,
 * document and undo manager, and records the links to be browsed. Press starts the tracking,
 * mouseDragged and mouseUp carry it on, and the tests read the results from the call log, the
 * highlighted records, the undo manager and the outbound links of a.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "controllers/linking/KlxMapViewLinkWidgetTracker.h"
#include "model/links/CLink.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "platform/UndoManager.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/MapFakes.h"
#include "views/map/KlxMap.h"
#include "views/map/links/LinkInfo.h"

namespace weft {
namespace {

// A map over recording helpers, a link from A to B with its widgets placed, and a controller
// that notes which links it was asked to browse.
class LinkWidgets : public test::ViewsTest, public LinkWidgetController {
protected:
    LinkWidgets() {
        // The plain pointer has to be taken before the animator is moved into the map's parts,
        // since the unique_ptr left here is empty afterwards.
        auto animator = std::make_unique<test::RecordingLinkAnimator>(&log);
        links = animator.get();
        map = std::make_shared<KlxMap>(test::RecordingParts(&log, std::move(animator)), services.Make(),
                                       &surface);
        // With these rectangles (15, 15) falls on the delete widget, (40, 20) on the info widget
        // and (100, 100) on neither.
        record.deleteWidgetRect = SRect(10, 10, 26, 26);
        record.infoWidgetRect = SRect(31, 10, 47, 26);
    }

    std::shared_ptr<KlxMap> mapView() const override { return map; }
    Hypertext* hypertext() const override { return document.get(); }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return undo; }
    void browseLinksAndSelect(LinkInfo& info) override { browsed.push_back(info.GetLink()); }

    std::size_t LinksFromA() const { return NodeLinks(a).OutboundLinks().size(); }
    int Count(std::string const& call) const {
        return static_cast<int>(std::count(log.begin(), log.end(), call));
    }
    // No pointer position is given: the widget pressed is the one named by hoverWidget. The result
    // tells whether the tracker took the press.
    bool Press(unsigned widget) {
        record.hoverWidget = widget;
        return tracker.trackLinkWidgets(&record, *this);
    }

    // Declared ahead of the surface and the map, which are given its address, so that it is
    // destroyed after them.
    test::CallLog log;
    test::FakeServices services;
    test::RecordingSurface surface{&log};
    test::RecordingLinkAnimator* links = nullptr;
    std::shared_ptr<KlxMap> map;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    Node* a = Node::Create("A", document->Root());
    Node* b = Node::Create("B", document->Root());
    Link* link = new CLink(document.get(), "", "", a, b);  // the document owns it
    LinkInfo record{link};
    KlxMapViewLinkWidgetTracker tracker;
    std::vector<Link*> browsed;
};

TEST_F(LinkWidgets, ADeletePressReleasedOffTheWidgetDeletesNothingYetTheMapHearsOfIt) {
    ASSERT_TRUE(Press(LinkInfo::kDeleteWidget));
    EXPECT_EQ(Count("links.setNeedsLayout"), 1);
    ASSERT_FALSE(links->highlighted.empty());
    EXPECT_TRUE(links->highlighted.back()->deletePressed);

    // Leaving the widget takes the pressed look away while tracking goes on, and the release at
    // the same point then deletes nothing.
    tracker.mouseDragged(SPoint(100, 100));
    EXPECT_FALSE(links->highlighted.back()->deletePressed);
    tracker.mouseUp(SPoint(100, 100));

    EXPECT_FALSE(tracker.tracking());
    EXPECT_EQ(LinksFromA(), 1u);
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_EQ(Count("links.updateLinks"), 1);
    EXPECT_GE(Count("surface.setNeedsDisplay"), 1);
    // The map's own record is never touched; the trackers work on a copy.
    EXPECT_FALSE(record.deletePressed);
}

TEST_F(LinkWidgets, SlidingBackOntoTheDeleteWidgetBeforeReleasingDeletesTheLinkUndoably) {
    ASSERT_TRUE(Press(LinkInfo::kDeleteWidget));
    tracker.mouseDragged(SPoint(100, 100));
    // Tracking survives the excursion, so coming back to (15, 15) must show the widget pressed
    // again.
    tracker.mouseDragged(SPoint(15, 15));
    EXPECT_TRUE(links->highlighted.back()->deletePressed);
    tracker.mouseUp(SPoint(15, 15));

    EXPECT_EQ(LinksFromA(), 0u);
    EXPECT_FALSE(links->highlighted.back()->deletePressed);
    ASSERT_TRUE(undo->CanUndo());
    EXPECT_EQ(undo->UndoActionName(), "Delete link");
    undo->Undo();
    EXPECT_EQ(LinksFromA(), 1u);
}

TEST_F(LinkWidgets, ReleasingOnTheInfoWidgetOpensTheLinkBrowserOnTheLink) {
    ASSERT_TRUE(Press(LinkInfo::kInfoWidget));
    // There is no drag event before this release, so the release point alone has to rule the
    // browser out.
    tracker.mouseUp(SPoint(100, 100));
    EXPECT_TRUE(browsed.empty());

    ASSERT_TRUE(Press(LinkInfo::kInfoWidget));
    tracker.mouseDragged(SPoint(40, 20));
    tracker.mouseUp(SPoint(40, 20));
    EXPECT_EQ(browsed, std::vector<Link*>{link});
    // The count covers both presses in this test: unlike a delete press, an info press asks for no
    // layout.
    EXPECT_EQ(Count("links.setNeedsLayout"), 0);
    EXPECT_EQ(LinksFromA(), 1u);
}

TEST_F(LinkWidgets, APressOffTheWidgetsOrWithoutARecordIsIgnored) {
    EXPECT_FALSE(Press(LinkInfo::kNoWidget));
    EXPECT_FALSE(tracker.trackLinkWidgets(nullptr, *this));
    EXPECT_FALSE(tracker.tracking());
    // This point lies on the delete widget, yet with no press being tracked the release must leave
    // the link in place.
    tracker.mouseUp(SPoint(15, 15));
    EXPECT_EQ(LinksFromA(), 1u);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace weft

/*
 * Exercises parking spaces, which hold the start of a link until it is dragged to a note or
 * finished from the help. Window plays two parts: it is the host around the spaces and the tracker
 * host that receives drags leaving them. Events go straight to a space, and the tests read its
 * state and link, the window's counters and recorded pop-overs, or a pixel of the drawn space. The
 * help tests feed a space to KlxParkingSpaceHelp and watch its fields and the shell it closes.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controllers/linking/KlxLinkTracker.h"
#include "controllers/linking/KlxParkingSpaceHelp.h"
#include "controllers/linking/KlxParkingSpaceView.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/SLine.h"
#include "model/links/LinkAnchor.h"
#include "model/links/LinkRecord.h"
#include "tests/controllers/editors/EditorsFixture.h"

namespace weft {
namespace {

// The window around the parking spaces, and the map where drags from them end.
class Window : public KlxParkingSpaceView::Host, public LinkTrackerHost {
public:
    Hypertext* hypertext() const override { return document; }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return undo; }
    // Turns the weak pointer into shared ownership, or null if self was not set.
    std::shared_ptr<LinkTrackerHost> trackerHost() const override { return self.lock(); }
    void showHelp(KlxParkingSpaceView&) override { ++helps; }
    void setNeedsDisplay() override { ++redraws; }

    void trackLink(SLine const&, LinkAnchor const&) override { ++bands; }
    Node* linkableNodeAt(SPoint const& point) override {
        // Just one point has a note under it, so a drag finds its destination only when (500, 500)
        // is asked for.
        return point == SPoint(500, 500) ? target : nullptr;
    }
    void openLinkPopover(LinkRecord const& record, std::shared_ptr<KlxLinkTracker>) override {
        popovers.push_back(record);
    }
    void dontTrackLink() override {}
    void park(LinkRecord const&) override {}
    void updateTextAndLayout() override {}

    Hypertext* document = nullptr;
    std::shared_ptr<platform::UndoManager> undo;
    // Weak because the window would otherwise own itself and never be freed. The fixture sets it
    // once make_shared has returned.
    std::weak_ptr<Window> self;
    Node* target = nullptr;
    int helps = 0;
    int redraws = 0;
    int bands = 0;
    std::vector<LinkRecord> popovers;
};

class Parking : public test::EditorsTest {
protected:
    Parking() {
        window->document = document.get();
        window->undo = undo;
        window->self = window;
        window->target = b;
    }
    // The colour at the centre of a space drawn in a small image.
    std::array<unsigned char, 4> Centre(KlxParkingSpaceView const& space) {
        // The image is larger than the 20 by 20 spaces, so the sampled point lies well inside
        // both.
        CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40),
                                cairo_surface_destroy);
        QuartzDC dc(image.get());
        space.draw(&dc);
        // Cairo may hold back drawing, so the surface must be flushed before its bytes are read
        // directly.
        cairo_surface_flush(image.get());
        // Row 10, column 10 is the middle of a space from 0 to 20. A pixel takes 4 bytes, so the
        // column offset is 40, while rows are stepped by the stride because they may be padded.
        unsigned char const* p = cairo_image_surface_get_data(image.get()) +
                                 10 * cairo_image_surface_get_stride(image.get()) + 10 * 4;
        // ARGB32 is stored as a native-endian word, so on a little-endian machine the bytes run
        // blue, green, red, alpha.
        return {p[0], p[1], p[2], p[3]};
    }

    Node* a = Node::Create("A", container);
    Node* b = Node::Create("B", container);
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<KlxParkingSpaceView> space =
        std::make_shared<KlxParkingSpaceView>(window, SRect(0, 0, 20, 20));
    std::shared_ptr<KlxParkingSpaceView> other =
        std::make_shared<KlxParkingSpaceView>(window, SRect(0, 0, 20, 20));
};

TEST_F(Parking, AClickOnAnEmptySpaceShowsTheHelpAndMakesNoLink) {
    space->mouseDown(SPoint(10, 10), SPoint(0, 0));
    EXPECT_EQ(space->state(), KlxParkingSpaceView::kDraggingFrom);
    // Two units from the press and with no drag event between, this release still counts as a
    // click and brings up the help.
    space->mouseUp(SPoint(12, 10), SPoint(2, 0));
    EXPECT_EQ(space->state(), KlxParkingSpaceView::kIdle);
    EXPECT_EQ(window->helps, 1);
    EXPECT_TRUE(window->popovers.empty());

    // A drag out of an empty space to a note makes no link either.
    space->mouseDown(SPoint(10, 10), SPoint(0, 0));
    // The second point is the one that matches the window's target, so a note is under the release
    // and only the empty space prevents a link.
    space->mouseDragged(SPoint(400, 400), SPoint(500, 500));
    space->mouseUp(SPoint(400, 400), SPoint(500, 500));
    EXPECT_TRUE(window->popovers.empty());
    EXPECT_EQ(window->bands, 0);
}

TEST_F(Parking, ADroppedLinkIsParkedOnlyInTheSpaceItLandsOn) {
    LinkAnchor const anchor(a, {4, 6});
    space->trackLink(SPoint(10, 10));
    // (50, 10) is outside a space that ends at 20, so this one must stay idle while the first
    // lights up.
    other->trackLink(SPoint(50, 10));
    EXPECT_EQ(space->state(), KlxParkingSpaceView::kLinkOver);
    EXPECT_EQ(other->state(), KlxParkingSpaceView::kIdle);
    EXPECT_TRUE(space->highlight());

    // A drop outside the bounds parks nothing but still has to end the highlight left by
    // trackLink.
    space->parkLinkAnchor(anchor, SPoint(50, 50));
    EXPECT_EQ(space->link(), nullptr);
    EXPECT_FALSE(space->highlight());
    // This space was idle just before, so it is the drop point that decides, not an earlier hover.
    other->parkLinkAnchor(anchor, SPoint(5, 5));
    ASSERT_NE(other->link(), nullptr);
    EXPECT_EQ(other->link()->source, a);
    EXPECT_EQ(other->link()->sourceStart, 4);
    EXPECT_EQ(other->link()->sourceLength, 6);

    // Dragged from the space to a note, the parked span goes to the link pop-over.
    other->mouseDown(SPoint(10, 10), SPoint(0, 0));
    other->mouseDragged(SPoint(400, 400), SPoint(500, 500));
    other->mouseUp(SPoint(400, 400), SPoint(500, 500));
    ASSERT_EQ(window->popovers.size(), 1u);
    // The parked anchor carried a span of 6 from 4, and a link from a span is offered as "text".
    EXPECT_EQ(window->popovers[0].name, "text");
    EXPECT_EQ(window->bands, 1);
}

TEST_F(Parking, TheInteriorShowsWhatTheSpaceIsDoing) {
    // Sampled while the space is still empty, to compare with the look of one that holds a link.
    auto const grey = Centre(*space);
    space->hold(std::make_unique<LinkRecord>(a));
    auto const idle = Centre(*space);
    space->trackLink(SPoint(10, 10));
    auto const over = Centre(*space);
    space->mouseDown(SPoint(10, 10), SPoint(0, 0));
    auto const dragging = Centre(*space);

    EXPECT_NE(grey, idle);
    // Bright red without the shine while a link is over it, with the shine while dragged from.
    EXPECT_EQ(over[2], 255);
    // Index 1 is green and index 2 red on a little-endian machine, so 255 and 0 mean full red with
    // no green mixed in.
    EXPECT_EQ(over[1], 0);
    EXPECT_NE(dragging, over);
}

TEST_F(Parking, AParkedNoteDeletedMeanwhileReadsAsEmptyAndIsForgottenAtTheNextEvent) {
    Node* doomed = Node::Create("Doomed", container);
    // The temporary unique_ptr frees the record at the end of this statement, so the pointer is
    // valid only during the call. Parking also shows the help, without a click.
    space->park(std::make_unique<LinkRecord>(doomed).get());
    EXPECT_EQ(window->helps, 1);
    auto const held = Centre(*space);
    doomed->Hide(true);  // as deleting it does, until the deletion can no longer be undone
    // No event has reached the space since the note was hidden, so link() itself must notice.
    EXPECT_EQ(space->link(), nullptr);
    space->mouseDown(SPoint(10, 10), SPoint(0, 0));
    space->mouseUp(SPoint(10, 10), SPoint(0, 0));
    EXPECT_EQ(space->link(), nullptr);
    // After the click the space must no longer look as it did while it held the note.
    EXPECT_NE(Centre(*space), held);
    EXPECT_TRUE(window->popovers.empty());
}

// The help pop-over's shell: it notes its closing and the link pop-overs it opens.
class HelpShell : public KlxParkingSpaceHelp::Shell {
public:
    void close() override { ++closes; }
    void launchLinkPopover(LinkRecord const& record, std::shared_ptr<LinkRequester> requester) override {
        launched.push_back(record);
        this->requester = std::move(requester);
    }

    int closes = 0;
    std::vector<LinkRecord> launched;
    std::shared_ptr<LinkRequester> requester;
};

TEST_F(Parking, TheHelpOfAnEmptySpaceOffersNoDestination) {
    HelpShell shell;
    KlxParkingSpaceHelp help(shell);
    help.beTextParkingSpace();
    help.forSpace(space, document.get());
    EXPECT_EQ(help.fields().contents, "");
    EXPECT_FALSE(help.fields().destinationShown);
    EXPECT_FALSE(help.fields().linkButtonShown);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(help.fields().help.rfind("The parking space is empty.", 0), 0u);

    space->hold(std::make_unique<LinkRecord>(a));
    // The fields are read again after a second forSpace call, now that the space holds a note.
    help.forSpace(space, document.get());
    EXPECT_EQ(help.fields().help, "The parking space contains the selected note. Drag to make a link.");
}

TEST_F(Parking, TheHelpFinishesAParkedLinkByTheDestinationsPath) {
    space->hold(std::make_unique<LinkRecord>(a));
    HelpShell shell;
    KlxParkingSpaceHelp help(shell);
    help.forSpace(space, document.get());
    EXPECT_EQ(help.fields().contents, "link from: A");
    EXPECT_TRUE(help.fields().destinationEnabled);
    EXPECT_FALSE(help.fields().linkButtonEnabled);

    help.destinationChanged("/container/Nowhere");
    EXPECT_FALSE(help.fields().linkButtonEnabled);
    // Called directly, past the disabled button: without a destination it must neither close the
    // help nor launch anything.
    help.linkTo();
    EXPECT_EQ(shell.closes, 0);

    help.destinationChanged("/container/B");
    EXPECT_TRUE(help.fields().linkButtonEnabled);
    help.linkTo();
    EXPECT_EQ(shell.closes, 1);
    ASSERT_EQ(shell.launched.size(), 1u);
    EXPECT_EQ(shell.launched[0].source, a);
    EXPECT_EQ(shell.launched[0].destination, b);
    // The space itself is handed on as the requester, so the pop-over's answer goes back to it.
    EXPECT_EQ(shell.requester, space);
}

}  // namespace
}  // namespace weft

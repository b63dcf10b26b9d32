/*
 * Lays out notes at chosen frames in a fake map view, then checks which of them become alignment
 * guides for the dragged note and what gets painted. Records sit in map->layout; guides.Add
 * gathers candidates from there, For compares their edges with the dragged note's, and Top,
 * Bottom, Left and Right answer with a record or null. DrawFor paints on a cairo image whose
 * pixels are read back. Add must follow the set-up of the records, and For must follow a move of
 * the dragged note.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/graphics/DC.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "views/map/links/MapGuides.h"

namespace weft {
namespace {

// Notes of one container laid out by a map view, with one of them being dragged.
class MapGuidesTest : public test::ViewsTest {
protected:
    // Turns on the flags that make a record eligible, so a test can switch off a single one and
    // see its effect. Treat the returned pointer as dead after layout.Clear().
    LayoutInfo* Place(Node* note, SRect const& frame) {
        LayoutInfo* record = map->InfoFor(note, true);
        record->SetFrame(frame);
        record->SetVisible(true);
        record->SetInUse(true);
        record->SetMapView(map);
        record->Installed(true);
        return record;
    }
    LayoutInfo* Note(std::string const& name, SRect const& frame) {
        return Place(Node::Create(name, document->Root()), frame);
    }
    // This body runs before the members and the base fixture are destroyed, so the records go
    // while the document and its notes still exist.
    ~MapGuidesTest() override { map->layout.Clear(); }

    // Must stay above dragged: members are initialised in declaration order, and Note() goes
    // through map.
    std::shared_ptr<test::FakeMapView> map = std::make_shared<test::FakeMapView>();
    LayoutInfo* dragged = Note("Dragged", SRect(100, 100, 200, 150));
    MapGuides guides;
};

// A candidate moved by the offset along one side's edge, and which guides take it.
struct EdgeCase {
    char const* side;
    SRect frame;
    bool top, bottom, left, right;
};

TEST_F(MapGuidesTest, AnEdgeJoinsItsGuideOnlyWhenStrictlyCloserThanTenPoints) {
    // The dragged note spans 100 to 200 across and 100 to 150 down. A top at 109.9 is 9.9 away and
    // joins; at 110 it is exactly 10 away and does not. The other edges of these frames are kept
    // at least 10 away, so one side is tested at a time.
    EdgeCase const cases[] = {
        {"top 9.9 away", SRect(400, 109.9, 500, 170), true, false, false, false},
        {"top 10 away", SRect(400, 110, 500, 170), false, false, false, false},
        {"top 9.9 above", SRect(400, 90.1, 500, 170), true, false, false, false},
        {"bottom 9.9 away", SRect(400, 0, 500, 159.9), false, true, false, false},
        {"bottom 10 away", SRect(400, 0, 500, 160), false, false, false, false},
        {"left 9.9 away", SRect(90.1, 300, 120, 330), false, false, true, false},
        {"left 10 away", SRect(90, 300, 120, 330), false, false, false, false},
        {"right 9.9 away", SRect(160, 300, 209.9, 330), false, false, false, true},
        {"right 10 away", SRect(160, 300, 210, 330), false, false, false, false},
        {"same frame", SRect(100, 100, 200, 150), true, true, true, true},
    };
    for (EdgeCase const& c : cases) {
        // Clearing drops the dragged record too, so it has to be placed again before use. The
        // guides object is kept, which also tests that Add and For work on a set already used.
        map->layout.Clear();
        dragged = Note("Dragged", SRect(100, 100, 200, 150));
        LayoutInfo* other = Note("Other", c.frame);
        guides.Add(map->layout);
        guides.For(dragged);
        EXPECT_EQ(guides.Top(dragged) == other, c.top) << c.side;
        EXPECT_EQ(guides.Bottom(dragged) == other, c.bottom) << c.side;
        EXPECT_EQ(guides.Left(dragged) == other, c.left) << c.side;
        EXPECT_EQ(guides.Right(dragged) == other, c.right) << c.side;
    }
}

TEST_F(MapGuidesTest, TheDraggedNoteIsNeverItsOwnGuide) {
    guides.Add(map->layout);
    guides.For(dragged);
    EXPECT_EQ(guides.Top(dragged), nullptr);
    EXPECT_EQ(guides.Left(dragged), nullptr);
}

TEST_F(MapGuidesTest, HiddenNotesAndNotesDrawnInsideTheirContainerAreNeverCandidates) {
    LayoutInfo* aligned = Note("Aligned", SRect(300, 100, 400, 150));
    Node* hidden = Node::Create("Hidden", document->Root());
    Place(hidden, SRect(300, 100, 400, 150));
    hidden->Hide(true);
    Note("Inside", SRect(300, 100, 400, 150))->SetInside(true);

    // The count is read before For runs, so the hidden note and the inside one must already be
    // left out by Add.
    guides.Add(map->layout);
    EXPECT_EQ(guides.Count(), 2);  // the dragged note and the aligned one
    guides.For(dragged);
    EXPECT_EQ(guides.Top(dragged), aligned);
    EXPECT_EQ(guides.Bottom(dragged), aligned);
}

TEST_F(MapGuidesTest, RecordsOutOfViewOrNotInUseAreNotOffered) {
    LayoutInfo* offView = Note("Off view", SRect(300, 100, 400, 150));
    offView->SetVisible(false);
    LayoutInfo* unused = Note("Unused", SRect(300, 100, 400, 150));
    unused->SetInUse(false);
    guides.Add(map->layout);
    guides.For(dragged);
    EXPECT_EQ(guides.Top(dragged), nullptr);
}

TEST_F(MapGuidesTest, OfTwoAlignedNotesASideAnswersTheEarlierInTheLayoutMap) {
    LayoutInfo* one = Note("One", SRect(100, 300, 150, 330));
    LayoutInfo* two = Note("Two", SRect(100, 400, 150, 430));
    LayoutInfo* first = nullptr;
    // The expected winner is read from the layout's own order, which need not be the order of
    // creation. The dragged note's left edge is at 100 as well, so the lambda has to look for the
    // two others by pointer.
    map->layout.Apply([&](LayoutInfo* record) {
        if (first == nullptr && (record == one || record == two)) first = record;
    });
    guides.Add(map->layout);
    guides.For(dragged);
    EXPECT_EQ(guides.Left(nullptr), first);
}

TEST_F(MapGuidesTest, ADisabledSetComputesAndDrawsNothingAndKeepsItsLastGuides) {
    LayoutInfo* aligned = Note("Aligned", SRect(300, 100, 400, 150));
    guides.Add(map->layout);
    guides.For(dragged);
    guides.Enabled(false);

    // The top is now 400 away from the aligned note's, so a recomputation would clear the guide.
    // The old answer surviving shows that For did nothing.
    dragged->SetFrame(SRect(100, 500, 200, 550));
    guides.For(dragged);
    EXPECT_EQ(guides.Top(dragged), aligned);

    CairoSurfaceOwner surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 600),
                              cairo_surface_destroy);
    {
        QuartzDC dc(surface.get());
        guides.DrawFor(&dc, dragged);
    }
    cairo_surface_flush(surface.get());
    unsigned char const* data = cairo_image_surface_get_data(surface.get());
    int const stride = cairo_image_surface_get_stride(surface.get());
    // A new image surface starts fully transparent, so any nonzero alpha means something was
    // painted. On a little-endian machine alpha is the fourth byte of an ARGB32 pixel. ASSERT
    // stops at the first such pixel.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) ASSERT_EQ(data[y * stride + x * 4 + 3], 0) << x << "," << y;

    guides.Enabled(true);
    guides.For(dragged);
    EXPECT_EQ(guides.Top(dragged), nullptr);
}

// The colour under a pixel, as 8-bit components.
struct Pixel {
    int red, green, blue, alpha;
};

// Reads the pixel as one native 32-bit word, so the shifts hold for either byte order. The stride
// counts bytes, hence the row offset is added before the cast. Colours are premultiplied by alpha:
// full green at half opacity reads as about 128.
Pixel At(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    unsigned char const* data = cairo_image_surface_get_data(surface);
    auto const* p =
        reinterpret_cast<std::uint32_t const*>(data + y * cairo_image_surface_get_stride(surface)) + x;
    return {static_cast<int>((*p >> 16) & 0xff), static_cast<int>((*p >> 8) & 0xff),
            static_cast<int>(*p & 0xff), static_cast<int>(*p >> 24)};
}

TEST_F(MapGuidesTest, EachGuideIsASegmentInTheGuideColourToAnInstalledItemOnly) {
    // The top guide is sampled at row 110, which is the frame's top of 100 plus half of this
    // margin.
    map->margin = 20;
    LayoutInfo* above = Note("Above", SRect(300, 100, 400, 200));
    LayoutInfo* recycled = Note("Recycled", SRect(100, 400, 150, 500));
    // Without a map view the record still answers as the left guide, but DrawFor has to skip it.
    recycled->SetMapView(nullptr);
    guides.Add(map->layout);

    CairoSurfaceOwner surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 600),
                              cairo_surface_destroy);
    {
        QuartzDC dc(surface.get());
        // For is not called in this test, so the answers checked below come from DrawFor's own
        // computation.
        guides.DrawFor(&dc, dragged);
    }
    ASSERT_EQ(guides.Top(dragged), above);
    ASSERT_EQ(guides.Left(dragged), recycled);
    // The top guide runs along the top of the aligned body, from the dragged body's centre to its own.
    Pixel const top = At(surface.get(), 250, 110);
    EXPECT_GT(top.alpha, 0);
    EXPECT_EQ(top.red, 0);
    EXPECT_GT(top.green, 0);
    EXPECT_EQ(top.green, top.blue);
    EXPECT_EQ(At(surface.get(), 140, 110).alpha, 0) << "left of the dragged note's centre";
    EXPECT_EQ(At(surface.get(), 360, 110).alpha, 0) << "right of the guide's centre";
    // The recycled item's left guide is not drawn.
    EXPECT_EQ(At(surface.get(), 100, 300).alpha, 0);
    EXPECT_EQ(At(surface.get(), 99, 300).alpha, 0);
}

}  // namespace
}  // namespace weft

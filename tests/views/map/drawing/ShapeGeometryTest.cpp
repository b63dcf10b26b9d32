/*
 * Checks the bare outlines of the SShape family by their geometry, along with the names its
 * factory accepts. The evidence comes in three kinds: the steps of a path read back from cairo,
 * hit tests at chosen points, and pixels of an offscreen canvas after a fill. PathOf and Inside
 * serve the first two. Each test builds its own shapes on rectangles with whole-number corners, so
 * expected points can be worked out by hand, and no state passes between tests.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/graphics/DC.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"
#include "views/map/drawing/SShape.h"

namespace weft {
namespace {

using test::OffscreenCanvas;

// The points of the path a shape adds, in device space, with the kind of each step.
std::vector<std::pair<int, SPoint>> PathOf(SShape const& shape) {
    // A path is not clipped to its surface, so this tiny canvas can hold the outline of a shape of
    // any size.
    OffscreenCanvas canvas(4, 4);
    cairo_new_path(canvas.cg());
    shape.Path(canvas.dc());
    cairo_path_t* path = cairo_copy_path(canvas.cg());
    std::vector<std::pair<int, SPoint>> steps;
    // Cairo's path is a flat array in which each header is followed by its points. The header's
    // length counts itself too, so adding it jumps to the next header: a curve has length 4 and
    // its end point sits at i + 3.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        cairo_path_data_t const& header = path->data[i];
        SPoint last;
        // A close step has length 1 and no point, so it keeps the default SPoint.
        if (header.header.length > 1) {
            auto const& p = path->data[i + header.header.length - 1].point;
            last = SPoint(p.x, p.y);
        }
        steps.emplace_back(header.header.type, last);
    }
    // The copy belongs to the caller. The references into it end with the loop, so it can be
    // released here.
    cairo_path_destroy(path);
    return steps;
}

bool Inside(SShape const& shape, double x, double y) {
    return shape.HitBy(SPoint(x, y));
}

TEST(ShapeGeometry, CreateKnowsItsNamesExactlyAndNoOthers) {
    SRect const r(0, 0, 40, 20);
    struct Case {
        char const* name;
        // Null means that Create must return null for this name.
        std::type_info const* made;
    };
    // The last seven names must give null. Matching is by exact case, so "oval" is known and
    // "Oval" is not. Leaf, lotus and arrow exist as classes, but their constructors in these tests
    // take more than a rectangle.
    Case const cases[] = {{"", &typeid(SRectangleShape)},
                          {"normal", &typeid(SRectangleShape)},
                          {"rectangle", &typeid(SRectangleShape)},
                          {"tag", &typeid(SLeftTagShape)},
                          {"left tag", &typeid(SLeftTagShape)},
                          {"right tag", &typeid(SRightTagShape)},
                          {"down tag", &typeid(SDownTagShape)},
                          {"oval", &typeid(SOvalShape)},
                          {"lozenge", &typeid(SLozengeShape)},
                          {"diamond", &typeid(SDiamondShape)},
                          {"hex", &typeid(SBiTagShape)},
                          {"cloud", &typeid(SCloudShape)},
                          {"bubble", &typeid(SBubbleShape)},
                          {"agent", &typeid(SAgentShape)},
                          {"container", &typeid(SContainerShape)},
                          {"leaf", nullptr},
                          {"Oval", nullptr},
                          {"up tag", nullptr},
                          {"vertical tag", nullptr},
                          {"lotus", nullptr},
                          {"banner", nullptr},
                          {"arrow", nullptr}};
    for (Case const& c : cases) {
        std::unique_ptr<SShape> const shape = SShape::Create(c.name, r);
        if (c.made == nullptr) {
            EXPECT_EQ(shape, nullptr) << c.name;
        } else {
            // A null shape ends the test here, because the next line dereferences it.
            ASSERT_NE(shape, nullptr) << c.name;
            // Taken on the object rather than the pointer, typeid gives the dynamic type, so a
            // class derived from the expected one would fail.
            EXPECT_EQ(typeid(*shape), *c.made) << c.name;
        }
    }
    EXPECT_EQ(SShape::Create("agent", r)->NameAlignment(), "left");
    EXPECT_EQ(SShape::Create("container", r)->NameAlignment(), "left");
    EXPECT_EQ(SShape::Create("", r)->NameAlignment(), "left");
    EXPECT_EQ(SShape::Create("oval", r)->NameAlignment(), "center");
    // The temporary unique_ptr lives until the full expression ends, so the field is read before
    // the shape is destroyed.
    EXPECT_FALSE(dynamic_cast<SBubbleShape*>(SShape::Create("bubble", r).get())->mirrored);
    EXPECT_EQ(dynamic_cast<SAgentShape*>(SShape::Create("agent", r).get())->radius, 10);
}

TEST(ShapeGeometry, ATagIsHalfItsHeightDeepButAtMostFiveShortOfItsWidth) {
    struct Case {
        SRect rect;
        int depth;
    };
    // Half of 41 is 20.5, which gives 21. At width 10 the limit 10 - 5 = 5 beats half the height,
    // 20. At width 3 the limit is 3 - 5 = -2: the depth is not held at zero.
    Case const cases[] = {{SRect(0, 0, 100, 41), 21}, {SRect(0, 0, 10, 40), 5}, {SRect(0, 0, 3, 40), -2}};
    for (Case const& c : cases) EXPECT_EQ(SLeftTagShape::Depth(c.rect), c.depth) << c.rect.DebugString();

    // The depth is 5 here, so the slanted edge runs from (0, 20) to (5, 0). At y = 3 it lies at x
    // = 4.25, which puts x = 1 outside and x = 6 inside.
    SLeftTagShape const left(SRect(0, 0, 10, 40));
    EXPECT_TRUE(Inside(left, 1, 20));  // near the point on the left edge
    EXPECT_FALSE(Inside(left, 1, 3));  // beside the point
    EXPECT_TRUE(Inside(left, 6, 3));
    SRightTagShape const right(SRect(0, 0, 10, 40));
    EXPECT_TRUE(Inside(right, 9, 20));
    EXPECT_FALSE(Inside(right, 9, 3));
}

TEST(ShapeGeometry, AHexIsPointedAtItsEndsWhenWideAndAtTopAndBottomOtherwise) {
    // Wide: a flat top from one unit in to one unit short of the right end.
    auto const wide = PathOf(SBiTagShape(SRect(0, 0, 60, 40)));
    // Stops the test before the indexing below could run past the end.
    ASSERT_GE(wide.size(), 3u);
    // The unit is 20, half the height, so the flat top runs from x = 20 to 60 - 20 = 40.
    EXPECT_EQ(wide[0].second, SPoint(0, 20));
    EXPECT_EQ(wide[1].second, SPoint(20, 0));
    EXPECT_EQ(wide[2].second, SPoint(40, 0));
    // Square: the vertical form, whose second point is the middle of the top.
    auto const square = PathOf(SBiTagShape(SRect(0, 0, 40, 40)));
    ASSERT_GE(square.size(), 3u);
    EXPECT_EQ(square[0].second, SPoint(0, 20));
    EXPECT_EQ(square[1].second, SPoint(20, 0));
    // This point tells the two forms apart: on a square, the wide form's flat top would shrink to
    // nothing and its third point would be (20, 0) again.
    EXPECT_EQ(square[2].second, SPoint(40, 20));
    EXPECT_FALSE(Inside(SBiTagShape(SRect(0, 0, 40, 60)), 2, 2));
    EXPECT_TRUE(Inside(SBiTagShape(SRect(0, 0, 40, 60)), 2, 30));
}

TEST(ShapeGeometry, RoundedOutlinesWithoutARadiusArePlainRectangles) {
    // Zero height with a width of 40: there is no room for a corner, so a radius of 10 must be
    // dropped.
    SRect const flat(5, 5, 45, 5);
    SRect const r(5, 5, 45, 25);
    auto const rectangle = PathOf(SRectangleShape(r));
    // The kinds of the steps are compared as well as the points, so extra steps left behind by a
    // corner of radius 0 would fail.
    EXPECT_EQ(PathOf(SAgentShape(r, 0)), rectangle);
    EXPECT_EQ(PathOf(SContainerShape(r, 0)), rectangle);
    EXPECT_EQ(PathOf(SAgentShape(flat, 10)), PathOf(SRectangleShape(flat)));
    EXPECT_EQ(PathOf(SContainerShape(flat, 10)), PathOf(SRectangleShape(flat)));
    // With a radius the agent rounds its top corners, the container its bottom ones.
    EXPECT_FALSE(Inside(SAgentShape(r, 10), 6, 6));
    // Each probe lies 1 in from both sides of its corner. An arc of radius 10 about (15, 15)
    // leaves (6, 6) some 12.7 from the centre, hence outside, while a square corner keeps such a
    // point.
    EXPECT_TRUE(Inside(SAgentShape(r, 10), 6, 24));
    EXPECT_TRUE(Inside(SContainerShape(r, 10), 6, 6));
    EXPECT_FALSE(Inside(SContainerShape(r, 10), 6, 24));
}

TEST(ShapeGeometry, OutlinesOnEmptyRectanglesStayFiniteAndLeaveTheContextUsable) {
    SRect const empty(10, 10, 10, 10);
    std::vector<std::unique_ptr<SShape>> shapes;
    for (char const* name : {"oval", "lozenge", "hex", "cloud", "bubble", "agent", "container"})
        shapes.push_back(SShape::Create(name, empty));
    // Create gives null for "leaf", and a null in this list would be dereferenced below, so the
    // shape is built directly.
    shapes.push_back(std::make_unique<SLeafShape>(empty, 0.5, 0.5, 0, false));
    shapes.push_back(std::make_unique<STabShape>(empty));
    for (auto const& shape : shapes) {
        // A new canvas per shape keeps an error in one context from spoiling the check of the
        // next.
        OffscreenCanvas canvas(20, 20);
        shape->Fill(canvas.dc());
        // A cairo error sticks to its context and turns later drawing into nothing, so a scale by
        // zero in an outline would show up here.
        EXPECT_EQ(cairo_status(canvas.cg()), CAIRO_STATUS_SUCCESS) << typeid(*shape).name();
        for (auto const& [kind, p] : PathOf(*shape))
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << typeid(*shape).name();
        // The context still draws afterwards.
        SRectangleShape(SRect(0, 0, 20, 20)).Fill(canvas.dc());
        EXPECT_TRUE(canvas.Painted(2, 2)) << typeid(*shape).name();
    }
}

TEST(ShapeGeometry, HitsCountUnderTheEvenOddRule) {
    // Petals this far turned over wind twice round a middle part: filling paints it (non-zero
    // rule), a hit there misses.
    SLotusShape const lotus(SRect(0, 0, 100, 100), -1, -1, 0, false);
    OffscreenCanvas canvas(100, 100);
    lotus.Fill(canvas.dc());
    // Pixel (31, 49) has its centre at (31.5, 49.5), the very point tested for a hit below.
    EXPECT_TRUE(canvas.Painted(31, 49));
    EXPECT_FALSE(lotus.HitBy(canvas.dc(), SPoint(31.5, 49.5)));
    // The same rectangle and point are used again with a context that has nothing to draw on, so
    // only the context can account for the miss.
    EXPECT_TRUE(SRectangleShape(SRect(0, 0, 10, 10)).HitBy(canvas.dc(), SPoint(5, 5)));
    // A context with nothing to draw on reports no hit.
    QuartzDC none;
    EXPECT_FALSE(SRectangleShape(SRect(0, 0, 10, 10)).HitBy(&none, SPoint(5, 5)));
}

TEST(ShapeGeometry, DirectionalShapesPointWhereTheirFlagsSay) {
    SRect const r(0, 0, 40, 40);
    struct Case {
        char const* what;
        std::unique_ptr<SShape> shape;
        SPoint in;
        SPoint out;
    };
    // Opposite directions swap their two points, so a flag that was ignored would fail one of each
    // pair. With the apex at (40, 20), the triangle spans y = 1 to 39 at x = 2 but only 19 to 21
    // at x = 38, so (2, 2) is in and (38, 2) is out.
    Case cases[] = {
        {"apex right", std::make_unique<STriangleShape>(r, true), {2, 2}, {38, 2}},
        {"apex left", std::make_unique<STriangleShape>(r, false), {38, 2}, {2, 2}},
        {"apex up", std::make_unique<SVerticalTriangleShape>(r, true), {2, 38}, {2, 2}},
        {"apex down", std::make_unique<SVerticalTriangleShape>(r, false), {2, 2}, {2, 38}},
        {"arrow right", std::make_unique<SArrowShape>(r, 0.5, 0.5, true), {1, 10}, {39, 10}},
        {"arrow left", std::make_unique<SArrowShape>(r, 0.5, 0.5, false), {39, 10}, {1, 10}},
        // The bubble's tail hangs below its body, to the left unless mirrored.
        {"bubble", std::make_unique<SBubbleShape>(SRect(0, 0, 100, 100), false), {45, 85}, {55, 85}},
        {"mirrored bubble", std::make_unique<SBubbleShape>(SRect(0, 0, 100, 100), true), {55, 85}, {45, 85}},
    };
    // Taken by reference, since a Case owns its shape through a unique_ptr and cannot be copied.
    for (Case const& c : cases) {
        EXPECT_TRUE(c.shape->HitBy(c.in)) << c.what;
        EXPECT_FALSE(c.shape->HitBy(c.out)) << c.what;
    }
}

}  // namespace
}  // namespace weft

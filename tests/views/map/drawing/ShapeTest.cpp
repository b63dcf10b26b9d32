/*
 * Checks how a note's attributes turn into a drawn body, and how the interior and title bar of a
 * container are painted. The Shapes fixture holds one coloured note; a test changes its
 * attributes, wraps it in a LayoutInfo, has Shape::Create pick the drawable shape and reads the
 * painted pixels back. ContainerFills builds on that fixture but drives a KlxContainerFill, which
 * has to be given its record, rectangle and context through forRecord before it paints. Where the
 * rim of an outline is concerned, whole images drawn by different routes are compared byte by
 * byte.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/graphics/DC.h"
#include "model/nodes/NodeMaker.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/drawing/DrawingNotes.h"
#include "tests/views/map/drawing/FillPictures.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/Fills.h"
#include "views/map/drawing/KlxContainerFill.h"
#include "views/map/drawing/SShape.h"
#include "views/map/drawing/Shape.h"

namespace weft {
namespace {

using test::OffscreenCanvas;

// A policy for drawing swatches only.
class SwatchPolicy : public DrawingPolicy {
public:
    // The only override, and enough to make the policy a class that can be created on the stack.
    std::shared_ptr<DrawingPolicy> Clone() const override { return std::make_shared<SwatchPolicy>(*this); }
};

// The note has a different primary colour for each part, blue body, green second colour and red
// border, so a pixel tells which part painted it.
class Shapes : public test::DrawingNotes {
protected:
    Shapes() {
        note = Make("Note");
        note->Set("Color", "#0000ff");
        note->Set("Color2", "#00ff00");
        note->Set("BorderColor", "#ff0000");
    }

    // Draws the note's body in the rectangle through the shape its Shape names.
    OffscreenCanvas& Draw(SRect const& rect, int width = 60, int height = 60) {
        // Each call replaces the canvas, so a reference returned by an earlier Draw must not be
        // used after the next one.
        canvas = std::make_unique<OffscreenCanvas>(width, height);
        LayoutInfo record(note);
        record.SetDrawingRect(rect);
        // The shape is a temporary and the record a local: both are gone when Draw returns, and
        // only the pixels remain.
        Shape::Create(&record)->Draw(canvas->dc(), &record, 1, &fills);
        return *canvas;
    }

    Node* note = nullptr;
    // gtest builds a new fixture object for each test, so no Fills is carried from one test to
    // another.
    Fills fills;
    // Null until the first Draw.
    std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(Shapes, NamesAndDirectionChooseTheDrawableShape) {
    struct Case {
        char const* name;
        // The type expected while Direction is false; the next field holds the one for true.
        std::type_info const* unset;
        std::type_info const* set;
    };
    // Direction true keeps the side that "left tag" and "right tag" name, and false turns them to
    // the opposite side. "vertical tag" has no side of its own and takes it from the flag, while
    // "up tag" and "down tag" ignore it. The unknown "Oval" falls back to a rectangle here, where
    // SShape::Create would return null.
    Case const cases[] = {
        {"left tag", &typeid(TagRightShape), &typeid(TagLeftShape)},
        {"tag", &typeid(TagRightShape), &typeid(TagLeftShape)},
        {"right tag", &typeid(TagLeftShape), &typeid(TagRightShape)},
        {"vertical tag", &typeid(TagUpShape), &typeid(TagDownShape)},
        {"up tag", &typeid(TagUpShape), &typeid(TagUpShape)},
        {"down tag", &typeid(TagDownShape), &typeid(TagDownShape)},
        {"oval", &typeid(OvalShape), &typeid(OvalShape)},
        {"hex", &typeid(BiTagShape), &typeid(BiTagShape)},
        {"leaf", &typeid(LeafShape), &typeid(LeafShape)},
        {"lotus", &typeid(LotusShape), &typeid(LotusShape)},
        {"banner", &typeid(BannerShape), &typeid(BannerShape)},
        {"container", &typeid(ContainerShape), &typeid(ContainerShape)},
        {"agent", &typeid(AgentShape), &typeid(AgentShape)},
        {"rectangle", &typeid(RectShape), &typeid(RectShape)},
        {"", &typeid(RectShape), &typeid(RectShape)},
        {"Oval", &typeid(RectShape), &typeid(RectShape)},
    };
    SRect const r(0, 0, 40, 20);
    for (bool direction : {false, true}) {
        note->SetBoolean("Direction", direction);
        for (Case const& c : cases) {
            std::unique_ptr<Shape> const shape = Shape::Create(c.name, note, r);
            EXPECT_EQ(typeid(*shape), direction ? *c.set : *c.unset) << c.name << direction;
        }
        // A dynamic_cast to a reference throws on the wrong type, so a wrong shape fails the test
        // instead of being read through a null pointer.
        EXPECT_EQ(dynamic_cast<ArrowShape&>(*Shape::Create("arrow", note, r)).pointsRight, direction);
        EXPECT_EQ(dynamic_cast<BubbleShape&>(*Shape::Create("bubble", note, r)).mirrored, direction);
    }
    note->SetDouble("Bend", 0.25);
    // The bend is not passed in: Create reads it from the note, so the attribute has to be set
    // first.
    EXPECT_EQ(dynamic_cast<LeafShape&>(*Shape::Create("leaf", note, r)).bend, 0.25);
    // Both container radii equal a quarter of the width, 12 / 4 = 3 and 20 / 4 = 5. The agent
    // already has 5 at width 12, so the two classes do not share one rule.
    EXPECT_EQ(ContainerShape(SRect(0, 0, 12, 40)).radius, 3);
    EXPECT_EQ(ContainerShape(SRect(0, 0, 20, 40)).radius, 5);
    EXPECT_EQ(AgentShape(SRect(0, 0, 12, 40)).radius, 5);
}

TEST_F(Shapes, TitlesKeepClearOfTheOutline) {
    SRect const r(0, 0, 48, 40);
    struct Case {
        std::unique_ptr<Shape> shape;
        SRect title;
    };
    // Only the sides where the outline cuts in give way. In this box of 48 by 40 the diamond loses
    // 8 at left and right, a tag loses 10 on its pointed side alone, and the arrow loses 0.15 * 48
    // = 7.2 at its tip, so pointing right it ends at 40.8.
    Case const cases[] = {
        {std::make_unique<DiamondShape>(r), SRect(8, 0, 40, 40)},
        {std::make_unique<TagLeftShape>(r), SRect(10, 0, 48, 40)},
        {std::make_unique<TagRightShape>(r), SRect(0, 0, 38, 40)},
        {std::make_unique<TagDownShape>(r), SRect(0, 0, 48, 30)},
        {std::make_unique<TagUpShape>(r), SRect(0, 10, 48, 40)},
        {std::make_unique<LozengeShape>(r), SRect(6, 0, 42, 40)},
        {std::make_unique<CloudShape>(r), SRect(6, 0, 42, 32)},
        {std::make_unique<BannerShape>(r, 0.5, 0.5, 0, false), SRect(0, 5, 48, 35)},
        {std::make_unique<ArrowShape>(r, 0.5, 0.5, true), SRect(0, 8, 40.8, 32)},
        {std::make_unique<ArrowShape>(r, 0.5, 0.5, false), SRect(7.2, 8, 48, 32)},
        {std::make_unique<RectShape>(r), r},
    };
    for (Case const& c : cases) {
        SRect const title = c.shape->AdjustTitleRect(r);
        // The parentheses make a std::string of the second half first; two bare char pointers
        // could not be added.
        std::string const what = typeid(*c.shape).name() + (" " + title.DebugString());
        // Values such as 40.8 and 7.2 have no exact binary form, hence the small tolerance.
        EXPECT_NEAR(title.Left(), c.title.Left(), 1e-9) << what;
        EXPECT_NEAR(title.Top(), c.title.Top(), 1e-9) << what;
        EXPECT_NEAR(title.Right(), c.title.Right(), 1e-9) << what;
        EXPECT_NEAR(title.Bottom(), c.title.Bottom(), 1e-9) << what;
    }
}

TEST_F(Shapes, TheBorderScalesWithTheViewAndShrinksInsideAContainer) {
    test::FakeMapView half;
    half.scale = 16;
    struct Case {
        char const* bevel;
        long border;
        double scale;
        bool inside;
        int scaled;
    };
    // At half the normal scale of 32 a border of 8 becomes 4, and one of 3 becomes 1.5, cut down
    // to 1 rather than rounded to 2. Inside a container 8 comes out as 1, and the bevel "none"
    // gives 0 even with a Border of 8.
    Case const cases[] = {{"plain", 8, 32, false, 8}, {"plain", 8, 16, false, 4},
                          {"plain", 8, 32, true, 1},  {"plain", 0, 32, false, 0},
                          {"none", 8, 32, false, 0},  {"raised", 3, 16, false, 1}};
    for (Case const& c : cases) {
        note->Set("BorderBevel", c.bevel);
        note->SetLong("Border", c.border);
        LayoutInfo record(note, c.inside);
        // The view lives on the stack, so the shared_ptr gets a deleter that does nothing. It is
        // declared before the record and therefore outlives it. Rows at scale 32 set no view and
        // rely on the record's scale without one.
        if (c.scale == 16) record.SetMapView(std::shared_ptr<KlxMapView>(&half, [](KlxMapView*) {}));
        EXPECT_EQ(RectShape(SRect(0, 0, 10, 10)).ScaledBorder(&record), c.scaled)
            << c.bevel << c.border << c.scale;
    }
}

TEST_F(Shapes, APlainBorderOfThreeInsetsByOneBeforeAndAfterStroking) {
    note->Set("BorderBevel", "plain");
    note->Set("Pattern", "plain");
    struct Case {
        long border;
        int redColumn;
        int blueColumn;
    };
    // Width 3 strokes the rectangle inset by 1 and fills from 2 in; width 2 strokes the
    // rectangle itself and fills all of it.
    Case const cases[] = {{3, 11, 12}, {2, 9, 10}};
    // A stroke of width 2 centred on x = 10 covers columns 9 and 10, so blue in column 10 means
    // that the body wins over the inner half of the border.
    for (Case const& c : cases) {
        note->SetLong("Border", c.border);
        OffscreenCanvas& drawn = Draw(SRect(10, 10, 50, 50));
        EXPECT_EQ(drawn.At(c.redColumn, 30), test::kRed) << c.border;
        EXPECT_EQ(drawn.At(c.blueColumn, 30), test::kBlue) << c.border;
    }
    // The canvas still holds the last case, width 2, whose stroke begins at x = 9.
    EXPECT_FALSE(canvas->Painted(8, 30));
}

TEST_F(Shapes, ATransparentNoteHasNoBodyRimOrPictureExceptAsARectangle) {
    test::WriteFillPicture("solid", 64, 64, 0xff0000);
    note->Set("Color", "transparent");
    note->Set("Fill", "solid");
    for (char const* shape : {"oval", "lozenge", "cloud"}) {
        note->Set("Shape", shape);
        OffscreenCanvas& drawn = Draw(SRect(10, 10, 50, 50));
        // The three probes are the centre, where a body or picture would show, the left edge,
        // where a rim would, and the corner of the box.
        for (auto [x, y] : {std::pair{30, 30}, {11, 30}, {10, 10}})
            EXPECT_FALSE(drawn.Painted(x, y)) << shape;
    }
    note->Set("Shape", "rectangle");
    EXPECT_TRUE(Draw(SRect(10, 10, 50, 50)).Painted(30, 30));
}

TEST_F(Shapes, OnlyBodiesAtLeastFourSquareGetAPictureFill) {
    test::WriteFillPicture("solid", 64, 64, 0xff0000);
    note->Set("Fill", "solid");
    note->SetDouble("FillOpacity", 1);
    note->Set("BorderBevel", "none");
    note->Set("Pattern", "plain");
    struct Case {
        SRect body;
        bool picture;
    };
    // The first body is exactly 4 by 4. The others are 3.9 on one side only, so both sides have to
    // reach 4.
    Case const cases[] = {
        {SRect(2, 2, 6, 6), true}, {SRect(2, 2, 5.9, 6), false}, {SRect(2, 2, 6, 5.9), false}};
    for (Case const& c : cases) {
        OffscreenCanvas& drawn = Draw(c.body, 10, 10);
        // Pixel (3, 3) lies wholly within each of the bodies, so no soft edge dims it. At a
        // FillOpacity of 1 the picture hides the blue body completely, and the pixel is either red
        // or blue.
        EXPECT_EQ(drawn.At(3, 3).red > 200, c.picture) << c.body.DebugString();
        EXPECT_EQ(drawn.At(3, 3).blue > 200, !c.picture) << c.body.DebugString();
    }
}

TEST_F(Shapes, OutlinedShapesPaintInsideTheirOutlineOverARimOfTheMapsColour) {
    note->Set("Shape", "oval");
    note->Set("Pattern", "plain");
    document->Root()->Set("MapBackgroundColor", "#ff0000");
    OffscreenCanvas& drawn = Draw(SRect(10, 10, 50, 50));
    EXPECT_EQ(drawn.At(30, 30), test::kBlue);
    // Inside the box but outside the oval: the pixel is about 25 from the centre (30, 30), and the
    // radius is 20.
    EXPECT_FALSE(drawn.Painted(12, 12));
    // The soft edge of the outline takes the map's colour under the body's.
    bool rim = false;
    // The diagonal from the corner crosses the outline near 30 - 20 / 1.414 = 15.9, so these ten
    // pixels are sure to include the soft edge.
    for (int i = 10; i < 20; ++i) rim = rim || drawn.At(i, i).red > 0;
    EXPECT_TRUE(rim);
    EXPECT_EQ(drawn.At(20, 20).red, 0);
    // The record used inside Draw no longer exists, so the path needs one of its own with the same
    // rectangle.
    LayoutInfo record(note);
    record.SetDrawingRect(SRect(10, 10, 50, 50));
    ShapePath const path = Shape::Create(&record)->CreatePath(drawn.dc());
    ASSERT_NE(path, nullptr);
    // The count covers headers and points together: a move and a single line already make 4, so a
    // real outline needs more.
    EXPECT_GT(path->num_data, 4);
}

// A map item draws into a recording that the renderer replays into a fresh image at the
// screen's scale: the rim worked out on the recording's units at that scale comes out as on an
// image of that scale, over a backdrop and beside it, at fractional places, with an opaque map
// colour and a half transparent one. At scale 1 it is the same to the bit. At scale 2 a replayed
// recording's soft edges differ from the image's in a few values by up to 9 however the rim is
// drawn (a group there differs in the same ones), while a rim worked out at scale 1 and
// enlarged differs in over a thousand.
TEST_F(Shapes, ARimRecordedAndReplayedIsTheRimPaintedOnAnImage) {
    constexpr int kSize = 60;
    note->Set("Pattern", "plain");
    // The note drawn over a green band, on a clear image straight or through a recording.
    auto const drawn = [&](bool recorded, int scale) {
        CairoSurfaceOwner const image(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize * scale, kSize * scale),
            cairo_surface_destroy);
        // With the device scale set, the drawing code below uses the same units at either scale,
        // and only the number of pixels grows.
        cairo_surface_set_device_scale(image.get(), scale, scale);
        cairo_rectangle_t const whole{0, 0, kSize, kSize};
        // Both branches yield a reference that the owner may release: a new recording, or one more
        // reference to the image.
        CairoSurfaceOwner const surface(
            recorded ? cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &whole)
                     : cairo_surface_reference(image.get()),
            cairo_surface_destroy);
        {
            // The inner block ends the context and the QuartzDC before the recording is replayed
            // or the pixels are read.
            CairoContextOwner const cg(cairo_create(surface.get()), cairo_destroy);
            cairo_set_source_rgb(cg.get(), 0, 0.75, 0);
            // The band covers y = 20 to 35 across the full width, while the shape reaches from 8.6
            // to 51.2, so its rim crosses both the backdrop and clear ground.
            cairo_rectangle(cg.get(), 0, 20, kSize, 15);
            cairo_fill(cg.get());
            QuartzDC dc(cg.get());
            if (recorded) dc.SetReplayScale(scale);
            LayoutInfo record(note);
            record.SetDrawingRect(SRect(10.3, 8.6, 49.7, 51.2));
            Shape::Create(&record)->Draw(&dc, &record, 1, &fills);
        }
        if (recorded) {
            CairoContextOwner const replay(cairo_create(image.get()), cairo_destroy);
            cairo_set_source_surface(replay.get(), surface.get(), 0, 0);
            cairo_paint(replay.get());
        }
        // Cairo may hold back drawing, so the surface is flushed before its bytes are read
        // directly.
        cairo_surface_flush(image.get());
        unsigned char const* data = cairo_image_surface_get_data(image.get());
        // The bytes belong to the image, which is released when the lambda returns, so they are
        // copied out.
        return std::vector<unsigned char>(data,
                                          data + cairo_image_surface_get_stride(image.get()) * kSize * scale);
    };
    for (int scale : {1, 2}) {
        for (char const* background : {"#ff0000", "#ff000080"}) {
            document->Root()->Set("MapBackgroundColor", background);
            for (char const* shape : {"oval", "cloud", "diamond"}) {
                note->Set("Shape", shape);
                std::vector<unsigned char> const straight = drawn(false, scale);
                // The rim is there to be compared: the map's red in the soft edge.
                bool rim = false;
                // ARGB32 pixels are 32-bit words in the machine's byte order. On a little-endian
                // machine the bytes run blue, green, red, alpha, which puts red at offset 2 of
                // each four.
                for (std::size_t red = 2; red < straight.size(); red += 4) rim = rim || straight[red] > 0;
                EXPECT_TRUE(rim) << shape << " " << background << " at " << scale;
                std::vector<unsigned char> const recorded = drawn(true, scale);
                if (scale == 1) {
                    EXPECT_TRUE(recorded == straight) << shape << " " << background;
                    continue;
                }
                int differing = 0;
                // This counts single channel bytes, not pixels, that are more than 2 apart. At
                // scale 2 there are 120 * 120 * 4 = 57600 of them, and 16 may differ. The bytes
                // are promoted to int, so the subtraction cannot wrap round.
                for (std::size_t i = 0; i < straight.size(); ++i)
                    differing += std::abs(straight[i] - recorded[i]) > 2;
                EXPECT_LE(differing, 16) << shape << " " << background;
            }
        }
    }
}

// A part of an image calls itself an image but lends no pixels: the rim drawn through it is
// the rim drawn on the whole image.
TEST_F(Shapes, ARimDrawnThroughAPartOfAnImageIsTheRimDrawnOnTheImage) {
    constexpr int kSize = 60;
    note->Set("Pattern", "plain");
    note->Set("Shape", "oval");
    document->Root()->Set("MapBackgroundColor", "#ff0000");
    auto const drawn = [&](bool throughPart) {
        CairoSurfaceOwner const image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize),
                                      cairo_surface_destroy);
        // A surface made for a rectangle draws into the pixels of its parent, here over the full
        // area. That is why the image is read back in both cases.
        CairoSurfaceOwner const surface(
            throughPart ? cairo_surface_create_for_rectangle(image.get(), 0, 0, kSize, kSize)
                        : cairo_surface_reference(image.get()),
            cairo_surface_destroy);
        {
            CairoContextOwner const cg(cairo_create(surface.get()), cairo_destroy);
            QuartzDC dc(cg.get());
            LayoutInfo record(note);
            record.SetDrawingRect(SRect(10.3, 8.6, 49.7, 51.2));
            Shape::Create(&record)->Draw(&dc, &record, 1, &fills);
        }
        cairo_surface_flush(image.get());
        unsigned char const* data = cairo_image_surface_get_data(image.get());
        return std::vector<unsigned char>(data, data + cairo_image_surface_get_stride(image.get()) * kSize);
    };
    std::vector<unsigned char> const whole = drawn(false);
    std::vector<unsigned char> const part = drawn(true);
    int differing = 0;
    // Differences of up to 2 in a byte are tolerated, but no byte may go beyond that.
    for (std::size_t i = 0; i < whole.size(); ++i) differing += std::abs(whole[i] - part[i]) > 2;
    EXPECT_EQ(differing, 0);
}

TEST_F(Shapes, RectanglesDrawBarsOverTheWholeBodyAndPiesUnlessTold) {
    note->Set("BorderBevel", "plain");
    note->SetLong("Border", 4);
    note->Set("Pattern", "bar(50)");
    OffscreenCanvas& bar = Draw(SRect(10, 10, 50, 50));
    EXPECT_GT(bar.At(11, 30).green, 200);  // Color2 from the very edge, under the border's inset
    // Columns 11 and 45 lie on either side of the body's middle at 30, so Color2 shows on the left
    // and Color on the right.
    EXPECT_EQ(bar.At(45, 30), test::kBlue);
    Node* parent = WithChildren("Parent", {1, 1});
    parent->Set("Pattern", "pie(Width)");
    // The first plot colour has no blue, but the second has as much blue as the body. The check
    // below therefore depends on its probe landing in a segment of the first colour.
    parent->Set("PlotColorList", "#ffff00;#ff00ff");
    parent->Set("BorderBevel", "none");
    parent->Set("Color", "#0000ff");
    for (bool noHistogram : {false, true}) {
        OffscreenCanvas drawn(60, 60);
        LayoutInfo record(parent);
        record.SetDrawingRect(SRect(0, 0, 60, 60));
        std::unique_ptr<Shape> const shape = Shape::Create("rectangle", parent, record.DrawingRect());
        // This has to be set between Create and Draw, which is why the fixture's own Draw is not
        // used.
        shape->NoHistogram(noHistogram);
        shape->Draw(drawn.dc(), &record, 1, &fills);
        EXPECT_EQ(drawn.At(45, 30).blue < 100, !noHistogram) << noHistogram;  // a segment
    }
}

TEST_F(Shapes, TheSwatchIsTheBodyAsARectangleWithoutAPlot) {
    Node* parent = WithChildren("Parent", {1, 1});
    parent->Set("Shape", "oval");
    parent->Set("Pattern", "pie(Width)");
    parent->Set("BorderBevel", "none");
    parent->Set("Color", "#0000ff");
    SwatchPolicy policy;
    OffscreenCanvas drawn(20, 20);
    // DrawSwatch takes no context, so the policy must be given one first.
    policy.SetDC(drawn.dc());
    LayoutInfo const record(parent);
    policy.DrawSwatch(&record, SRect(0, 0, 20, 20));
    EXPECT_EQ(drawn.At(1, 1), test::kBlue);  // a corner: not an oval
    // Three quarters across at mid height, the same relative spot where the rectangle test finds a
    // pie segment.
    EXPECT_EQ(drawn.At(15, 10), test::kBlue);
}

// The record and the canvas are members because tests go on using the painter after Interior
// returns, for the title bar or the plot, and both must still be alive then.
class ContainerFills : public Shapes {
protected:
    OffscreenCanvas& Interior(Node* container, double neighborhood = 1) {
        canvas = std::make_unique<OffscreenCanvas>(40, 40);
        record = std::make_unique<LayoutInfo>(container);
        // Interior has just replaced the canvas and the record, so the painter is bound to the new
        // ones before anything is painted.
        painter.forRecord(record.get(), SRect(0, 0, 40, 40), canvas->dc());
        painter.setNeighborhoodOpacity(neighborhood);
        painter.fill();
        return *canvas;
    }

    KlxContainerFill painter;
    std::unique_ptr<LayoutInfo> record;
};

TEST_F(ContainerFills, APictureShowsAboveAQuarterOpacityAtThatOpacity) {
    test::WriteFillPicture("red", 64, 64, 0xff0000);
    note->Set("MapBackgroundColor", "#ffffff");
    note->Set("MapBackgroundPattern", "plain");
    note->Set("MapBackgroundFill", "red");
    note->SetDouble("MapBackgroundFillOpacity", 0.25);
    // At exactly 0.25 the picture is left out altogether, and the white background stays pure.
    EXPECT_EQ(Interior(note).At(20, 20), (OffscreenCanvas::Pixel{255, 255, 255, 255}));
    note->SetDouble("MapBackgroundFillOpacity", 0.26);
    auto const tinted = Interior(note).At(20, 20);
    EXPECT_EQ(tinted.red, 255);
    // Red at 0.26 over white leaves 0.74 of the white's green, about 189, while the red channel
    // stays full.
    EXPECT_NEAR(tinted.green, 255 * 0.74, 3);
    // The opacity is still 0.26, so the plain white here comes from the name alone.
    note->Set("MapBackgroundFill", "../red");
    EXPECT_EQ(Interior(note).At(20, 20), (OffscreenCanvas::Pixel{255, 255, 255, 255}));
}

TEST_F(ContainerFills, PatternsPlotsAndBarsFillTheInteriorButNotTheTitleBar) {
    Node* parent = WithChildren("Parent", {1});
    parent->Set("MapBackgroundPattern", "bargraph(1,0,1)");
    parent->Set("PlotColor", "#000000");
    parent->Set("PlotBackgroundColor", "#ffffff");
    // The plot is black on a white background, so a dark centre means that the graph itself was
    // drawn there.
    EXPECT_TRUE(Dark(Interior(parent).At(20, 20)));
    parent->Set("MapBackgroundPattern", "bar(50)");
    parent->Set("MapBackgroundColor", "#0000ff");
    parent->Set("MapBackgroundColor2", "#ff0000");
    OffscreenCanvas& bar = Interior(parent);
    EXPECT_EQ(bar.At(10, 20), test::kRed);
    EXPECT_EQ(bar.At(30, 20), test::kBlue);
    // The title bar: a plot or bar Pattern is a plain fill in Color.
    for (char const* pattern : {"bar(10)", "pie(1)", "plain"}) {
        note->Set("Pattern", pattern);
        // Interior also binds the painter to the note. The title bar is then painted on the same
        // canvas, so the reference stays valid.
        OffscreenCanvas& title = Interior(note);
        painter.fillTitleBar(SRect(0, 0, 40, 10), SRectangleShape(SRect(0, 0, 40, 40)));
        EXPECT_EQ(title.At(35, 5), test::kBlue) << pattern;
        // Column 2 is where the bar of "bar(10)" would show, as the last check of this test finds
        // after drawPlot.
        EXPECT_EQ(title.At(2, 5), test::kBlue) << pattern;
    }
    note->Set("Pattern", "bar(10)");
    OffscreenCanvas& own = Interior(note);
    // drawPlot takes the note's Pattern, whereas the interior above was filled from
    // MapBackgroundPattern.
    painter.drawPlot();
    EXPECT_GT(own.At(2, 20).green, 200);  // the note's own bar in Color2
}

TEST_F(ContainerFills, TheTitleBarIsDimmedOutsideTheNeighbourhoodExceptForAdornments) {
    Node* container = Make("Container");
    container->SetDouble("Opacity", 50);
    Node* inside = Make("Inside", container);
    Node* adornment = NodeMaker(document.get()).MakeAdornment("Adornment", container, nullptr, 0, 0, true);
    struct Case {
        Node* note;
        bool neighbourhood;
        bool inside;
        double opacity;
    };
    // The factors multiply: a note inside takes its container's Opacity of 50 as 0.5, and outside
    // the neighbourhood that becomes 0.5 * 0.4 = 0.2. The adornment stays at 1 although its
    // neighbourhood flag is false.
    Case const cases[] = {{note, true, false, 1},
                          {note, false, false, 0.4},
                          {adornment, false, false, 1},
                          {inside, true, true, 0.5},
                          {inside, false, true, 0.2}};
    for (Case const& c : cases) {
        LayoutInfo record(c.note, c.inside);
        record.SetNeighborhood(c.neighbourhood);
        KlxContainerFill fill;
        OffscreenCanvas drawn(4, 4);
        fill.forRecord(&record, SRect(0, 0, 4, 4), drawn.dc());
        fill.setNeighborhoodOpacity(0.4);
        // The product 0.5 * 0.4 may be off in its last bits, so the comparison allows for
        // rounding.
        EXPECT_DOUBLE_EQ(fill.opacity(), c.opacity) << c.note->Name() << c.neighbourhood;
    }
}

}  // namespace
}  // namespace weft

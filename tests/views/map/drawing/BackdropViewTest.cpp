/*
 * Tests how a backdrop view turns a container's attributes into pixels and when it keeps or drops
 * its cached background image. A test changes attributes on the container, calls set so that the
 * view takes them over, then draws into a fresh Cairo image and reads pixels back. The view
 * reports to a surface that counts requests for display, so a test can tell a redisplay from a
 * repaint: the first moves the count, the second empties image() until the next drawing.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/graphics/PStyle.h"
#include "model/nodes/NodeFacade.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/drawing/FillPictures.h"
#include "views/map/drawing/BackdropView.h"

namespace weft {
namespace {

class CountingSurface : public BackdropSurface {
public:
    void setNeedsDisplay() override { ++displays; }
    int displays = 0;
};

// The red, green and blue of one pixel of an opaque image.
struct Pixel {
    int red, green, blue;
};

Pixel At(cairo_surface_t* image, int x, int y) {
    // Flushing finishes pending drawing before the pixel memory is read directly.
    cairo_surface_flush(image);
    // The stride is in bytes, so the row offset is added to the byte pointer before the cast to
    // 32-bit pixels.
    auto const* row = reinterpret_cast<std::uint32_t const*>(cairo_image_surface_get_data(image) +
                                                             y * cairo_image_surface_get_stride(image));
    // ARGB32 keeps alpha in the top byte and colours premultiplied by it, so the channels are true
    // colours only where alpha is 255. For example, 0xffff8000 gives 255, 128, 0.
    std::uint32_t const argb = row[x];
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

// The darkest channel over the rectangle; 255 where all is white.
int Darkest(cairo_surface_t* image, int left, int top, int right, int bottom) {
    // Right and bottom are exclusive, and an empty rectangle also yields 255.
    int darkest = 255;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            Pixel const p = At(image, x, y);
            darkest = std::min({darkest, p.red, p.green, p.blue});
        }
    return darkest;
}

class Backdrop : public test::ViewsTest {
protected:
    Backdrop() {
        using T = AttributeType;
        Props* props = document->AttributeStorage();
        props->CreateBasicAttribute("MapBackgroundColor2", "General", true, T::kColor);
        for (char const* name : {"MapBackgroundPattern", "MapBackgroundFill"})
            props->CreateBasicAttribute(name, "General", true, T::kString);
        props->CreateBasicAttribute("MapBackgroundFillOpacity", "General", true, T::kNumber);
        props->CreateBasicAttribute("MapBackgroundShadow", "General", true, T::kBoolean);
        container = Node::Create("container", document->Root());
        document->Root()->AddYoungestSon(container);
        // The white ground gives known values to measure against: whatever darkens or tints a
        // pixel was drawn over it.
        NodeFacade(container).Set("MapBackgroundColor", "#ffffff");
    }

    // Draws the view at the width into a fresh image, 200 high.
    CairoSurfaceOwner Draw(double width) {
        // The view must have its size first, since its own bounds are what is drawn below.
        view.resized(SRect(0, 0, width, 200));
        CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), 200),
                                cairo_surface_destroy);
        QuartzDC dc(image.get());
        view.drawRect(dc, view.bounds());
        return image;
    }

    // Declared before the view, which is constructed with it; members are built in this order and
    // destroyed in reverse.
    CountingSurface surface;
    BackdropView view{surface};
    Node* container = nullptr;
};

TEST_F(Backdrop, SetWithoutAContainerChangesNothing) {
    view.set(nullptr);
    EXPECT_EQ(surface.displays, 0);
    EXPECT_EQ(view.color().AsString(), PColor::White().AsString());
}

TEST_F(Backdrop, PaintsTheContainersPatternInItsColours) {
    NodeFacade const look(container);
    look.Set("MapBackgroundColor", "#ff0000");
    view.set(container);
    EXPECT_GT(surface.displays, 0);
    CairoSurfaceOwner const plain = Draw(300);
    Pixel const red = At(plain.get(), 150, 100);
    EXPECT_EQ(red.red, 255);
    EXPECT_EQ(red.green, 0);

    look.Set("MapBackgroundColor2", "#0000ff");
    look.Set("MapBackgroundPattern", "gradient");
    view.set(container);
    CairoSurfaceOwner const gradient = Draw(300);
    // Rows 1 and 198 lie near the two ends of the 200-pixel height. A plain fill would give both
    // the same blue, while a gradient from red to blue cannot, whichever way it runs.
    Pixel const top = At(gradient.get(), 150, 1);
    Pixel const bottom = At(gradient.get(), 150, 198);
    EXPECT_NE(top.blue, bottom.blue);
}

TEST_F(Backdrop, AColourChangeRedisplaysTheCachedImageAndSetPaintsItAgain) {
    Draw(300);
    cairo_surface_t* const cached = view.image();
    ASSERT_NE(cached, nullptr);
    // Counted after drawing, so the difference below belongs to setColor alone.
    int const displays = surface.displays;
    view.setColor(PColor::BrightRed());
    // The same pointer means the old image survives the colour change; only set, further down,
    // discards it.
    EXPECT_EQ(view.image(), cached);
    EXPECT_EQ(surface.displays, displays + 1);
    view.set(container);
    EXPECT_EQ(view.image(), nullptr);
}

TEST_F(Backdrop, TheSamePictureNameIsNotTakenAgainWhileAnImageIsCached) {
    NodeFacade(container).Set("MapBackgroundFill", "stone");
    view.setFill("stone");
    Draw(300);
    cairo_surface_t* const cached = view.image();
    int const displays = surface.displays;
    // Repeating the current name neither drops the image nor asks for display, whereas a new name
    // empties the cache at once.
    view.setFill("stone");
    EXPECT_EQ(view.image(), cached);
    EXPECT_EQ(surface.displays, displays);
    view.setFill("sand");
    EXPECT_EQ(view.image(), nullptr);
    EXPECT_EQ(view.fillName(), "sand");
}

TEST_F(Backdrop, PaintsThePictureAtItsOpacityAndNothingFromOutsideTheFillFolder) {
    test::WriteFillPicture("meadow", 600, 400, 0x00ff00);
    // This picture really exists one level above the fill folder, so a white result shows that the
    // name was refused rather than that the file was absent.
    test::WriteFillPicture("../outside", 600, 400, 0x00ff00);
    // Expected green and red at the centre. At opacity 0.5, pure green over white keeps green at
    // 255 and brings red to half of 255, about 128.
    struct Case {
        char const* name;
        double opacity;
        int green;
        int red;
    };
    // Over a white ground: a picture at opacity 0 leaves the pattern as it is.
    for (Case const& c :
         {Case{"meadow", 1, 255, 0}, Case{"meadow", 0, 255, 255}, Case{"meadow", 0.5, 255, 128},
          Case{"../outside", 1, 255, 255}, Case{"nowhere", 1, 255, 255}}) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.opacity);
        NodeFacade const look(container);
        look.Set("MapBackgroundFill", c.name);
        look.SetDouble("MapBackgroundFillOpacity", c.opacity);
        view.set(container);
        CairoSurfaceOwner const image = Draw(300);
        Pixel const p = At(image.get(), 150, 100);
        // The tolerance of 3 absorbs JPEG loss and rounding in the blend.
        EXPECT_NEAR(p.green, c.green, 3);
        EXPECT_NEAR(p.red, c.red, 3);
    }
}

TEST_F(Backdrop, AResizePaintsTheBackgroundAgainAtTheNewSize) {
    Draw(300);
    EXPECT_EQ(cairo_image_surface_get_width(view.image()), 300);
    // Resizing only empties the cache; the image of the new width appears with the next drawing.
    view.resized(SRect(0, 0, 500, 200));
    EXPECT_EQ(view.image(), nullptr);
    Draw(500);
    EXPECT_EQ(cairo_image_surface_get_width(view.image()), 500);
}

TEST_F(Backdrop, WhileOffSetKeepsTheImageAndNothingIsPainted) {
    // Drawn while still on, so that there is an image for set to keep.
    Draw(300);
    cairo_surface_t* const cached = view.image();
    view.setDontDraw(true);
    int const displays = surface.displays;
    NodeFacade(container).Set("MapBackgroundColor", "#00ff00");
    view.set(container);
    EXPECT_EQ(view.image(), cached);
    EXPECT_EQ(view.color().AsString(), PColor("#00ff00").AsString());
    // The colours still ask for display; the view itself stays as it was.
    EXPECT_EQ(surface.displays, displays + 2);
    CairoSurfaceOwner const image = Draw(300);
    cairo_surface_flush(image.get());
    // A new ARGB32 image starts as zeros, so a zero first pixel means the drawing left it
    // transparent.
    EXPECT_EQ(*reinterpret_cast<std::uint32_t const*>(cairo_image_surface_get_data(image.get())), 0u);
}

TEST_F(Backdrop, TheFocusShadowAndTheMessageNeedRoomAndTheirSettings) {
    // Both need a width of at least 180, hence the pair 179 and 180. The shadow also needs its
    // attribute and the focus together, and the message needs text but not the shadow attribute.
    struct Case {
        double width;
        bool useShadow;
        bool focus;
        char const* message;
        bool shadowDrawn;
        bool messageDrawn;
    };
    for (Case const& c :
         {Case{179, true, true, "abc", false, false}, Case{180, true, true, "abc", true, true},
          Case{400, false, true, "abc", false, true}, Case{400, true, false, "", false, false},
          Case{400, true, true, "", true, false}}) {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.message);
        NodeFacade(container).SetBoolean("MapBackgroundShadow", c.useShadow);
        view.setHasFocus(c.focus);
        view.set(container);
        view.setMessage(c.message);
        CairoSurfaceOwner const image = Draw(c.width);
        int const w = static_cast<int>(c.width);
        // Along the top and left edges; the bottom's shadow is cast upward.
        EXPECT_EQ(Darkest(image.get(), w / 4, 0, w / 4 + 1, 3) < 250, c.shadowDrawn);
        // The strips are three pixels deep because the shadow lies close to the edge; the limit of
        // 250 catches even a faint one against white at 255.
        EXPECT_EQ(Darkest(image.get(), 0, 100, 3, 101) < 250, c.shadowDrawn);
        EXPECT_EQ(Darkest(image.get(), w / 4, 196, w / 4 + 1, 199) < 250, c.shadowDrawn);
        // The probe covers the right half, inset by 20 pixels: at width 180 it spans x from 110 to
        // 159, clear of the edge shadow.
        EXPECT_EQ(Darkest(image.get(), w / 2 + 20, 38, w - 20, 80) < 200, c.messageDrawn);
    }
}

TEST_F(Backdrop, TheMessageIsHalfTransparentBlackAt18Points) {
    std::unique_ptr<PStyle> const style = BackdropView::createTextStyle();
    EXPECT_EQ(style->fontName, "HelveticaNeue");
    EXPECT_EQ(style->size, 18);
    EXPECT_EQ(style->Color().Alpha(), 0.5);
    view.setMessage("WWW");
    CairoSurfaceOwner const image = Draw(400);
    // Half of 255 is 127.5, so the darkest pixel should fall between 120 and 135; a lower value
    // would mean more than half opacity.
    int const darkest = Darkest(image.get(), 220, 38, 380, 80);
    // Black at half opacity over white: mid grey where a glyph covers a pixel fully.
    EXPECT_GE(darkest, 120);
    EXPECT_LE(darkest, 135);
    // 18-point capitals stand about 13 pixels tall.
    int rows = 0;
    // Each pass tests a strip one pixel high, so the count is the height of the text in rows, with
    // 11 to 16 leaving room for soft edges.
    for (int y = 30; y < 90; ++y)
        if (Darkest(image.get(), 220, y, 380, y + 1) < 200) ++rows;
    EXPECT_GE(rows, 11);
    EXPECT_LE(rows, 16);
}

}  // namespace
}  // namespace weft

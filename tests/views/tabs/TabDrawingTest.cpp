#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SFont.h"
#include "model/attributes/Props.h"
#include "tests/views/tabs/TabsFixture.h"
#include "views/tabs/TabDrawing.h"

namespace weft {
namespace {

struct Pixel {
    int red, green, blue, alpha;
};

// A font whose every character is 20 points wide, so that shortening is exact.
class EvenFont : public SFont {
public:
    EvenFont() : SFont("HelveticaNeue", 14) {}
    double Width(std::string const& text, SRect const&) const override {
        int characters = 0;
        for (unsigned char byte : text) characters += (byte & 0xC0) != 0x80;
        return 20.0 * characters;
    }
};

class TabDrawings : public test::TabsTest {
protected:
    TabDrawings() {
        Props* props = document->AttributeStorage();
        props->CreateBasicAttribute("MapBackgroundColor2", "General", true, AttributeType::kColor);
        props->CreateBasicAttribute("Pattern", "General", true, AttributeType::kString);
        Fill(3, 200);
    }
    ~TabDrawings() override {
        if (surface != nullptr) cairo_surface_destroy(surface);
    }

    // The tab with room of the margin all round it.
    void Draw(CorvelTab const& tab, int margin = 0) {
        SRect const bounds = tab.Bounds();
        QuartzDC dc(NewSurface(static_cast<int>(bounds.Width()) + 2 * margin,
                               static_cast<int>(bounds.Height()) + 2 * margin));
        dc.Translate(SPoint(margin, margin));
        TabDrawing::Draw(tab, &dc);
        cairo_surface_flush(surface);
    }
    void DrawStrip() {
        QuartzDC dc(NewSurface(static_cast<int>(strip->Width()), static_cast<int>(strip->Height())));
        TabDrawing::DrawStrip(*strip, &dc);
        cairo_surface_flush(surface);
    }
    cairo_surface_t* NewSurface(int width, int height) {
        if (surface != nullptr) cairo_surface_destroy(surface);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        return surface;
    }
    Pixel At(int x, int y) const {
        auto const* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        std::uint32_t const argb = reinterpret_cast<std::uint32_t const*>(row)[x];
        return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                static_cast<int>(argb & 0xff), static_cast<int>(argb >> 24)};
    }
    // Pixels of the rectangle that are clearly red.
    int RedPixels(SRect const& rect) const {
        int count = 0;
        for (int y = static_cast<int>(rect.Top()); y < static_cast<int>(rect.Bottom()); ++y)
            for (int x = static_cast<int>(rect.Left()); x < static_cast<int>(rect.Right()); ++x) {
                Pixel const p = At(x, y);
                count += p.red > 150 && p.green < 80 && p.blue < 80;
            }
        return count;
    }
    static void ExpectGrey(Pixel const& p, int level) {
        EXPECT_NEAR(p.red, level, 2);
        EXPECT_NEAR(p.green, level, 2);
        EXPECT_NEAR(p.blue, level, 2);
    }

    cairo_surface_t* surface = nullptr;
};

TEST_F(TabDrawings, TheSelectedTabIsLightAndTheOthersDarkerWithAShadeAlongTheTop) {
    strip->selectTab(strip->tab(1));
    Draw(*strip->tab(1));
    ExpectGrey(At(200, 3), 0xee);
    ExpectGrey(At(200, 25), 0xee);
    Draw(*strip->tab(2));
    ExpectGrey(At(200, 25), 0xdd);
    EXPECT_LT(At(200, 3).red, 0xdd - 20);

    strip->hide();
    Draw(*strip->tab(1));
    EXPECT_EQ(At(200, 3).alpha, 0);
}

TEST_F(TabDrawings, TheShadowFallsUpAndRightOfTheTabDarkerUnderTheSelectedOne) {
    constexpr int kMargin = 12;
    strip->selectTab(strip->tab(1));
    Draw(*strip->tab(1), kMargin);
    Pixel const selected = At(kMargin + 115, kMargin - 2);
    EXPECT_GT(selected.alpha, 30);
    EXPECT_LE(selected.alpha, 77);  // opacity 0.3
    EXPECT_EQ(selected.red + selected.green + selected.blue, 0);
    EXPECT_EQ(At(kMargin - 8, kMargin + 14).alpha, 0);

    Draw(*strip->tab(2), kMargin);
    Pixel const other = At(kMargin + 115, kMargin - 2);
    EXPECT_GT(other.alpha, 0);
    EXPECT_LT(other.alpha, selected.alpha / 2);
}

TEST_F(TabDrawings, TheStripDrawsItsBackgroundThenItsTabsFromBackToFront) {
    strip->selectTab(strip->tab(1));  // in front of both neighbours
    DrawStrip();
    ExpectGrey(At(3, 1), 0xaa + (0xee - 0xaa) * 1 / 28);
    ExpectGrey(At(3, 16), 0xaa + (0xee - 0xaa) * 16 / 28);
    ExpectGrey(At(3, 27), 0xaa);  // the line along the bottom
    double const overlap = strip->tab(1)->Frame().Left() + 13;
    ASSERT_LT(overlap, strip->tab(0)->Frame().Right() - 10);
    ExpectGrey(At(static_cast<int>(overlap), 25), 0xee);
    strip->selectTab(strip->tab(0));
    DrawStrip();
    ExpectGrey(At(static_cast<int>(overlap), 25), 0xee);
    strip->selectTab(strip->tab(2));
    strip->orderTabs();  // the left tab covers the right one
    DrawStrip();
    ExpectGrey(At(static_cast<int>(overlap), 25), 0xdd);
}

TEST_F(TabDrawings, ThePressedTabHasARedLabel) {
    CorvelTab* tab = strip->tab(0);
    SRect const title = tab->titleRect();
    Draw(*tab);
    EXPECT_EQ(RedPixels(title), 0);
    tab->MouseDown(TabsTest::At(0, 150, 20));
    Draw(*tab);
    EXPECT_GT(RedPixels(title), 20);
    tab->MouseUp(TabsTest::At(0, 150, 20));
    Draw(*tab);
    EXPECT_EQ(RedPixels(title), 0);
}

TEST_F(TabDrawings, LabelsAreShortenedByWholeCharacters) {
    struct Case {
        char const* name;
        char const* text;
        double width;
        char const* shortened;
    };
    for (Case const c :
         {Case{"too narrow for any label", "a", 45, ""}, Case{"fits", "ab", 46, "ab"},
          Case{"shortened", "abcd", 46, "a\xE2\x80\xA6"}, Case{"three bytes stay whole", "abc", 46, "abc"},
          Case{"three bytes of one character", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 46,
               "\xE2\x82\xAC\xE2\x80\xA6"},
          Case{"emoji", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 46,
               "\xF0\x9F\x98\x80\xE2\x80\xA6"},
          Case{"emoji in more room", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 66,
               "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xE2\x80\xA6"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TabDrawing::Truncate(c.text, EvenFont(), SRect(0, 0, c.width, 24)), c.shortened);
    }

    SFont const font("HelveticaNeue", 14);
    SRect const rect(0, 0, 120, 24);
    std::string const label = TabDrawing::Truncate(std::string(200, 'x'), font, rect);
    ASSERT_GE(label.size(), 4u);
    EXPECT_EQ(label.substr(label.size() - 3), "\xE2\x80\xA6");
    EXPECT_LT(font.Width(label, rect), 116);
}

TEST_F(TabDrawings, ThePictureBackgroundIsPlainOrAGradient) {
    container->Set("MapBackgroundColor", std::string("#ff0000"));
    container->Set("MapBackgroundColor2", std::string("#0000ff"));
    CorvelTab* tab = strip->tab(0);
    strip->selectTab(tab);                            // no shade over the picture
    tab->viewState()->setViewType(ViewState::kNone);  // no pictogram over the background
    for (auto [pattern, bottomBlue] :
         std::vector<std::pair<char const*, bool>>{{"plain", false}, {"", false}, {"lines", true}}) {
        SCOPED_TRACE(pattern);
        container->Set("Pattern", std::string(pattern));
        Draw(*tab);
        EXPECT_GT(At(33, 6).red, 200);
        EXPECT_EQ(At(33, 22).blue > 150, bottomBlue);
        EXPECT_EQ(At(33, 22).red > 150, !bottomBlue);
    }
}

TEST_F(TabDrawings, AMapOfAContainerWithOneChildShowsThreeBarsOfItsColour) {
    Node* solo = Node::Create("solo", document->Root());
    Node::Create("child", solo)->Set("Color", std::string("#00ff00"));
    strip->selectTab(strip->tab(0));
    strip->tab(0)->viewState()->setParent(solo);
    Draw(*strip->tab(0));
    for (auto [x, y] : std::vector<std::pair<int, int>>{{29, 7}, {33, 13}, {31, 19}}) {
        Pixel const p = At(x, y);
        EXPECT_GT(p.green, 200) << x << "," << y;
        EXPECT_LT(p.red, 60) << x << "," << y;
    }
}

TEST_F(TabDrawings, WidgetsShowWhereTheyApply) {
    CorvelTab* tab = strip->tab(0);
    strip->selectTab(tab);
    tab->PointerEntered();
    Draw(*tab);
    ExpectGrey(At(21, 7), 0x99);  // close widget
    ExpectGrey(At(42, 7), 0x99);  // settings widget, over the picture

    tab->viewState()->beAttributeBrowser();
    Draw(*tab);
    EXPECT_LT(At(42, 7).red, 0x70);  // the dark picture, no widget over it

    strip->close(strip->tab(2));
    strip->close(strip->tab(1));
    ASSERT_EQ(strip->tabCount(), 1);
    Draw(*tab);
    EXPECT_GT(At(21, 7).red, 0xc0);
}

}  // namespace
}  // namespace weft

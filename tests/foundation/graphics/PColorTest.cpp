/*
 * Checks colours of three 16-bit components and an opacity: reading and writing them as text,
 * converting to and from HSV, deriving new colours and comparing them. Most expected values are
 * exact, so they also fix how each route scales and rounds. The routes differ: a byte of 128
 * becomes 0x8080 from hex text and from FromRGB, but 0x8000 from rgb() text. Apart from the last
 * test, which passes null and empty contexts, no drawing is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"

namespace weft {
namespace {

// One row of the table: the text to read and the exact colour it must give. The text also labels
// failures.
struct ColourCase {
    std::string text;
    uint16_t red, green, blue;
    double alpha;
};

void ExpectColour(PColor const& colour, ColourCase const& expected) {
    // Adds the text to each failure message in this scope, since the line numbers alone would not
    // tell which row failed.
    SCOPED_TRACE(expected.text);
    EXPECT_EQ(colour.Red(), expected.red);
    EXPECT_EQ(colour.Green(), expected.green);
    EXPECT_EQ(colour.Blue(), expected.blue);
    EXPECT_DOUBLE_EQ(colour.Alpha(), expected.alpha);
}

TEST(PColorText, ReadsEveryForm) {
    // Six digit text repeats each byte, so 80 becomes 0x8080. The short form doubles the digit and
    // then shifts it, so 8 becomes 0x8800. The rgb() form multiplies by 256: 128 gives 0x8000, and
    // 300 would give 76800, which is held at 0xffff. The hsv() form rounds: a value of 50 gives
    // 32767.5 and so 0x8000.
    const std::vector<ColourCase> cases = {
        {"#fff", 0xff00, 0xff00, 0xff00, 1.0},  // short form scales by 256, not 257
        {"#f80", 0xff00, 0x8800, 0x0000, 1.0},
        {"#ffffff", 0xffff, 0xffff, 0xffff, 1.0},
        {"#ff8000", 0xffff, 0x8080, 0x0000, 1.0},
        {"#FF8000", 0xffff, 0x8080, 0x0000, 1.0},
        {"#0a0B0c", 0x0a0a, 0x0b0b, 0x0c0c, 1.0},
        {"#ff80fg", 0xffff, 0x8080, 0x0f0f, 1.0},     // the last pair stops at "g"
        {"#ff80 f", 0xffff, 0x8080, 0x0f0f, 1.0},     // the blank is skipped and the string ends
        {"# ff 80 00", 0xffff, 0x8080, 0x0000, 1.0},  // blanks between digits are skipped
        {"#ff800080", 0xffff, 0x8080, 0x0000, 1.0},   // the alpha pair is ignored here
        {"#3z0000", 0x0303, 0x0000, 0x0000, 1.0},     // a pair stops at its first non-digit
        {"#ff", 0xffff, 0x0000, 0x0000, 1.0},         // missing digits read as 0
        {"rgb(255,128,0)", 0xff00, 0x8000, 0x0000, 1.0},
        {"RGB( 255 , 128 , 0 )", 0xff00, 0x8000, 0x0000, 1.0},
        {"rgb(300,0,0)", 0xffff, 0x0000, 0x0000, 1.0},  // held at the top of the range
        {"hsv(0,100,100)", 0xffff, 0x0000, 0x0000, 1.0},
        {"hsv(360,100,100)", 0xffff, 0x0000, 0x0000, 1.0},
        {"hsv(-360,100,100)", 0xffff, 0x0000, 0x0000, 1.0},
        {"HSV(120, 100, 100)", 0x0000, 0xffff, 0x0000, 1.0},
        {"hsv(120,0,50)", 0x8000, 0x8000, 0x8000, 1.0},
        {"hsv(240;100;100", 0x0000, 0x0000, 0xffff, 1.0},  // any separator; no closing parenthesis
        {"transparent", 0xffff, 0xffff, 0xffff, 0.01},
    };
    for (auto const& c : cases) {
        PColor colour;
        // Stops at the first text that is refused, as there would be no colour to compare.
        ASSERT_TRUE(PColor::FromString(c.text, colour)) << c.text;
        ExpectColour(colour, c);
    }
}

TEST(PColorText, RefusesOtherTextAndLeavesTheColourAlone) {
    // The rgb and hsv names are read in either case, but "transparent" only in lower case, and a
    // blank before "#" is refused.
    for (std::string text : {"", "Transparent", "red", "rgb 1 2 3", "hs(1,2,3)", " #fff"}) {
        // Starting from yellow shows that a refused text does not write to the output at all.
        PColor colour = PColor::Yellow();
        EXPECT_FALSE(PColor::FromString(text, colour)) << text;
        EXPECT_EQ(colour, PColor::Yellow()) << text;
    }
}

TEST(PColorText, UnreadableTextMakesTheBadColour) {
    // A constructor cannot return false, so it marks unreadable text with this fixed colour.
    EXPECT_EQ(PColor(std::string("no colour")), PColor::BadColor());
    EXPECT_EQ(PColor(std::string("#00ff00")), PColor(0, 0xffff, 0));
}

TEST(PColorText, NumbersThatCannotBeReadCountAsZero) {
    PColor colour;
    ASSERT_TRUE(PColor::FromString("rgb(x,255,255)", colour));
    // The unreadable number leaves "x" to be taken as the separator.
    EXPECT_EQ(colour.Red(), 0);
    // The number is too large for a double, yet the text is still accepted.
    ASSERT_TRUE(PColor::FromString("hsv(1e999999,100,100)", colour));
    // With no numbers at all the three parts count as 0, and a value of 0 is black.
    ASSERT_TRUE(PColor::FromString("hsv(", colour));
    EXPECT_EQ(colour, PColor::Black());
}

TEST(PColorText, WritesHighBytes) {
    EXPECT_EQ(PColor::Black().AsString(), "#000000");
    EXPECT_EQ(PColor(std::string("#fff")).AsString(), "#ffffff");
    // Only the high byte of a component is written, without rounding: 0xabff gives ab and 0x00ff
    // gives 00.
    EXPECT_EQ(PColor(0x1234, 0xabff, 0x00ff).AsString(), "#12ab00");
    // Only the low 16 bits of each argument count: 0x1ff00 becomes 0xff00 and 0x10000 becomes 0.
    // Holding at the top would have given ff for green.
    EXPECT_EQ(PColor::ToString(PColor::RGB(0x1ff00, 0x10000, 0x80)), "#ff0000");
}

TEST(PColorText, RGBATextCarriesTheOpacity) {
    EXPECT_EQ(PColor::White().ToRGBAString(), "#ffffffff");
    PColor halfBlack = PColor::Black();
    // 0.5 * 255 = 127.5 is written as 128, hex 80. Reading it back gives 128 / 255, about 0.502,
    // so opacity does not survive the trip through text exactly.
    halfBlack.SetAlpha(0.5);
    EXPECT_EQ(halfBlack.ToRGBAString(), "#00000080");
    // A negative opacity is written as 0.
    halfBlack.SetAlpha(-2);
    EXPECT_EQ(halfBlack.ToRGBAString(), "#00000000");

    PColor read;
    ASSERT_TRUE(PColor::FromRGBAString("#00000080", read));
    EXPECT_DOUBLE_EQ(read.Alpha(), 128.0 / 255.0);
    ASSERT_TRUE(PColor::FromRGBAString("#ff8000ff", read));
    EXPECT_EQ(read, PColor(0xffff, 0x8080, 0));
    // Other lengths are plain colour text.
    ASSERT_TRUE(PColor::FromRGBAString("#fff", read));
    EXPECT_EQ(read, PColor(0xff00, 0xff00, 0xff00));
    EXPECT_FALSE(PColor::FromRGBAString("", read));
}

TEST(PColorText, ModifierWords) {
    // A modifier is a whole lower case word from a known set, with leading blanks skipped.
    // "darkred" has none because no blank follows "dark", while "light" alone counts.
    EXPECT_EQ(PColor::Modifier("darkest red"), "darkest");
    EXPECT_EQ(PColor::Modifier("  pale blue"), "pale");
    EXPECT_EQ(PColor::Modifier("Dark red"), "");
    EXPECT_EQ(PColor::Modifier("darkred"), "");
    EXPECT_EQ(PColor::Modifier("light"), "light");
    EXPECT_EQ(PColor::GetColorModifier("  lighter sea green"), "lighter");
    EXPECT_EQ(PColor::GetColorModifier("Lighter sea green"), "");
    EXPECT_EQ(PColor::BaseColor("red"), "red");
    // Drops the modifier and the blanks around the rest, but keeps the blank inside "sea green".
    EXPECT_EQ(PColor::BaseColor("darker  sea green"), "sea green");
    EXPECT_EQ(PColor::BaseColor("pale\tblue\n"), "blue");
    EXPECT_EQ(PColor::BaseColor(" lighter #ff0000 "), "#ff0000");
}

TEST(PColorHSV, ConvertsBothWays) {
    double h, s, v;
    PColor::Black().ToHSV(h, s, v);
    // Black reports hue -1, while other greys report 0, so callers must be ready for a negative
    // hue.
    EXPECT_EQ(h, -1);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0);
    PColor(0, 0, 0xffff).ToHSV(h, s, v);
    EXPECT_DOUBLE_EQ(h, 240);
    EXPECT_DOUBLE_EQ(s, 100);
    EXPECT_DOUBLE_EQ(v, 100);
    PColor::Gray(7).ToHSV(h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);

    // The hue wraps: 480 - 360 = 120, which is green.
    EXPECT_EQ(PColor::HSV(480, 100, 100), PColor(0, 0xffff, 0));
    EXPECT_EQ(PColor::HSV(60, 100, 100), PColor(0xffff, 0xffff, 0));
    // Halfway between red and yellow, green is 65535 / 2 = 32767.5, rounded up to 0x8000.
    EXPECT_EQ(PColor::HSV(30, 100, 100), PColor(0xffff, 0x8000, 0));
    // Values beyond the scale are held inside it.
    EXPECT_EQ(PColor::HSV(0, 100, 250), PColor(0xffff, 0, 0));
    EXPECT_EQ(PColor::HSV(0, 0, 250), PColor::White());
    EXPECT_EQ(PColor::HSV(0, 0, -5), PColor::Black());
    // A huge hue neither hangs nor leaves the range.
    EXPECT_EQ(PColor::HSV(1e300, 100, 100).Alpha(), 1.0);

    PColor orange = PColor::FromRGB(255, 128, 0);
    EXPECT_NEAR(orange.Brightness(), 100, 1e-9);
    EXPECT_NEAR(orange.Saturation(), 100, 1e-9);
}

TEST(PColorHSV, WarmerAndCoolerTurnTheHueAroundZero) {
    double h, s, v;
    // The turn is 10 degrees: 5 goes down to -5, which is 355, and Cooler makes the same step the
    // other way. The tolerance allows for the rounding to 16-bit components in between.
    PColor::HSV(5, 100, 100).Warmer().ToHSV(h, s, v);
    EXPECT_NEAR(h, 355, 0.01);
    PColor::HSV(355, 100, 100).Cooler().ToHSV(h, s, v);
    EXPECT_NEAR(h, 5, 0.01);
}

TEST(PColorDerived, DarkerAndLighterKeepTheOpacity) {
    PColor red = PColor::BrightRed();
    red.SetAlpha(0.4);
    PColor dark = red.Darker(1);  // value 100 / 1.5
    // Two thirds of 65535 is 43690, or 0xaaaa.
    EXPECT_EQ(dark.Red(), 0xaaaa);
    EXPECT_EQ(dark.Green(), 0);
    EXPECT_DOUBLE_EQ(dark.Alpha(), 0.4);
    PColor light = PColor::Black().Lighter(2);  // value 100 - 100 / 1.5
    // The remaining third of 65535 is 21845, or 0x5555.
    EXPECT_EQ(light, PColor(0x5555, 0x5555, 0x5555));
    EXPECT_DOUBLE_EQ(red.Lighter(1).Alpha(), 0.4);
    // Unlike Darker and Lighter, these two return a fully opaque colour.
    EXPECT_DOUBLE_EQ(red.Desaturate().Alpha(), 1.0);
    EXPECT_DOUBLE_EQ(red.Warmer().Alpha(), 1.0);
}

TEST(PColorDerived, ModifyByWord) {
    PColor base = PColor::FromRGB(40, 120, 200);
    EXPECT_EQ(base.Modify("dark"), base.Darker(1));
    EXPECT_EQ(base.Modify("darker"), base.Darker(2));
    EXPECT_EQ(base.Modify("darkest"), base.Darker(3));
    EXPECT_EQ(base.Modify("light"), base.Lighter(1));
    EXPECT_EQ(base.Modify("lighter"), base.Lighter(2));
    EXPECT_EQ(base.Modify("lightest"), base.Lighter(3));
    EXPECT_EQ(base.Modify("muted"), base.Desaturate());
    EXPECT_EQ(base.Modify("warmer"), base.Warmer());
    EXPECT_EQ(base.Modify("cooler"), base.Cooler());
    // "pale" is a known modifier word, but Modify has no change for it. Like the capitalised
    // "Dark", it returns the colour as it was.
    EXPECT_EQ(base.Modify("pale"), base);
    EXPECT_EQ(base.Modify("Dark"), base);
    // If two levels gave the same colour, the comparisons above could not tell a wrong level from
    // the right one.
    EXPECT_NE(base.Darker(1), base.Darker(2));
}

TEST(PColorDerived, ComponentArithmetic) {
    PColor white = PColor::White();
    // The results below equal opaque colours, so this opacity is not carried over.
    white.SetAlpha(0.3);
    // Halves are cut off here, not rounded: 32767.5 becomes 0x7fff, where HSV gives 0x8000.
    EXPECT_EQ(white.Darken(), PColor(0x7fff, 0x7fff, 0x7fff));
    EXPECT_EQ(white.Fade(0.5), PColor(0x7fff, 0x7fff, 0x7fff));
    EXPECT_EQ(white.Fade(3), PColor::White());  // held at the top of the range
    EXPECT_EQ(white.Mix(PColor::Black()), PColor(0x7fff, 0x7fff, 0x7fff));
    // The weight is the share of the colour Mix is called on: a quarter of white is 16383.75, cut
    // to 0x3fff.
    EXPECT_EQ(white.Mix(PColor::Black(), 0.25), PColor(0x3fff, 0x3fff, 0x3fff));
    EXPECT_EQ(PColor::FromRGB(255, 128, 0), PColor(0xffff, 0x8080, 0));
}

TEST(PColorDerived, ContrastingBlackOrWhite) {
    EXPECT_EQ(PColor::Black().ChooseContrastingBlackOrWhite(), PColor::White());
    EXPECT_EQ(PColor::Yellow().ChooseContrastingBlackOrWhite(), PColor::Black());
    // A grey's luma is its value: 36044 lies just under 0.55, 36045 just over.
    EXPECT_EQ(PColor(36044, 36044, 36044).ChooseContrastingBlackOrWhite(), PColor::White());
    // 0.55 * 65535 is 36044.25, so no 16-bit grey falls exactly on the limit.
    EXPECT_EQ(PColor(36045, 36045, 36045).ChooseContrastingBlackOrWhite(), PColor::Black());
}

TEST(PColorStock, GreyTableAndStockColours) {
    EXPECT_EQ(PColor::Gray(0), PColor::White());
    EXPECT_EQ(PColor::Gray(12), PColor(0x2222, 0x2222, 0x2222));
    EXPECT_EQ(PColor::Gray(14), PColor(0x3333, 0x3333, 0x3333));
    // The table is not grey throughout: this entry is a blue.
    EXPECT_EQ(PColor::Gray(19), PColor(0x3333, 0x3333, 0x9999));
    EXPECT_EQ(PColor::Gray(20), PColor::White());
    // An index outside the table gives white.
    EXPECT_EQ(PColor::Gray(-1), PColor::White());
    EXPECT_EQ(PColor::ClearColor().Alpha(), 0.01);
    EXPECT_EQ(PColor::TrackingColor(), PColor::BrightRed());
    EXPECT_EQ(PColor::BadColor(), PColor(0xdccc, 0x4999, 0x0b00));
}

TEST(PColorStock, EqualityIncludesTheExactOpacity) {
    PColor a = PColor::White();
    PColor b = PColor::White();
    // Opacity is compared without a tolerance, so even a difference of one millionth makes two
    // colours unequal.
    b.SetAlpha(0.999999);
    EXPECT_NE(a, b);
    RGBColor rgb{1, 2, 3};
    b = rgb;  // components and full opacity
    EXPECT_EQ(b, PColor(1, 2, 3));
    // The components live in the RGBColor base, so a write through a base reference shows up in
    // Green().
    static_cast<RGBColor&>(b).green = 9;
    EXPECT_EQ(b.Green(), 9);
}

TEST(PColorStock, StrokeAndFillWithoutAContextDoNothing) {
    PColor::BrightRed().Stroke(nullptr);
    PColor::BrightRed().Fill(nullptr, 0.5);
    QuartzDC empty;
    PColor::BrightRed().Stroke(&empty);
    // Stroke leaves a DC without a cairo_t untouched, so it still reports its initial black.
    // Calling SetStroke on such a DC directly does record the colour.
    EXPECT_EQ(empty.GetStroke(), PColor::Black());
}

}  // namespace
}  // namespace weft

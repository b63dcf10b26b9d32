/*
 * Checks building colours with rgb, reading their components, and measuring or changing hue,
 * saturation and brightness. The fixture adds the colour sea to the document and gives it to the
 * note, so document colours are tested beside built-in names and hexadecimal texts.
 */
#include <gtest/gtest.h>

#include "foundation/graphics/PColor.h"
#include "model/attributes/Colors.h"
#include "tests/language/nodes/PinnedExpressions.h"

namespace weft {
namespace {

class ColourFunctions : public test::PinnedExpressions {
protected:
    ColourFunctions() {
        document->GetColorTable()->Add("sea", PColor::FromRGB(0, 0x80, 0xff));
        note->Set("Color", "sea");
    }
};

// 256 is hexadecimal 100, whose low byte is 00, and -1 becomes ff. Missing or unreadable
// components count as 0.
TEST_F(ColourFunctions, RgbKeepsTheLowEightBitsOfEachComponent) {
    ExpectAll({
        {"rgb(255,0,128)", "#ff0080"},
        {"RGB(255,0,128)", "#ff0080"},
        {"rgb(256,0,0)", "#000000"},
        {"rgb(-1,0,0)", "#ff0000"},
        {"rgb(#10,2,3)", "#100203"},
        {"rgb(255)", "#ff0000"},
        {"rgb(1.9,abc,3)", "#010003"},
    });
}

// The hue of #ff8000 is 60 * 128 / 255 = 30.1176 degrees; black has no hue and gives -1.
TEST_F(ColourFunctions, ComponentsOfNamedAndDocumentColours) {
    ExpectAll({
        {"\"#ff8000\".red", "255"},
        {"\"#ff8000\".green", "128"},
        {"\"#ff8000\".blue", "0"},
        {"$Color.blue", "255"},
        {"$Color.green", "128"},
        {"\"white\".red", "255"},
        {"\"#ff8000\".hue", "30.1176"},
        {"\"#808080\".saturation", "0"},
        {"\"#808080\".brightness", "50.1961"},
        {"\"black\".hue", "-1"},
        {"$Color.red + 1", "1"},
    });
}

// For #ff8080 the saturation is (255 - 128) / 255, or 49.8039 percent. The brightness function
// gives 50 where the dotted form gives 50.1961.
TEST_F(ColourFunctions, MeasuresWithoutASecondArgument) {
    ExpectAll({
        {"brightness(\"#808080\")", "50"},
        {"saturation(\"#ff8080\")", "49.8039"},
        {"saturation(\"#808080\")", "0"},
        {"hue(\"#ff8000\")", "30.1176"},
        {"hue(\"#000000\")", "-1"},
        {"hue($Color)", "209.882"},
    });
}

// Half of 255 is 127.5, which comes out as hexadecimal 80. Brightness 200 acts as 100, while hue
// wraps: 480 equals 120, and -120 equals 240 degrees.
TEST_F(ColourFunctions, AdjustmentsWithASecondArgument) {
    ExpectAll({
        {"brightness(\"#ff0000\", 50)", "#800000"},
        {"brightness(\"#800000\", 200)", "#ff0000"},
        {"brightness(\"#ff8000\", 0)", "#000000"},
        // A grey's hue reads as red's, so saturating it gives a muted red.
        {"saturation(\"#808080\", 50)", "#804040"},
        {"saturation(\"#ff0000\", 0)", "#ffffff"},
        {"hue(\"#ff0000\", 120)", "#00ff00"},
        {"hue(\"#ff0000\", 480)", "#00ff00"},
        {"hue(\"#ff0000\", -120)", "#0000ff"},
    });
}

TEST_F(ColourFunctions, AdjustmentsNeedAContextNote) {
    for (char const* text : {"brightness(\"#808080\")", "saturation(\"#808080\", 50)", "hue(\"#ff0000\")"})
        EXPECT_EQ(Action::Evaluate(nullptr, text), "") << text;
    // A colour built from its arguments alone needs no note.
    EXPECT_EQ(Action::Evaluate(nullptr, "rgb(1,2,3)"), "#010203");
}

}  // namespace
}  // namespace weft

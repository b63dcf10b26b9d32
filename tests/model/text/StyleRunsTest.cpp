/*
 * Checks style runs, each a start with a font, size, colour and face that holds until the next
 * run, in two forms: the editable TStyle list and the packed native block behind MacStyleHandle.
 * Scrap builds such a block from runs so that reading and scaling can be tried on it. Comparison
 * decides which runs are kept, so much here pins down what counts as a different style.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/text/MacStyleHandle.h"
#include "model/text/TStyle.h"

namespace weft {
namespace {

StyleElement MakeRun(int start, int font, int size, PColor const& colour, bool bold = false) {
    StyleElement run;
    run.SetStart(start);
    run.SetFont(font);
    run.SetFontSize(size);
    run.SetColor(colour);
    run.SetBold(bold);
    return run;
}

// A native scrap holding the runs.
class Scrap {
public:
    // Lays out a two-byte count in the machine's byte order, followed by the packed entries end to
    // end. The block is sized before its address is taken and must not grow afterwards, or the
    // handle would dangle.
    explicit Scrap(std::vector<StyleElement> const& runs)
        : block_(2 + StyleElement::kEntrySize * runs.size()), handle_(block_.data()) {
        auto const count = static_cast<std::uint16_t>(runs.size());
        std::memcpy(block_.data(), &count, sizeof count);
        for (std::size_t i = 0; i < runs.size(); ++i)
            runs[i].ToEntry(block_.data() + 2 + StyleElement::kEntrySize * i);
    }
    unsigned char* const* Handle() const { return &handle_; }

private:
    // Must stay declared before handle_, whose initial value is this block's address; members are
    // initialised in order of declaration.
    std::vector<unsigned char> block_;
    unsigned char* handle_;
};

PColor const kRed(0xFFFF, 0, 0);
PColor const kBlack(0, 0, 0);

TEST(StyleRuns, ARunThatRepeatsTheOneBeforeDisappears) {
    // The second run differs only in its start and is merged into the first. The third is bold, so
    // it stays, and the starts left are 0 and 9.
    Scrap scrap({MakeRun(0, 3, 12, kRed), MakeRun(5, 3, 12, kRed), MakeRun(9, 3, 12, kRed, true)});
    TStyle style;
    style.FromHandle(scrap.Handle());
    ASSERT_EQ(style.GetCount(), 2);
    EXPECT_EQ(style.GetStyleElement(0).Start(), 0);
    EXPECT_EQ(style.GetStyleElement(1).Start(), 9);
    EXPECT_TRUE(style.GetStyleElement(1).Bold());
}

TEST(StyleRuns, ColoursDifferOnlyInTheirHighBytes) {
    struct Case {
        std::uint16_t a;
        std::uint16_t b;
        bool different;
    } const cases[] = {{0x1234, 0x12FF, false}, {0x1234, 0x1334, true}};
    // 0x1234 and 0x12FF share the high byte 0x12 and count as equal; 0x1334 has 0x13 and does not.
    for (auto const& c : cases) {
        StyleElement first = MakeRun(0, 1, 12, PColor(c.a, c.a, c.a));
        StyleElement second = MakeRun(4, 1, 12, PColor(c.b, c.b, c.b));
        EXPECT_EQ(StyleElement::DifferentStyles(first, second), c.different) << std::hex << c.b;
    }
    // Start, height and ascent take no part.
    StyleElement a = MakeRun(0, 1, 12, kRed), b = MakeRun(7, 1, 12, kRed);
    b.height = 30;
    EXPECT_FALSE(StyleElement::DifferentStyles(a, b));
}

TEST(StyleRuns, ScalingRoundsHalvesAwayFromZero) {
    TStyle style({MakeRun(0, 1, 13, kRed), MakeRun(3, 1, 11, kRed)});
    // 6.5 becomes 7 and 5.5 becomes 6. Rounding halves to even would give 6 for both, so the first
    // run tells the two rules apart.
    style.ScaleBy(0.5);
    EXPECT_EQ(style.GetStyleElement(0).FontSize(), 7);
    EXPECT_EQ(style.GetStyleElement(1).FontSize(), 6);

    // The packed native form must round in the same way as the list.
    Scrap scrap({MakeRun(0, 1, 13, kRed)});
    MacStyleHandle handle(scrap.Handle());
    handle.ScaleBy(0.5);
    EXPECT_EQ(StyleElement::FromEntry(handle.GetStyle(0)).FontSize(), 7);
}

TEST(StyleRuns, TranslatingAColourLeavesOtherRunsAlone) {
    PColor const blue(0, 0, 0xFFFF);
    TStyle style({MakeRun(0, 1, 12, kBlack), MakeRun(3, 2, 12, blue)});
    style.TranslateColor(kBlack, kRed);
    EXPECT_EQ(style.GetStyleElement(0).Color(), kRed);
    EXPECT_EQ(style.GetStyleElement(1).Color(), blue);
}

TEST(StyleRuns, IndexesOutsideTheListAreHarmless) {
    TStyle style({MakeRun(0, 4, 12, kRed)});
    EXPECT_EQ(style.GetStyleFont(-1), 0);
    EXPECT_EQ(style.GetStyleFont(1), 0);
    EXPECT_EQ(style.GetStyleFont(0), 4);
    // With one run, index 2 leaves a gap and is ignored, index 1 equals the count and appends, and
    // index 0 replaces.
    style.SetStyleElement(2, MakeRun(9, 5, 12, kRed));
    EXPECT_EQ(style.GetCount(), 1);
    style.SetStyleElement(1, MakeRun(9, 5, 12, kRed));
    EXPECT_EQ(style.GetCount(), 2);
    style.SetStyleElement(0, MakeRun(0, 6, 12, kRed));
    EXPECT_EQ(style.GetStyleFont(0), 6);

    // A null handle acts as an empty list, so callers need no test of their own.
    EXPECT_EQ(MacStyleHandle(nullptr).GetCount(), 0);
    EXPECT_EQ(MacStyleHandle(nullptr).GetStyle(0), nullptr);
}

TEST(StyleRuns, FaceBitsAreSetOneAtATime) {
    StyleElement run;
    // A bit set beforehand, which changing italic and underline must leave alone; at the end it
    // remains beside the underline bit.
    run.face = 0x80;
    run.SetItalic(true);
    run.SetUnderline(true);
    run.SetItalic(false);
    EXPECT_FALSE(run.Italic());
    EXPECT_TRUE(run.Underline());
    EXPECT_EQ(run.face, 0x80 | StyleElement::kUnderline);

    unsigned char entry[StyleElement::kEntrySize];
    run.SetColor(kRed);
    // The buffer must hold kEntrySize bytes. Packing and unpacking must return the whole face
    // byte, the extra bit included.
    run.ToEntry(entry);
    StyleElement back = StyleElement::FromEntry(entry);
    EXPECT_EQ(back.face, run.face);
    EXPECT_EQ(back.Color(), kRed);
}

}  // namespace
}  // namespace weft

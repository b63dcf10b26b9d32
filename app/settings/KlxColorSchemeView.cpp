/*
 * Paints the preview of a colour scheme. draw asks the scheme for its colours and strings on each
 * call, gets the rectangles from LayOut and paints from back to front: background, swatches,
 * sample box, text and frame. LayOut is plain geometry and needs no drawing context, so positions
 * can be worked out without painting.
 */
#include "app/settings/KlxColorSchemeView.h"

#include <pango/pangocairo.h>

#include <string>

#include "app/settings/KlxColorScheme.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"

namespace weft {

namespace {

constexpr double kSwatch = 16;
// Two more than the swatch, which leaves a gap of 2 between neighbours and between rows.
constexpr double kStep = 18;
constexpr double kMargin = 16;

void DrawSample(DC* dc, SRect const& box, KlxColorScheme& scheme, PColor const& boxColour) {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    std::string family = scheme.findString("mapfont");
    if (family.empty()) family = "HelveticaNeue";
    double size = scheme.findNumber("mapfontsize");
    // findNumber answers 0 for a missing size, so 0 means "not given" here.
    if (size == 0) size = 16;
    PangoLayout* layout = pango_cairo_create_layout(cg);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    // Pango counts in units of 1/PANGO_SCALE, so the size and the width below are both multiplied
    // by it.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, KlxColorSchemeView::kSampleText, -1);
    // The 32 is the left inset of 16 used below plus the same on the right: a box 200 wide wraps
    // its text at 168.
    pango_layout_set_width(layout, static_cast<int>((box.Width() - 32) * PANGO_SCALE));
    // Pango paints with cairo's current source, so the colour must be set before the layout is
    // shown.
    boxColour.ChooseContrastingBlackOrWhite().Fill(dc);
    cairo_move_to(cg, box.Left() + 16, box.Top() + 4);
    pango_cairo_show_layout(cg, layout);
    // The layout holds its own copy of the description, so both objects made here are released
    // here.
    pango_font_description_free(font);
    g_object_unref(layout);
}

}  // namespace

bool KlxColorSchemeView::setScheme(std::shared_ptr<KlxColorScheme> scheme) {
    // Compares pointers, not contents: another object for the same folder counts as a new scheme.
    if (scheme == scheme_) return false;
    scheme_ = std::move(scheme);
    return true;
}

KlxColorSchemeView::Layout KlxColorSchemeView::LayOut(SRect const& bounds, int colours) {
    Layout layout;
    SRect square(0, 0, kSwatch, kSwatch);
    for (int i = 0; i < colours; ++i) {
        layout.swatches.push_back(square);
        square.Offset(kStep, 0);
        // Tests the next position, not the one just stored. With a right edge of 60, swatches go
        // at 0, 18 and 36; the next would end at 70, so it starts a new row at 0, 18 lower.
        if (square.Right() > bounds.Right())
            square = SRect(0, square.Top() + kStep, kSwatch, square.Top() + kStep + kSwatch);
    }
    // The square's last position: where the next swatch would have gone.
    layout.sampleBox = SRect(bounds.Left() + kMargin, square.Bottom() + kMargin, bounds.Right() - kMargin,
                             bounds.Bottom() - kMargin);
    return layout;
}

void KlxColorSchemeView::draw(DC* dc, SRect const& bounds) const {
    if (scheme_ == nullptr) return;
    KlxColorScheme& scheme = *scheme_;
    PColor const colour1 = scheme.findColor("mapbackgroundcolor", PColor::White());
    PColor const colour2 = scheme.findColor("mapbackgroundcolor2", PColor::White());
    bounds.GradientFill(dc, scheme.findString("mapbackgroundpattern"), colour1, colour2);

    std::vector<PColor> colours;
    scheme.eachColor([&colours](PColor const& colour) { colours.push_back(colour); });
    Layout const layout = LayOut(bounds, static_cast<int>(colours.size()));
    // LayOut gives one rectangle per colour, so one index serves both lists.
    for (std::size_t i = 0; i < colours.size(); ++i) layout.swatches[i].Fill(dc, colours[i]);

    PColor const boxColour = scheme.colorNamed("warm gray dark");
    layout.sampleBox.Fill(dc, boxColour);
    DrawSample(dc, layout.sampleBox, scheme, boxColour);

    PColor::Gray(8).Fill(dc);
    bounds.Frame(dc);
}

}  // namespace weft

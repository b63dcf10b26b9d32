/*
 * Fills a rectangle in a style chosen by name, from two colours. GradientFill matches the string
 * and hands the work to one painter. The gradient painters build a Gradient from this rectangle
 * and two of its points, which set the direction, and draw it at once; the cylinder is stacked
 * from two plain ones.
 */
#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

bool SRect::GradientFill(DC* dc, std::string const& style, PColor const& colour1,
                         PColor const& colour2) const {
    // An empty style counts as solid; colour2 is ignored here.
    if (style.empty() || style == "solid" || style == "plain") {
        colour1.Fill(dc);
        Paint(dc);
    } else if (style == "lines") {
        // Copies take the alpha of 1, so the caller's colours keep theirs.
        PColor opaque1 = colour1;
        PColor opaque2 = colour2;
        opaque1.SetAlpha(1);
        opaque2.SetAlpha(1);
        LineFill(dc, opaque1, opaque2);
    } else if (style == "gradient") {
        PlainGradient(dc, colour1, colour2);
    } else if (style == "radial") {
        RadialGradient(dc, colour1, colour2);
    } else if (style == "diagonal") {
        DiagonalGradient(dc, colour1, colour2);
    } else if (style == "cylinder") {
        CylinderGradient(dc, colour1, colour2);
    } else {
        // An unknown style paints nothing and answers false. A known one answers true even when
        // its gradient is skipped for lack of height.
        return false;
    }
    return true;
}

bool SRect::PaintTransparent(DC* dc, std::string const& style, PColor const& colour1,
                             PColor const& colour2) const {
    return GradientFill(dc, style, colour1, colour2);
}

void SRect::PlainGradient(DC* dc, PColor const& colour1, PColor const& colour2) const {
    if (Height() <= 0) return;
    Gradient(colour1, colour2, *this, MidTop(), MidBottom()).Draw(dc);
}

void SRect::RadialGradient(DC* dc, PColor const& colour1, PColor const& colour2) const {
    if (Height() <= 0) return;
    Gradient gradient(colour1, colour2, *this, MidTop(), MidBottom());
    gradient.Radial(true);
    gradient.Draw(dc);
}

void SRect::DiagonalGradient(DC* dc, PColor const& colour1, PColor const& colour2) const {
    if (Height() <= 0) return;
    Gradient(colour1, colour2, *this, TopLeft(), BotRight()).Draw(dc);
}

void SRect::CylinderGradient(DC* dc, PColor const& colour1, PColor const& colour2) const {
    // With Top 0 and Height 10 the halves meet at 5. The lower half takes the colours swapped, so
    // that both reach colour2 at the seam.
    double middle = Top() + Height() / 2;
    SRect upper(Left(), Top(), Right(), middle);
    SRect lower(Left(), middle, Right(), Bottom());
    upper.PlainGradient(dc, colour1, colour2);
    lower.PlainGradient(dc, colour2, colour1);
}

}  // namespace weft

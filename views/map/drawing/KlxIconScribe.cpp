/*
 * Draws a small note icon whose look reports the note's state: the paper's tint its age, the
 * height whether it has content, the ruled lines how much text, and the side arrows its links.
 * draw works inward, shrinking one rectangle step by step, so the order of the insets matters.
 */
#include "views/map/drawing/KlxIconScribe.h"

#include <algorithm>
#include <cmath>

#include "foundation/graphics/Arrow.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"
#include "foundation/time/STime.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeText.h"

namespace weft {

PColor KlxIconScribe::yellowed(Node const* note) {
    NodeLook look = NodeLook::FromOriginal(note);
    double age = STime::Now().DaysSince(look.Modified());
    // A modification time in the future counts as now.
    if (age < 0) age = 0;
    if (age < 1) {
        // Red and green rise from 57344 at age 0 to full at one day, so the tint goes from bluish
        // to white; half a day gives 61439.
        auto const level = static_cast<uint16_t>(65535 - 8191 * (1 - age));
        return PColor(level, level, 65535);
    }
    double const log = std::log10(age);
    // Blue falls by 8192 for each tenfold age: 49151 at 100 days, 32767 from 10000 days on.
    double const blue = log > 4 ? 32767 : std::min(65535.0, 65535 - 8192 * log);
    return PColor(65535, 65535, static_cast<uint16_t>(blue));
}

void KlxIconScribe::draw(DC* dc, Node const* note, SRect const& rect) const {
    if (rect.IsEmpty()) return;
    StDrawingState state(dc);
    NodeLook own(note);
    if (own.GetBoolean("IsPrototype")) {
        StDrawingState highlight(dc);
        PColor const colour = own.GetColor("PrototypeHighlightColor");
        colour.Fill(dc);
        colour.Stroke(dc);
        rect.PaintOval(dc);
        rect.FrameOval(dc);
    }
    SRect r = rect;
    r.SetWidth(r.Width() - 1);
    int m = std::max(0, static_cast<int>((r.Height() - 14) / 2));
    // Margins from 5 up grow at half the rate: a height of 34 gives 10, reduced to 7.
    if (m >= 5) m = (m - 4) / 2 + 4;
    r.Inset(2, m);
    NodeText text(note);
    std::size_t size = text.TextSize();
    // Pictures count as content, so a note with pictures but no text keeps the full height.
    if (size == 0) size = static_cast<std::size_t>(std::max(0, text.PictureCount()));
    r.Inset(2, 0);
    SRect const linkArea = r;
    if (size == 0) r.Inset(0, r.Height() / 4);

    NodeLook look = NodeLook::FromOriginal(note);
    PColor const outline = look.GetOutlineColor();
    yellowed(note).Fill(dc);
    r.Paint(dc);
    outline.Stroke(dc);
    r.Frame(dc);
    if (own.IsAgent()) {
        SRect bar(r.Left(), r.Bottom() - 2, r.Right(), r.Bottom());
        if (own.GetLong("AgentPriority") < 0) {
            bar.Frame(dc);
        } else {
            outline.Fill(dc);
            bar.Paint(dc);
        }
        r.SetBottom(bar.Top());
    } else {
        SLine::Draw(dc, r.Left(), r.Top(), r.Right(), r.Top());
        SLine::Draw(dc, r.Left(), r.Top() + 1, r.Right(), r.Top() + 1);
        r.SetTop(r.Top() + 2);
    }
    drawLinks(dc, note, linkArea);

    r.Inset(2, 1);
    // One line for each division by 8 that leaves something, two units apart while there is room:
    // a size of 7 gives none, 100 gives two.
    std::size_t n = size / 8;
    for (double y = std::trunc(r.Top() + 1); n > 0 && y <= r.Bottom(); y += 2) {
        SLine::Draw(dc, r.Left(), y, r.Right() + 0.51, y);
        n /= 8;
    }
}

void KlxIconScribe::drawLinks(DC* dc, Node const* note, SRect const& area) const {
    StDrawingState state(dc);
    NodeLook::FromOriginal(note).GetOutlineColor().Fill(dc);
    NodeLinks links(note);
    double const y = area.Center().y;
    if (!links.InboundLinks().OmitPrototypes().empty()) {
        // The area starts 4 inside the rectangle given to draw, so this stub begins 3 outside it.
        SLine::Draw(dc, area.Left() - 7, y, area.Left(), y);
        Arrow(0, area.MidLeft(), 4).Draw(dc);
    }
    if (!links.OutboundLinks().OmitPrototypes().empty()) {
        SLine::Draw(dc, area.Right(), y, area.Right() + 7, y);
        Arrow(0, SPoint(area.Right() + 7, y), 4).Draw(dc);
    }
}

}  // namespace weft

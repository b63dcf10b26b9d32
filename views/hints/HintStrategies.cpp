/*
 * Draws the sketched hints that differ between maps, outlines and charts. KlxHintView::Draw first
 * hands over the context and the view through For, then has createHint place the note-making text
 * and pass its rectangle to drawSampleNear, and later calls drawHint for the headline. Each
 * drawSampleNear runs an arrow from that rectangle to a point and sketches its sample around the
 * same point, so moving the rectangle moves them together. The headlines hang from the top left of
 * the view's bounds instead.
 */
#include "views/hints/HintStrategies.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/hints/KlxHintView.h"
#include "views/map/links/KlxLinkWidgetScribe.h"

namespace weft {
namespace {

SRect Sized(SPoint const& corner, double width, double height) {
    return SRect(corner.x, corner.y, corner.x + width, corner.y + height);
}

// Starting a new path drops whatever path is still current on the context, so that the stroke
// covers this line alone.
void Segment(DC* dc, SPoint const& from, SPoint const& to) {
    if (cairo_t* cg = dc->GetCG()) {
        cairo_new_path(cg);
        cairo_move_to(cg, from.x, from.y);
        cairo_line_to(cg, to.x, to.y);
    }
    dc->StrokePath();
}

void Frame(DC* dc, SRect const& rect) {
    if (cairo_t* cg = dc->GetCG()) {
        cairo_new_path(cg);
        cairo_rectangle(cg, rect.Left(), rect.Top(), rect.Width(), rect.Height());
    }
    dc->StrokePath();
}

}  // namespace

SRect WeftwanderMapHint::createHintPosition() const {
    return CreateHintAt(SPoint(-150, -50));
}

void WeftwanderMapHint::drawHint() {
    StDrawingState const saved(dc());
    SRect h = Sized(view().Bounds().TopLeft() + SPoint(225, 150), 200, 100);
    view().DrawText(dc(), "This is a Weftwander map", h, view().headline(), 0);
    h.Offset(0, view().LineBelow("This is a Weftwander map", h, view().headline()));
    view().DrawText(dc(), "Use the View menu to switch to outline or chart views.", h, view().style(), 0);
}

// With the hint rectangle's corner at (250, 250), the arrow leaves its right edge at (450, 270)
// and ends at (400, 320), the point the sample note is placed by.
void WeftwanderMapHint::drawSampleNear(SRect const& rect) {
    SPoint const s = rect.TopLeft() + SPoint(200, 20);
    SPoint const e = s + SPoint(-50, 50);
    drawPointer(s, e);
    sampleNote(e);
}

void WeftwanderMapHint::sampleNote(SPoint const& point) {
    StDrawingState const saved(dc());
    SRect note(point.x - 96, point.y, point.x, point.y + 64);
    // Keeps the arrow's tip clear of the box: for a tip at (400, 320) the note spans 299 to 395
    // across and 315 to 379 down, so its right edge is 5 short of the tip.
    note.Offset(-5, -5);
    dc()->SetStrokeColor(PColor::Gray(8), 1);
    dc()->SetFillColor(PColor::Gray(8), 1);
    dc()->Dash(5);
    Frame(dc(), note);
    // The arrow that drawLinkHint adds sets its own colour but no dash, so the note's dash would
    // carry over into it.
    dc()->Dash(0);
    SRect text = note;
    text.Inset(4, 4);
    view().DrawText(dc(), "TITLE", text, view().noteTitle(), 1);
    text.SetTop(text.Top() + 16);
    view().DrawText(dc(), "SUBTITLE", text, view().noteSubtitle(), 1);
    drawLinkHint(note);
}

// For a note from 299 to 395 across with its bottom at 379, the widget is centred on (347, 403),
// the text starts at (397, 391) and the arrow runs from (387, 400) to (367, 400), 8 short of the
// widget's right edge.
void WeftwanderMapHint::drawLinkHint(SRect const& note) {
    SPoint const link(note.Center().x, note.Bottom() + 24);
    drawLinkWidget(link);
    SPoint const corner = link + SPoint(50, -12);
    view().DrawText(dc(), "Drag to make a link", Sized(corner, 200, 24), view().style(), 0);
    SPoint const u = corner + SPoint(-10, 9);
    drawPointer(u, u + SPoint(-20, 0));
}

void WeftwanderMapHint::drawLinkWidget(SPoint const& centre) {
    // Confines the finer dash to the widget; drawLinkHint strokes an arrow right after this
    // returns.
    StDrawingState const saved(dc());
    SRect const square(centre.x - 12, centre.y - 12, centre.x + 12, centre.y + 12);
    dc()->SetStrokeColor(PColor::Gray(8), 1);
    dc()->Dash(2);
    KlxLinkWidgetScribe().sketch(dc(), square);
}

void KlxOutlineHint::drawHint() {
    StDrawingState const saved(dc());
    SRect h = Sized(view().Bounds().TopLeft() + SPoint(25, 100), 250, 100);
    // Added to the corner above, this starts the headline 125 right of and 150 below the bounds'
    // top left.
    h.Offset(100, 50);
    view().DrawText(dc(), "This is a Weftwander outline", h, view().headline(), 0);
    h.Offset(0, view().LineBelow("This is a Weftwander outline", h, view().headline()));
    view().DrawText(dc(), "Use the View menu to switch to map or chart views.", h, view().style(), 0);
}

void KlxOutlineHint::drawCreateHint(SRect const& rect) {
    view().DrawText(dc(), "Double-click to make a note", rect, view().style(), 0);
    SRect below = rect;
    // The step is fixed, unlike the measured one under the headline, so it counts on the first
    // text fitting on one line.
    below.Offset(0, 24);
    view().DrawText(dc(), "or simply press [return]", below, view().style(), 0);
}

void KlxOutlineHint::drawSampleNear(SRect const& rect) {
    SPoint const s = rect.TopLeft() + SPoint(10, 20);
    SPoint const e = s + SPoint(-100, 25);
    drawPointer(s, e);
    sampleOutline(e);
}

// For the point (310, 295) the rows start at (210, 295), (226, 311) and (210, 343). The second
// horizontal offset undoes the first, which lines the last row and its triangle up with the top
// row again.
void KlxOutlineHint::sampleOutline(SPoint const& point) {
    StDrawingState const saved(dc());
    SRect const o(point.x - 100, point.y, point.x + 50, point.y + 64);
    view().DrawText(dc(), "note title", o, view().outlineStyle(), 0);
    sketchDisclosureTriangle(o.TopLeft(), true);
    SRect o2 = o;
    o2.SetTop(o2.Top() + 16);
    o2.Offset(16, 0);
    // A hex escape takes in each hex digit that follows it; the hyphen ends this one, where a
    // letter from a to f would be swallowed.
    view().DrawText(dc(), "use [tab] & [\xE2\x87\xA7-tab] to indent notes", o2, view().outlineStyle(), 0);
    o2.SetTop(o2.Top() + 32);
    o2.Offset(-16, 0);
    view().DrawText(dc(), "drag notes in outlines, too", o2, view().outlineStyle(), 0);
    sketchDisclosureTriangle(o2.TopLeft(), false);
}

// The triangle sits in a 10 by 10 square to the left of the row's text, pointing down when
// expanded and right otherwise. Edges overrun some corners by 2, which makes it look drawn by
// hand. The stroke colour set here stays on afterwards; sampleOutline's saved state covers it.
void KlxOutlineHint::sketchDisclosureTriangle(SPoint const& point, bool expanded) {
    SRect const t = Sized(point + SPoint(-16, 4), 10, 10);
    dc()->SetStrokeColor(PColor::Gray(8), 1);
    if (expanded) {
        SPoint const bottom = t.MidBottom();
        Segment(dc(), t.TopLeft() + SPoint(-2, 0), t.TopRight() + SPoint(2, 0));
        Segment(dc(), t.TopRight() + SPoint(0, -2), bottom);
        Segment(dc(), bottom, t.TopLeft() + SPoint(0, -2));
    } else {
        SPoint const right = t.MidRight();
        Segment(dc(), t.TopLeft() + SPoint(-2, 0), right + SPoint(2, 0));
        Segment(dc(), right + SPoint(0, -2), t.BotLeft() + SPoint(-2, 0));
        Segment(dc(), t.BotLeft() + SPoint(0, 2), t.TopLeft() + SPoint(0, -2));
    }
}

void KlxChartHint::drawHint() {
    StDrawingState const saved(dc());
    SRect h = Sized(view().Bounds().TopLeft() + SPoint(25, 150), 200, 100);
    view().DrawText(dc(), "This is a Weftwander chart", h, view().headline(), 0);
    h.Offset(0, view().LineBelow("This is a Weftwander chart", h, view().headline()));
    view().DrawText(dc(), "Use the View menu to switch to outline or map views.", h, view().style(), 0);
}

void KlxChartHint::drawSampleNear(SRect const& rect) {
    SPoint const s = rect.TopLeft() + SPoint(10, 20);
    SPoint const e = s + SPoint(-100, 25);
    drawPointer(s, e);
    sampleChart(e);
}

void KlxChartHint::sampleChart(SPoint const& point) {
    StDrawingState const saved(dc());
    dc()->SetStrokeColor(PColor::Gray(8), 1);
    dc()->Dash(5);
    SRect const a(point.x - 125, point.y, point.x - 75, point.y + 18);
    SRect b = a;
    b.Offset(a.Width() + 20, -24);
    SRect c = a;
    c.Offset(a.Width() + 20, 24);
    for (SRect const& box : {a, b, c}) {
        view().DrawText(dc(), "TITLE", box, view().noteTitle(), 0);
        Frame(dc(), box);
    }
    // The gap between the parent box and its children is 20 wide, so the upright line stands in
    // its middle. For the point (310, 295) the parent ends at x 235, the upright is at 245 from y
    // 280 to 328, and the children begin at 255.
    SPoint const j = a.MidRight() + SPoint(10, 0);
    Segment(dc(), a.MidRight(), j);
    Segment(dc(), SPoint(j.x, b.Center().y), SPoint(j.x, c.Center().y));
    Segment(dc(), SPoint(j.x, b.Center().y), b.MidLeft());
    Segment(dc(), SPoint(j.x, c.Center().y), c.MidLeft());
}

}  // namespace weft

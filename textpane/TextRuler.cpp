/*
 * Draws the ruler and turns pointer presses into paragraph changes. A press records a Drag, moves
 * update only that record, and the release hands it to the view, so the text stays untouched while
 * the button is down. The same apply serves the preview in shown and the final change, which keeps
 * what is drawn and what is stored alike. Distances are kept from the text's leading edge and
 * shifted by the view's inset when placed on the ruler.
 */
#include "textpane/TextRuler.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SRect.h"
#include "textpane/KlxTextView.h"

namespace weft {

namespace {

const PColor kBackground(0xF400, 0xF400, 0xF400);
const PColor kScale(0x6000, 0x6000, 0x6000);
const PColor kMarker(0x3000, 0x3000, 0x3000);

void SetColour(cairo_t* cr, PColor const& colour) {
    cairo_set_source_rgb(cr, colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0);
}

void Triangle(cairo_t* cr, double x, double baseY, double apexY) {
    cairo_move_to(cr, x - 4.5, baseY);
    cairo_line_to(cr, x + 4.5, baseY);
    cairo_line_to(cr, x, apexY);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

double TextRuler::origin() const {
    return view_->insetWidth();
}

double TextRuler::xOf(double points) const {
    return origin() + points;
}

double TextRuler::tailX(platform::ParagraphStyle const& style) const {
    const double right = width_ - origin();
    // A positive tail indent counts from the leading edge, zero or a negative one from the right
    // edge: with width 400, inset 5 and indent -20 the marker stands at 395 - 20 = 375.
    return style.tailIndent > 0 ? xOf(style.tailIndent) : right + style.tailIndent;
}

double TextRuler::pointsAt(double x) const {
    // The floor of 0 keeps clamp's upper bound from falling below its lower one on a ruler
    // narrower than its two insets.
    const double widest = std::max(0.0, width_ - 2 * origin());
    // With inset 5, x 52 is 47 points in, which rounds to five steps of 9, so 45. The clamp comes
    // after the rounding, so the far end of the text can be reached even where it is no multiple
    // of 9.
    return std::clamp(std::round((x - origin()) / kSnap) * kSnap, 0.0, widest);
}

platform::ParagraphStyle TextRuler::shown() const {
    platform::ParagraphStyle style = view_->rulerStyle();
    if (drag_) apply(style, *drag_);
    return style;
}

void TextRuler::apply(platform::ParagraphStyle& style, Drag const& drag) const {
    switch (drag.marker) {
        case Marker::FirstLine:
            style.firstLineIndent = drag.position;
            return;
        case Marker::Head:
            style.headIndent = drag.position;
            return;
        case Marker::Tab: {
            auto& stops = style.tabStops;
            if (!drag.isNew) {
                // The exact comparison of doubles works because original was copied from a stop of
                // the view's style. Another selected paragraph may lack that stop; it then loses
                // nothing and still gains the new position.
                auto taken = std::find(stops.begin(), stops.end(), drag.original);
                if (taken != stops.end()) stops.erase(taken);
            }
            if (!drag.removed) stops.push_back(drag.position);
            std::sort(stops.begin(), stops.end());
            // unique drops only neighbours, hence the sort first. Stops 36, 72, 108 with 36
            // dragged onto 108 end as 72, 108.
            stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
            return;
        }
    }
}

void TextRuler::draw(DC& dc) const {
    cairo_t* cr = dc.GetCG();
    if (cr == nullptr) return;
    SRect(0, 0, width_, kHeight).Fill(&dc, kBackground);
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, kScale);
    cairo_move_to(cr, 0, kHeight - 0.5);
    cairo_line_to(cr, width_, kHeight - 0.5);
    cairo_stroke(cr);
    // Eighths of an inch, longer at quarters, halves and inches; inches are numbered.
    const auto numbers = PStyle::CreateStyleFor("HelveticaNeue", 8, kScale, false, false, false, 0, 0);
    const double right = width_ - origin();
    for (int eighth = 0; xOf(eighth * kSnap) <= right; ++eighth) {
        // The half point centres the one-wide line on a pixel column at unit scale, which keeps it
        // sharp.
        const double x = std::floor(xOf(eighth * kSnap)) + 0.5;
        const double length = eighth % 8 == 0 ? 9 : eighth % 4 == 0 ? 6 : eighth % 2 == 0 ? 4 : 2;
        cairo_move_to(cr, x, kScaleBottom);
        cairo_line_to(cr, x, kScaleBottom - length);
    }
    cairo_stroke(cr);
    for (int inch = 1; xOf(inch * kInch) <= right; ++inch) {
        const double x = std::floor(xOf(inch * kInch));
        SRect(x + 2, 0, x + 20, 10).DrawLineP(&dc, std::to_string(inch), 0, numbers.get());
    }
    const platform::ParagraphStyle style = shown();
    SetColour(cr, kMarker);
    // The first-line marker points down from the scale and the head marker up from the foot, so
    // both can be seen and grabbed when the indents are equal.
    Triangle(cr, xOf(style.firstLineIndent), kScaleBottom, kScaleBottom + 5);
    Triangle(cr, xOf(style.headIndent), kHeight, kScaleBottom + 6);
    Triangle(cr, tailX(style), kHeight, kScaleBottom + 6);
    // A left tab stop: an L standing on the ruler's foot.
    cairo_set_line_width(cr, 2);
    for (double stop : style.tabStops) {
        const double x = xOf(stop);
        cairo_move_to(cr, x, kScaleBottom + 2);
        cairo_line_to(cr, x, kHeight - 2);
        cairo_line_to(cr, x + 6, kHeight - 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void TextRuler::mouseDown(double x, double y) {
    drag_.reset();
    if (y < kScaleBottom || y > kHeight || !view_->isEditable()) return;
    const platform::ParagraphStyle style = view_->rulerStyle();
    const auto near = [x, this](double points) { return std::abs(x - xOf(points)) <= kGrab; };
    // The band below the scale is split at kScaleBottom + 5: the upper part takes the first-line
    // indent, the lower the head indent. On the line itself the first-line indent is tried first.
    if (y <= kScaleBottom + 5 && near(style.firstLineIndent)) {
        drag_ = Drag{Marker::FirstLine, style.firstLineIndent, false, style.firstLineIndent};
    } else if (y >= kScaleBottom + 5 && near(style.headIndent)) {
        drag_ = Drag{Marker::Head, style.headIndent, false, style.headIndent};
    } else if (std::abs(x - tailX(style)) > kGrab) {
        // The right margin is fixed: a press on it takes nothing.
        for (double stop : style.tabStops)
            if (near(stop) && (!drag_ || std::abs(x - xOf(stop)) < std::abs(x - xOf(drag_->original))))
                drag_ = Drag{Marker::Tab, stop, false, stop};
        // Reached with no stop within kGrab; of several in reach the loop keeps the nearest. With
        // inset 5 and stops 36 and 44, a press at 46 lies 5 and 3 away and takes 44.
        if (!drag_ && x >= origin() && x <= width_ - origin())
            drag_ = Drag{Marker::Tab, 0, true, pointsAt(x)};
    }
}

void TextRuler::mouseDragged(double x, double y) {
    if (!drag_) return;
    drag_->position = pointsAt(x);
    // Worked out afresh on each move, so a stop brought back to the ruler is kept. Indents cannot
    // be torn off.
    drag_->removed = drag_->marker == Marker::Tab && (y < -kTearOff || y > kHeight + kTearOff);
}

void TextRuler::mouseUp() {
    if (!drag_) return;
    const Drag drag = *drag_;
    // Cleared before the text changes, so that shown does not apply the drag again on top of the
    // changed style.
    drag_.reset();
    // A plain click on a marker changes nothing, even where its position is off the snapping grid.
    if (!drag.isNew && !drag.removed && drag.position == drag.original) return;
    // The function refers to the local drag, so it must have run by the time this call returns.
    view_->changeSelectedParagraphs([this, &drag](platform::ParagraphStyle& style) { apply(style, drag); });
}

}  // namespace weft

/*
 * Paints the strip and its tabs with cairo through a DC. DrawStrip lays down the background and
 * then calls Draw for the tabs from back to front, each moved to its own origin; Draw casts the
 * shadow, clips to the tab's bounds and adds the body and the widgets. The helpers take a shape as
 * a PathMaker, a function that builds the path in a given context, so one shape can be filled,
 * stroked or used to cast a shadow. Clips and moves are bracketed by StDrawingState objects, so
 * the scope of such an object decides how far a clip or move reaches.
 */
#include "views/tabs/TabDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PText.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/CastShadow.h"
#include "views/framework/ViewState.h"
#include "views/map/drawing/SShape.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"

namespace weft {
namespace {

constexpr char kLabelFont[] = "HelveticaNeue";
constexpr double kLabelSize = 14;
constexpr char kEllipsis[] = "\xE2\x80\xA6";

PathMaker OutlineOf(SRect const& rect) {
    // The rectangle is captured by value, so the function stays valid after the caller's rectangle
    // has changed or gone.
    return [rect](cairo_t* cg) {
        // A context made for the path alone must not change the pen of the one it shares.
        double const width = cairo_get_line_width(cg);
        QuartzDC dc(cg);
        STabShape(rect).Path(&dc);
        cairo_set_line_width(cg, width);
    };
}

PathMaker RectOf(SRect const& rect) {
    return [rect](cairo_t* cg) {
        // Without this, a path left over in the context would be painted along with the rectangle.
        cairo_new_path(cg);
        cairo_rectangle(cg, rect.Left(), rect.Top(), rect.Width(), rect.Height());
    };
}

PathMaker OvalOf(SRect const& rect) {
    return [rect](cairo_t* cg) {
        cairo_new_path(cg);
        cairo_save(cg);
        // A unit circle is stretched to the rectangle. The scale is undone before the caller
        // strokes, which keeps the pen evenly wide; the path survives because cairo does not count
        // it among the saved state. Both sides must be non-zero, since cairo rejects a scale by 0
        // and puts the context into an error state.
        cairo_translate(cg, rect.Center().x, rect.Center().y);
        cairo_scale(cg, rect.Width() / 2, rect.Height() / 2);
        cairo_arc(cg, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cg);
    };
}

SRect Sized(double left, double top, double width, double height) {
    // SRect takes edges, not a size: Sized(2, 2, 9, 3) runs from 2, 2 to 11, 5.
    return SRect(left, top, left + width, top + height);
}

void Fill(DC* dc, PathMaker const& path, PColor const& colour) {
    // The path has to be in the context before FillPath, which is given no shape of its own.
    if (cairo_t* cg = dc->GetCG()) path(cg);
    dc->SetFillColor(colour, colour.Alpha());
    dc->FillPath();
}

void Stroke(DC* dc, PathMaker const& path, PColor const& colour) {
    if (cairo_t* cg = dc->GetCG()) path(cg);
    dc->SetStrokeColor(colour, colour.Alpha());
    dc->StrokePath();
}

void Line(DC* dc, double x1, double y1, double x2, double y2, PColor const& colour) {
    Stroke(
        dc,
        [=](cairo_t* cg) {
            cairo_new_path(cg);
            cairo_move_to(cg, x1, y1);
            cairo_line_to(cg, x2, y2);
        },
        colour);
}

void DrawText(DC* dc, std::string const& text, SRect const& rect, double size, bool bold,
              PColor const& colour) {
    auto style = PStyle::CreateStyleFor(kLabelFont, size, colour, bold, false, false, 0, 0);
    PText(text).DrawLine(dc, 0, style.get(), rect);
}

// The widget oval, with its shadow.
void DrawWidget(DC* dc, SRect const& rect) {
    // The shadow comes first, so that the oval is painted over it.
    CastShadow(dc, OvalOf(rect), SPoint(2, -2), 3, PColor::Gray(10), 1);
    Fill(dc, OvalOf(rect), PColor::Gray(6));
    Stroke(dc, OvalOf(rect), PColor::Gray(1));
}

void DrawMapBars(DC* dc, Node* container, SRect const& p) {
    Node* note = container->Son() != nullptr ? container->Son() : container;
    PColor colour = note->GetColor("Color");
    SRect bar = Sized(p.Left() + 2, p.Top() + 2, 9, 3);
    SPoint const moves[] = {SPoint(4, 6), SPoint(-2, 6)};
    Fill(dc, RectOf(bar), colour);
    for (SPoint const& move : moves) {
        // When the brothers run out the last colour is used again: two children, red and blue,
        // give bars of red, blue and blue.
        if (Node* next = note->Brother()) {
            note = next;
            colour = note->GetColor("Color");
        }
        // The same bar is shifted each time, so the moves add up: its corner goes from 2, 2 to 6,
        // 8 and then to 4, 14 within the picture.
        bar.Offset(move);
        Fill(dc, RectOf(bar), colour);
    }
}

void DrawPictogram(DC* dc, ViewState const& state, Node* container, SRect const& p) {
    double const l = p.Left(), t = p.Top(), r = p.Right(), b = p.Bottom();
    double const middle = t + p.Height() / 2;
    switch (state.viewType()) {
        case ViewState::kMap:
            DrawMapBars(dc, container, p);
            break;
        case ViewState::kOutline: {
            PColor const colour = NodeLook(container).GetOutlineTextColor();
            int line = 0;
            // In a picture from 0 to 20 the lines fall at 4, 7, 10, 13 and 16. Those at 4 and 13
            // start further left, like headings with two indented lines beneath.
            for (double y = std::floor(t + 4); y < b - 3; y += 3, ++line)
                Line(dc, line % 3 == 0 ? l + 3 : l + 8, y, r - 3, y, colour);
            break;
        }
        case ViewState::kChart: {
            PColor const colour = NodeLook(container).GetOutlineTextColor();
            // The outer squares have their centres 6 above and 6 below the middle, which is where
            // the connectors below end; a change to one needs the same change to the other.
            SRect const root = Sized(l + 2, middle - 2, 4, 4);
            SRect const upper = Sized(r - 6, middle - 8, 4, 4);
            SRect const lower = Sized(r - 6, middle + 4, 4, 4);
            for (SRect const& square : {root, upper, lower}) Fill(dc, RectOf(square), colour);
            double const m = std::floor(p.Center().x);
            PColor const grey = PColor::Gray(3);
            Line(dc, root.Right(), middle, m, middle, grey);
            Line(dc, m, middle - 6, m, middle + 6, grey);
            Line(dc, m, middle - 6, upper.Left(), middle - 6, grey);
            Line(dc, m, middle + 6, lower.Left(), middle + 6, grey);
            break;
        }
        case ViewState::kAttributeBrowser:
            for (double share : {0.25, 0.5, 0.75})
                Line(dc, l, t + share * p.Height(), r, t + share * p.Height(), PColor::Gray(6));
            break;
        case ViewState::kTimeline: {
            // The axis lies at three quarters of the height, with a short tick pointing up at
            // either end.
            double const y = t + 0.75 * p.Height();
            Line(dc, l + 2, y, r - 2, y, PColor::Gray(6));
            Line(dc, l + 2, y, l + 2, y - 2, PColor::Gray(6));
            Line(dc, r - 2, y, r - 2, y - 2, PColor::Gray(6));
            break;
        }
        case ViewState::kTreemap: {
            SRect frame = p;
            frame.Inset(2, 2);
            SRect inner = p;
            inner.Inset(4, 4);
            // In a picture 20 square, the inner area runs from 4 to 16 and this width is 4: the
            // left box spans 4 to 8, the right ones 11 to 15. The right boxes are 5 high with a
            // gap of 2, so the lower one ends at 16, level with the left box.
            double const width = inner.Width() / 2 - 2;
            SRect const left = Sized(inner.Left(), inner.Top(), width, inner.Height());
            SRect const upper = Sized(left.Right() + 3, inner.Top(), width, inner.Height() / 2 - 1);
            SRect const lower = Sized(upper.Left(), upper.Bottom() + 2, width, upper.Height());
            for (SRect const& box : {frame, left, upper, lower}) Stroke(dc, RectOf(box), PColor::Black());
            break;
        }
        // Other view types get no pictogram, but DrawPicture still paints the background and the
        // frame.
        default:
            break;
    }
}

void DrawPicture(CorvelTab const& tab, DC* dc) {
    ViewState const* state = tab.viewState();
    Node* container = state != nullptr ? state->parent() : nullptr;
    if (container == nullptr) return;
    StDrawingState const saved(dc);
    SRect p = tab.imageRect();
    p.Inset(2, 2);
    std::string const pattern = container->GetString("Pattern");
    PColor const background = container->GetColor("MapBackgroundColor");
    // An empty pattern and "plain" both give a flat colour; any other value gives the gradient,
    // whatever pattern it names.
    if (pattern.empty() || pattern == "plain")
        Fill(dc, RectOf(p), background);
    else
        Gradient(background, container->GetColor("MapBackgroundColor2"), p, p.MidTop(), p.MidBottom())
            .Draw(dc);
    dc->PenSize(1);
    DrawPictogram(dc, *state, container, p);
    // The frame comes last, so it lies over lines that reach the edge, such as those of the
    // attribute browser.
    Stroke(dc, RectOf(p), PColor::Gray(5));
}

void DrawBody(CorvelTab const& tab, DC* dc) {
    StDrawingState const saved(dc);
    dc->PenSize(1);
    SRect outline = tab.tabRect();
    outline.SetBottom(outline.Bottom() - 1);
    Fill(dc, OutlineOf(outline), PColor::Gray(tab.selected() ? 1 : 2));
    Stroke(dc, OutlineOf(outline), PColor::Gray(4));
    // From here to the end of the function drawing stays within the tab's outline, so neither the
    // label, the picture nor the shade below can spill past it.
    STabShape(outline).Path(dc);
    dc->ClipPath();

    SRect const title = tab.titleRect();
    std::string const label = TabDrawing::Truncate(tab.title(), SFont(kLabelFont, kLabelSize), title);
    if (!label.empty())
        DrawText(dc, label, title, kLabelSize, false, tab.active() ? PColor::BrightRed() : PColor::Gray(12));
    DrawPicture(tab, dc);
    if (!tab.selected()) {
        SRect const tabRect = tab.tabRect();
        // This rectangle stands on the tab's top edge: for a tab from 0 to 28 it covers -28 to 0.
        // It lies outside the clip, so just the part of its shadow that falls into the tab shows,
        // shading an unselected tab.
        SRect const above(tabRect.Left(), tabRect.Top() - tabRect.Height(), tabRect.Right(), tabRect.Top());
        CastShadow(dc, RectOf(above), SPoint(0, -2), 15, PColor::Black(), 1);
    }
}

}  // namespace

// A text's width only grows with its length, so the longest prefix that fits with the "…" is
// found by search over the character boundaries: it starts where the full text's width says
// the cut falls, widens its steps until it passes the cut, then halves them. A long label is
// measured a few times, not once per character dropped.
std::string TabDrawing::Truncate(std::string const& text, SFont const& font, SRect const& rect) {
    double const available = std::trunc(rect.Width() - 4);
    // At size 14 the limit is 42, so a rectangle narrower than 46 gets no label at all.
    if (3 * font.GetSize() > available) return {};
    // This counts bytes: a text of up to three is returned without being measured.
    if (text.size() <= 3) return text;
    double const full = font.Width(text, rect);
    if (full < available) return text;
    // Where each character starts: a cut there drops whole characters, never part of one.
    std::vector<std::size_t> starts{0};
    // Bytes of the form 10xxxxxx continue a UTF-8 character. For characters of one, two and one
    // bytes, starts becomes 0, 1, 3. A combining mark counts as a character of its own.
    for (std::size_t at = 1; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
    auto const shortened = [&](std::ptrdiff_t characters) {
        // The argument indexes starts, so it must lie between 0 and count - 1; 0 leaves just the
        // "…".
        return text.substr(0, starts[static_cast<std::size_t>(characters)]) + kEllipsis;
    };
    auto const fitting = [&](std::ptrdiff_t characters) {
        return font.Width(shortened(characters), rect) < available;
    };
    // Keeping `fits` characters fits; keeping `tooMany` does not (all of them was measured above).
    std::ptrdiff_t const count = static_cast<std::ptrdiff_t>(starts.size());
    // The value -1 says that not even the "…" alone is known to fit. The search closes in until
    // fits and tooMany are neighbours.
    std::ptrdiff_t fits = -1;
    std::ptrdiff_t tooMany = count;
    // For 40 characters measuring 200 with 100 available, the guess is 20. When full equals
    // available the quotient is count itself, and the clamp brings it back to a valid index.
    std::ptrdiff_t const guess =
        std::clamp(static_cast<std::ptrdiff_t>(static_cast<double>(count) * available / full),
                   std::ptrdiff_t{0}, count - 1);
    if (fitting(guess)) {
        fits = guess;
        // If 24 is the most that fits, the guess of 20 leads to tries at 21, 23 and 27; the last
        // fails, and the halving below tries 25 and 24.
        for (std::ptrdiff_t step = 1; fits + step < tooMany; step *= 2) {
            if (!fitting(fits + step)) {
                tooMany = fits + step;
                break;
            }
            fits += step;
        }
    } else {
        tooMany = guess;
        // If 17 is the most that fits, 20 fails, then 19 fails and 17 fits, which leaves just 18
        // for the halving below.
        for (std::ptrdiff_t step = 1; tooMany - step > fits; step *= 2) {
            if (fitting(tooMany - step)) {
                fits = tooMany - step;
                break;
            }
            tooMany -= step;
        }
    }
    while (tooMany - fits > 1) {
        // The middle lies strictly between the two bounds, so -1 is never passed to shortened.
        std::ptrdiff_t const middle = fits + (tooMany - fits) / 2;
        if (fitting(middle))
            fits = middle;
        else
            tooMany = middle;
    }
    // When even the "…" alone is too wide, the text comes back whole.
    return fits < 0 ? text : shortened(fits);
}

void TabDrawing::DrawStrip(CorvelView const& strip, DC* dc) {
    SRect const bounds(0, 0, strip.Width(), strip.Height());
    {
        StDrawingState const saved(dc);
        Gradient(PColor::Gray(5), PColor::Gray(1), bounds, bounds.MidTop(), bounds.MidBottom()).Draw(dc);
        dc->PenSize(1);
        // Half a unit above the bottom, a pen of width 1 exactly covers the last row of the strip.
        Line(dc, bounds.Left(), bounds.Bottom() - 0.5, bounds.Right(), bounds.Bottom() - 0.5,
             PColor::Gray(5));
    }
    std::vector<CorvelTab*> const& stacking = strip.stacking();
    // The stack runs from front to back, so it is walked in reverse and the front tab is painted
    // last, over its neighbours.
    for (auto at = stacking.rbegin(); at != stacking.rend(); ++at) {
        StDrawingState const saved(dc);
        // A tab gives its regions from its own corner, so the origin moves there. The state saved
        // for each tab keeps these moves from adding up.
        dc->Translate((*at)->Frame().TopLeft());
        Draw(**at, dc);
    }
}

void TabDrawing::Draw(CorvelTab const& tab, DC* dc) {
    // The background painted by DrawStrip still appears when the strip is collapsed.
    if (tab.stripIsHidden()) return;
    // This one number sets both offset and blur: 4 and 8 for the selected tab, 2 and 4 for the
    // others, whose shadow is also fainter.
    double const s = tab.selected() ? 4 : 2;
    SRect const tabRect = tab.tabRect();
    // A layer's shadow radius is half the blur of a shadow drawn into a context.
    CastShadow(dc, OutlineOf(tabRect), SPoint(s, s), 2 * s, PColor::Black(), tab.selected() ? 0.3 : 0.15);
    StDrawingState const clipped(dc);
    if (cairo_t* cg = dc->GetCG()) RectOf(tab.Bounds())(cg);
    dc->ClipPath();
    {
        StDrawingState const saved(dc);
        CastShadow(dc, OutlineOf(tabRect), SPoint(s, s), 2 * s, PColor::Black(), tab.selected() ? 0.3 : 0.15);
        Fill(dc, OutlineOf(tabRect), PColor::Gray(2));
    }
    // DrawBody's clip to the outline ends with its own saved state, so the widgets that follow are
    // limited by the tab's bounds alone.
    DrawBody(tab, dc);
    // The test on the count agrees with CorvelView::close, which refuses to remove the last tab.
    if (tab.canBeClosed() && tab.stripTabCount() >= 2) {
        StDrawingState const saved(dc);
        SRect const close = tab.closeRect();
        DrawWidget(dc, close);
        SRect cross = close;
        cross.Inset(3, 3);
        Line(dc, cross.Left(), cross.Top(), cross.Right(), cross.Bottom(), PColor::Gray(1));
        Line(dc, cross.Left(), cross.Bottom(), cross.Right(), cross.Top(), PColor::Gray(1));
    }
    if (SRect const settings = tab.settingsRect()) {
        StDrawingState const saved(dc);
        DrawWidget(dc, settings);
        SRect letter = settings;
        // The rectangle for the "i" is shifted 4 to the right and 1 up from the oval's.
        letter.Offset(4, -1);
        DrawText(dc, "i", letter, 9, true, PColor::White());
    }
}

}  // namespace weft

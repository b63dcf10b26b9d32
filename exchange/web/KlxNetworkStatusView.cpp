/*
 * Draws the round synchronisation indicator from the state of a SimplenoteStatus. drawRect stores
 * the inset rectangle that the other drawing methods read, lets drawProgress choose between bar,
 * slash and wedge, and strokes the ring last so that it lies over their ends.
 */
#include "exchange/web/KlxNetworkStatusView.h"

#include <numbers>

#include "exchange/web/SimplenoteStatus.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {

namespace {
constexpr double kPen = 3;
constexpr double kInset = 3;
}  // namespace

void KlxNetworkStatusView::set(std::weak_ptr<SimplenoteStatus> status) {
    status_ = std::move(status);
    Redraw();
}

void KlxNetworkStatusView::usingHypertext(Hypertext* document) {
    // Naming the same document again must not restart its countdown.
    if (document == hypertext_) return;
    hypertext_ = document;
    if (auto shown = status()) shown->setStep(0);
    Redraw();
}

void KlxNetworkStatusView::drawRect(DC* dc, SRect const& bounds) {
    rect_ = bounds;
    rect_.Inset(kInset, kInset);
    drawProgress(dc);
    dc->SetStrokeColor(PColor::Gray(8), 1);
    dc->PenSize(kPen);
    rect_.FrameOval(dc);
}

void KlxNetworkStatusView::drawProgress(DC* dc) {
    // Locking once keeps the status alive for the whole drawing, even if its owner lets go of it
    // meanwhile.
    auto shown = status();
    if (!shown || !shown->isActive()) {
        drawInactive(dc);
        return;
    }
    if (shown->cantLogin()) {
        drawCantLogin(dc);
        return;
    }
    StDrawingState state(dc);
    dc->SetFillColor(PColor::Gray(4), 1);
    // Cairo's y axis points down: 12 o'clock is -pi/2 and clockwise is the growing angle.
    double const top = -std::numbers::pi / 2;
    // A progress of 0.25 sweeps pi/2, from -pi/2 to 0, so the wedge ends at 3 o'clock.
    rect_.PaintArc(dc, top, top + 2 * std::numbers::pi * shown->progress(), false);
}

void KlxNetworkStatusView::drawInactive(DC* dc) {
    StDrawingState state(dc);
    dc->SetStrokeColor(PColor::Gray(4), 1);
    dc->PenSize(kPen);
    double const middle = rect_.Center().y;
    SLine::Draw(dc, rect_.Left(), middle, rect_.Right(), middle);
}

void KlxNetworkStatusView::drawCantLogin(DC* dc) {
    StDrawingState state(dc);
    // The slash runs between corners of the square, which lie outside the circle; the clip cuts it
    // to the oval.
    rect_.ClipOval(dc);
    dc->SetStrokeColor(PColor::BrightRed(), 1);
    dc->PenSize(kPen);
    SLine::Draw(dc, rect_.Right(), rect_.Top(), rect_.Left(), rect_.Bottom());
}

}  // namespace weft

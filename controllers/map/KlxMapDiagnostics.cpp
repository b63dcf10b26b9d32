/*
 * Draws debugging marks over a map: a labelled grid of points around the origin, the bounding box,
 * and the view's bounds. Each public drawing method locks the map and does nothing if it is gone.
 * It then lends its DC to the private helpers through dc_ and clears it at the end, so the helpers
 * may run only in between.
 */
#include "controllers/map/KlxMapDiagnostics.h"

#include <cstdio>
#include <string>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SLine.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

constexpr int kReach = 50;
constexpr int kStep = 5;

std::string Number(double value) {
    // "%g" drops trailing zeros, so 5 prints as "5" and 2.5 as "2.5", and its six significant
    // digits fit the buffer easily.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void KlxMapDiagnostics::draw(DC& dc) {
    auto map = mapView_.lock();
    if (map == nullptr || !map->isMap()) return;
    dc_ = &dc;
    origin(SPoint(0, 0));
    // Both ends are included: -50 to 50 in steps of 5 is 21 values an axis, or 441 marks.
    for (int x = -kReach; x <= kReach; x += kStep)
        for (int y = -kReach; y <= kReach; y += kStep) tic(SPoint(x, y));
    dc_ = nullptr;
}

// Scales first, then shifts: at scale 10 and offset (100, 40), map point (5, -10) lands at (150,
// -60), and the result is the 8 by 8 square from (146, -64) to (154, -56). The square's size does
// not change with the scale.
SRect KlxMapDiagnostics::locate(SPoint const& mapPoint) const {
    auto map = mapView_.lock();
    if (map == nullptr) return SRect(0, 0, 0, 0);
    SPoint const offset = map->offset();
    double const scale = map->mapScale();
    SPoint const place(mapPoint.x * scale + offset.x, mapPoint.y * scale + offset.y);
    return SRect(place.x - 4, place.y - 4, place.x + 4, place.y + 4);
}

void KlxMapDiagnostics::tic(SPoint const& mapPoint) {
    dc_->SetStrokeColor(PColor::GuideColor(), 1);
    SRect const square = locate(mapPoint);
    SLine::Draw(dc_, square.MidLeft(), square.MidRight());
    SLine::Draw(dc_, square.MidTop(), square.MidBottom());
    label(mapPoint, square);
}

void KlxMapDiagnostics::label(SPoint const& mapPoint, SRect const& square) {
    SRect text = square;
    text.Offset(10, -10);
    text.SetHeight(12);
    text.SetWidth(100);
    text.DrawLineP(dc_, Number(mapPoint.x) + ", " + Number(mapPoint.y), 0, PStyle::Helvetica(9).get());
}

void KlxMapDiagnostics::origin(SPoint const& mapPoint) {
    // The mark comes first because tic() sets the stroke colour that the oval is then framed with.
    tic(mapPoint);
    locate(mapPoint).FrameOval(dc_);
}

void KlxMapDiagnostics::drawBoundingBox(DC& dc) {
    auto map = mapView_.lock();
    if (map == nullptr) return;
    dc_ = &dc;
    dc.SetStrokeColor(PColor::DebugColor(), 1);
    SRect const box = map->BoundingBox();
    box.Frame(dc_);
    crossAndOval(box);
    dc_ = nullptr;
}

void KlxMapDiagnostics::drawMapBounds(DC& dc) {
    auto map = mapView_.lock();
    if (map == nullptr) return;
    dc_ = &dc;
    // The colour is set here because crossAndOval() draws with whatever stroke is current.
    dc.SetStrokeColor(PColor::BrightRed(), 1);
    crossAndOval(map->bounds());
    dc_ = nullptr;
}

void KlxMapDiagnostics::crossAndOval(SRect const& rect) {
    SLine::Draw(dc_, rect.TopLeft(), rect.BotRight());
    SLine::Draw(dc_, rect.TopRight(), rect.BotLeft());
    SRect inner = rect;
    // A quarter of each dimension is the inset: 50 and 20 for a 200 by 80 rectangle.
    inner.Inset(rect.Width() / 4, rect.Height() / 4);
    inner.FrameOval(dc_);
}

}  // namespace weft

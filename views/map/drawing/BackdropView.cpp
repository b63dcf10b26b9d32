/*
 * Paints the background behind a map from a cached image, then adds edge shadows and a message
 * when the view is wide enough. The image is built on the first draw that needs it, from white, a
 * gradient and a fill, and reused until the container, fill or size changes. A Fill is held just
 * until it has been rendered: building the image releases fill_, and choosing a new fill drops
 * image_. The drawing context is borrowed in dc_ for the length of drawRect, and the message is
 * drawn through it.
 */
#include "views/map/drawing/BackdropView.h"

#include <cairo.h>

#include <cmath>

#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/NodeLook.h"
#include "platform/Log.h"
#include "views/framework/CastShadow.h"
#include "views/map/drawing/Fill.h"

namespace weft {

namespace {

// The right half of the rectangle, inset by 20 on every side: where the message goes.
SRect MessageArea(SRect const& bounds) {
    SRect area = bounds;
    // A view 400 by 300 at the origin gives an area from 220 to 380 across and 20 to 280 down.
    area.SetLeft(bounds.Left() + bounds.Width() / 2);
    area.Inset(20, 20);
    return area;
}

// Narrower message areas (views under 180 wide) get neither shadow nor message.
constexpr double kNarrowest = 50;

}  // namespace

BackdropView::BackdropView(BackdropSurface& surface) : surface_(surface) {}

BackdropView::~BackdropView() = default;

void BackdropView::set(Node* container) {
    if (container == nullptr) return;
    NodeLook const look(container);
    setColor(look.GetColor("MapBackgroundColor"));
    setColor2(look.GetColor("MapBackgroundColor2"));
    setPattern(look.GetString("MapBackgroundPattern"));
    setFill(look.GetString("MapBackgroundFill"));
    setFillOpacity(look.GetDouble("MapBackgroundFillOpacity"));
    setUseShadow(look.GetBoolean("MapBackgroundShadow"));
    if (dontDraw_) return;
    // setColor and setColor2 ask for a redraw but keep the cached image, so without this the old
    // colours would be painted again.
    image_.reset();
    surface_.setNeedsDisplay();
}

void BackdropView::setColor(PColor const& colour) {
    color_ = colour;
    surface_.setNeedsDisplay();
}

void BackdropView::setColor2(PColor const& colour) {
    color2_ = colour;
    surface_.setNeedsDisplay();
}

void BackdropView::setFill(std::string const& name) {
    // Once the image is built fill_ is null, so either pointer shows that this name is already in
    // use. With both null the fill is made even for an unchanged name.
    if (name == fillName_ && (image_ != nullptr || fill_ != nullptr)) return;
    doSetFill(name);
}

void BackdropView::doSetFill(std::string const& name) {
    fillName_ = name;
    // A waiting Fill of the same name can stay: no image exists beside it, so the next draw
    // renders it anyway.
    if (fill_ != nullptr && fill_->Name() == name) return;
    surface_.setNeedsDisplay();
    fill_ = std::make_unique<Fill>(name);
    image_.reset();
}

void BackdropView::setMessage(std::string const& text) {
    msg_ = text;
    surface_.setNeedsDisplay();
}

void BackdropView::resized(SRect const& bounds) {
    bounds_ = bounds;
    // After a draw fill_ is null, so this makes a new Fill and drops the image, which had the old
    // size.
    doSetFill(fillName_);
}

cairo_surface_t* BackdropView::cacheImage() {
    if (image_ != nullptr) return image_.get();
    SRect const r(0, 0, bounds_.Width(), bounds_.Height());
    // Rounds up so that a fractional edge is still covered: a width of 100.2 gets 101 pixels.
    int const width = static_cast<int>(std::ceil(r.Width()));
    int const height = static_cast<int>(std::ceil(r.Height()));
    if (width <= 0 || height <= 0) return nullptr;
    CairoSurfaceOwner image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                            cairo_surface_destroy);
    {
        QuartzDC dc(image.get());
        // White goes first so that translucent colours have an opaque ground. The opacity is set
        // after the gradient and therefore affects the fill alone.
        r.Fill(&dc, PColor::White());
        r.GradientFill(&dc, pattern_, color_, color2_);
        dc.Opacity(fillOpacity_);
        // The Fill of an earlier rendering has been released, so it is made again from its name
        // when set dropped the image.
        if (fill_ == nullptr) fill_ = std::make_unique<Fill>(fillName_);
        fill_->Draw(&dc, r);
        // Flushed, and the DC ended with its block, before the surface is handed to the cache.
        dc.Flush();
    }
    image_ = std::move(image);
    fill_.reset();
    return image_.get();
}

void BackdropView::drawRect(DC& dc, SRect const& dirty) {
    if (dontDraw_ || dirty.IsEmpty()) return;
    dc_ = &dc;
    if (cairo_surface_t* image = cacheImage()) {
        StDrawingState state(&dc);
        bounds_.DrawImage(&dc, image);
    } else {
        platform::Log(platform::LogLevel::Warning, "no background image");
    }
    if (MessageArea(bounds_).Width() >= kNarrowest) {
        // The shadow precedes the message, so the text stays on top.
        drawShadow(&dc);
        drawMessage();
    }
    dc_ = nullptr;
}

void BackdropView::drawShadow(DC* dc) {
    if (!useShadow_ || !hasFocus_) return;
    StDrawingState state(dc);
    double const l = bounds_.Left(), t = bounds_.Top(), r = bounds_.Right(), b = bounds_.Bottom();
    // Bands just outside the view: only their shadows fall inside, along the edges.
    auto cast = [dc](SRect const& band, SRect const& band2) {
        // Reads back the shadow set on the DC, so dc->Shadow must come before each call; without
        // one nothing is cast.
        std::optional<DCShadow> const shadow = dc->GetShadow();
        if (!shadow) return;
        CastShadow(
            dc,
            [&band, &band2](cairo_t* cg) {
                for (SRect const* each : {&band, &band2})
                    if (!each->IsEmpty())
                        cairo_rectangle(cg, each->Left(), each->Top(), each->Width(), each->Height());
            },
            shadow->offset, shadow->blur, shadow->colour, shadow->colour.Alpha());
        band.Paint(dc);
        if (!band2.IsEmpty()) band2.Paint(dc);
    };
    PColor const grey = PColor::Gray(8);
    dc->Shadow(5, -5, 10, grey, 1.0);
    // With the view's corner at the origin, the top band covers -10 to 0 down and the left one -10
    // to 0 across.
    cast(SRect(l, t - 10, r, t), SRect(l - 10, t - 10, l, b + 10));
    dc->Shadow(5, 5, 10, grey, 1.0);
    cast(SRect(l, b, r, b + 20), SRect());
}

void BackdropView::drawMessage() {
    // dc_ is null outside drawRect, so a call from elsewhere draws nothing.
    if (msg_.empty() || dc_ == nullptr) return;
    SRect area = MessageArea(bounds_);
    area.Offset(0, 18);
    if (area.Width() < kNarrowest) return;
    drawText("\U0001F50E " + msg_, area);
}

void BackdropView::drawText(std::string const& text, SRect const& rect) {
    std::unique_ptr<PStyle> const style = createTextStyle();
    rect.DrawP(dc_, text, -1, style.get());
}

std::unique_ptr<PStyle> BackdropView::createTextStyle() {
    return PStyle::CreateStyleFor("HelveticaNeue", 18, PColor(0, 0, 0, 0.5), false, false, false, -1, 0);
}

}  // namespace weft

#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class Fill;
class Node;
class PStyle;

// What shows the backdrop on screen.
class BackdropSurface {
public:
    virtual ~BackdropSurface() = default;
    virtual void setNeedsDisplay() = 0;
};

// The view behind a map that paints the background of the container shown: white, the
// container's map background pattern in its two colours, and its picture at its opacity. The
// painted background is kept as an image of the view's size until the settings or the size
// change. Over it, while the map has focus and the container asks for one, a soft shadow
// along the edges, and on the right a short message such as the type-ahead text. The window
// layer gives it its size and draws it; coordinates are the view's own, y downward. Main
// thread only.
class BackdropView {
public:
    explicit BackdropView(BackdropSurface& surface);
    ~BackdropView();
    BackdropView(BackdropView const&) = delete;
    BackdropView& operator=(BackdropView const&) = delete;

    // Takes the container's map background settings and paints them anew, unless the view is
    // off. Nothing for no container.
    void set(Node* container);
    PColor const& color() const { return color_; }
    PColor const& color2() const { return color2_; }
    // Redisplays the cached image as it is.
    void setColor(PColor const& colour);
    void setColor2(PColor const& colour);
    // Nothing for the picture already painted or pending. The picture is read again for every
    // painting of the image.
    void setFill(std::string const& name);
    void doSetFill(std::string const& name);
    std::string const& message() const { return msg_; }
    void setMessage(std::string const& text);

    bool dontDraw() const { return dontDraw_; }
    void setDontDraw(bool flag) { dontDraw_ = flag; }
    bool useShadow() const { return useShadow_; }
    void setUseShadow(bool flag) { useShadow_ = flag; }
    bool hasFocus() const { return hasFocus_; }
    void setHasFocus(bool flag) { hasFocus_ = flag; }
    std::string const& pattern() const { return pattern_; }
    void setPattern(std::string const& pattern) { pattern_ = pattern; }
    double fillOpacity() const { return fillOpacity_; }
    void setFillOpacity(double opacity) { fillOpacity_ = opacity; }
    std::string const& fillName() const { return fillName_; }
    // The context being drawn into; none outside drawRect.
    DC* dc() const { return dc_; }
    // The cached background; none when it must be painted again.
    cairo_surface_t* image() const { return image_.get(); }

    SRect const& bounds() const { return bounds_; }
    // The view's size changed: the background is painted again at the new size.
    void resized(SRect const& bounds);

    // The cached image, painted first when there is none.
    cairo_surface_t* cacheImage();
    void drawRect(DC& dc, SRect const& dirty);
    void drawShadow(DC* dc);
    void drawMessage();
    void drawText(std::string const& text, SRect const& rect);
    static std::unique_ptr<PStyle> createTextStyle();

private:
    BackdropSurface& surface_;
    SRect bounds_;
    PColor color_ = PColor::White();
    PColor color2_ = PColor::White();
    bool dontDraw_ = false;
    bool useShadow_ = false;
    bool hasFocus_ = false;
    std::string msg_;
    std::string pattern_;
    double fillOpacity_ = 0;
    DC* dc_ = nullptr;
    CairoSurfaceOwner image_{nullptr, cairo_surface_destroy};
    std::string fillName_;
    // The picture for the next painting of the image; none once it is painted.
    std::unique_ptr<Fill> fill_;
};

}  // namespace weft

#pragma once

#include <functional>

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;

// The stand-alone link widget, as attribute-browser cells show it: it draws the widget over
// its bounds, slides up into place when revealed and fades out when concealed. This is the
// window-free core; its surface is the widget on screen. Main thread only.
class KlxLinkWidgetView {
public:
    // Where the view shows; changes made through it animate as the animation context says.
    class Surface {
    public:
        virtual ~Surface() = default;
        virtual SRect frame() const = 0;
        virtual void setFrame(SRect const& frame) = 0;
        virtual void setAlpha(double alpha) = 0;
        virtual void setHidden(bool hidden) = 0;
    };

    static constexpr double kRise = 16;
    static constexpr double kOvershoot = 4;
    static constexpr double kSettle = 0.1;

    explicit KlxLinkWidgetView(Surface& surface);

    void drawRect(DC* dc) const;
    // Starts 16 below its place, rises to 4 above it, then settles in 0.1 s.
    void reveal();
    // Fades out, then hides and is opaque again for the next showing.
    void conceal();
    // The target told of a click on the widget.
    void setTarget(std::function<void()> target) { target_ = std::move(target); }
    void mouseDown();

private:
    Surface& surface_;
    std::function<void()> target_;
};

}  // namespace weft

#pragma once

#include <functional>
#include <memory>

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class Hypertext;
class SimplenoteStatus;

// The small round indicator of a document's note synchronisation: a grey bar while it is
// off, a red slash after a failed login, else the countdown to the next run as a pie wedge
// growing clockwise from 12 o'clock; always inside a grey ring. Main thread only; a widget
// shows it and redraws when asked.
class KlxNetworkStatusView {
public:
    // Shows the status, held weakly: once it is gone the indicator draws as off.
    void set(std::weak_ptr<SimplenoteStatus> status);
    // The document shown: a different one restarts the status's countdown.
    void usingHypertext(Hypertext* document);
    void drawRect(DC* dc, SRect const& bounds);
    void drawProgress(DC* dc);
    void drawInactive(DC* dc);
    void drawCantLogin(DC* dc);

    std::shared_ptr<SimplenoteStatus> status() const { return status_.lock(); }
    Hypertext* hypertext() const { return hypertext_; }
    SRect const& rect() const { return rect_; }
    // Called whenever the indicator needs drawing again.
    void setNeedsDisplay(std::function<void()> redraw) { redraw_ = std::move(redraw); }

private:
    void Redraw() const {
        if (redraw_) redraw_();
    }

    std::weak_ptr<SimplenoteStatus> status_;
    Hypertext* hypertext_ = nullptr;
    SRect rect_;
    std::function<void()> redraw_;
};

}  // namespace weft

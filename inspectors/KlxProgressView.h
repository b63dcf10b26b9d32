#pragma once

#include <functional>
#include <string>

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class Hypertext;

// A progress bar of the statistics pane: the name of what runs now and a mark at the share
// done. Main thread only; a widget draws it and redraws when asked.
class KlxProgressView {
public:
    // A different document clears the name and the share.
    void usingHypertext(Hypertext* hypertext);
    // The name "--none--" keeps the name shown; the ratio is taken in every case.
    void set(std::string const& name, double ratio);
    void drawRect(DC* dc, SRect const& bounds) const;

    std::string const& current() const { return current_; }
    double value() const { return value_; }
    Hypertext* hypertext() const { return hypertext_; }
    void setNeedsDisplay(std::function<void()> redraw) { redraw_ = std::move(redraw); }

private:
    void redraw() const {
        if (redraw_) redraw_();
    }

    std::string current_;
    Hypertext* hypertext_ = nullptr;
    double value_ = 0;
    std::function<void()> redraw_;
};

}  // namespace weft

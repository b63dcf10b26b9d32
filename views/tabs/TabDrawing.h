#pragma once

#include <string>

#include "foundation/graphics/SRect.h"

namespace weft {

class CorvelTab;
class CorvelView;
class DC;
class SFont;

// How a tab draws itself, in its own coordinates: a soft shadow, the outline filled light for
// the selected tab and darker with a shade along the top for the others, the label shortened
// to fit, a small picture of the container in the view type, and the close and settings
// widgets. Everything comes afresh from the tab's state and the notes.
class TabDrawing {
public:
    // The strip's background, then its tabs from back to front, each at its frame.
    static void DrawStrip(CorvelView const& strip, DC* dc);
    // Only the tab's shadow falls outside its bounds.
    static void Draw(CorvelTab const& tab, DC* dc);
    // The text shortened with a trailing "…" until it is narrower than the rectangle less 4,
    // dropping whole characters; empty when the rectangle is narrower than three font sizes.
    // Texts of at most three bytes are never shortened.
    static std::string Truncate(std::string const& text, SFont const& font, SRect const& rect);
};

}  // namespace weft

#pragma once

#include <pango/pango.h>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class PStyle;

// One laid-out line of a text, drawn at its origin in a layout rectangle.
class PTextLine {
public:
    // Origins are measured from the rectangle's bottom left, y upwards.
    PTextLine(DC* dc, const PStyle* style, const SRect& rect, PangoLayoutLine* line);
    virtual ~PTextLine();

    void DoDrawLine(const SPoint& origin);
    void DoDrawStrikeout(const SPoint& origin);
    // The line's typographic ascent.
    double Ascent() const;
    // The width of the ink the line leaves.
    double LineWidth() const;

private:
    DC* dc_;
    const PStyle* style_;
    SRect rect_;
    PangoLayoutLine* line_;
};

}  // namespace weft

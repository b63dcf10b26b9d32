#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;
class SShape;

// Paints the inside of a container or agent drawn on a map, for one drawing: its map
// background (pattern, plot or bar, and picture), the plot of its own Pattern, and its title
// bar. The scribe clips to the container's outline and sets the neighbourhood opacity first.
class KlxContainerFill {
public:
    // Keeps the record and the context (neither owned) and the bounds; neighbourhood opacity 1.
    void forRecord(LayoutInfo const* info, SRect const& bounds, DC* dc);

    // The map background; a picture only above a fill opacity of 0.25, read anew each time.
    void fill();
    // The record's own Pattern in its Color and Color2.
    void drawPlot();
    // In Color, or a gradient to Color2; a plot or bar pattern gives a plain fill.
    void fillTitleBar(SRect const& titleBar, SShape const& shape);
    // The record's opacity, dimmed outside the neighbourhood unless an adornment, and by the
    // container's opacity for a note drawn inside it.
    double opacity() const;

    double neighborhoodOpacity() const { return neighborhoodOpacity_; }
    void setNeighborhoodOpacity(double opacity) { neighborhoodOpacity_ = opacity; }
    std::string inside_pattern() const { return insidePattern_; }
    std::string sfill() const { return sfill_; }
    PColor inside_color() const { return insideColor_; }
    PColor inside_color2() const { return insideColor2_; }
    SRect bounds() const { return bounds_; }

    void doFill();
    void drawGraph();
    void drawBar();
    static bool isPlot(std::string const& text);

private:
    DC* dc_ = nullptr;
    LayoutInfo const* info_ = nullptr;
    double neighborhoodOpacity_ = 1.0;
    std::string insidePattern_;
    std::string sfill_;
    PColor insideColor_;
    PColor insideColor2_;
    SRect bounds_;
};

}  // namespace weft

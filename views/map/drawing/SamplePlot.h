#pragma once

#include <functional>
#include <string>

#include "views/map/drawing/KlxPlot.h"

namespace weft {

class DC;
class Node;

// The sample of a plot expression the appearance inspector shows: its bounds outlined in black
// and, once a note is set, the expression's plot of that note. A widget draws it and asks for
// a drawing when told.
class SamplePlot {
public:
    // Keeps the note (not owned) and a copy of the expression, and asks for a drawing.
    void show(std::string const& expression, Node const* note);
    void drawRect(DC* dc, SRect const& bounds) const;

    Node const* node() const { return node_; }
    void setNeedsDisplay(std::function<void()> callback) { needsDisplay_ = std::move(callback); }

private:
    KlxPlot plot_;
    Node const* node_ = nullptr;
    std::function<void()> needsDisplay_;
};

}  // namespace weft

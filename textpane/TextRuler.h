#pragma once

#include <memory>
#include <optional>

#include "foundation/richtext/AttributedString.h"

namespace weft {

class DC;
class KlxTextView;

// The ruler above a note's text: a scale in inches with the paragraph settings at the
// selection (first-line and head indents, the fixed right margin, left tab stops). Dragging an
// indent or a tab stop moves it, a press beside the scale adds a tab stop, and a tab stop
// dragged off the ruler goes; each change reaches every paragraph the selection touches when
// the button is released. This is the window-free core; the widget draws it and feeds it the
// pointer. Positions are in points from the ruler's left edge. Main thread only.
class TextRuler {
public:
    static constexpr double kHeight = 24;
    static constexpr double kInch = 72;
    // Markers snap to eighths of an inch.
    static constexpr double kSnap = kInch / 8;
    // A press this near a marker takes it.
    static constexpr double kGrab = 5;
    // The scale lies above this line, the markers below it.
    static constexpr double kScaleBottom = 13;
    // Dragged this far above or below the ruler, a tab stop is removed.
    static constexpr double kTearOff = 10;

    explicit TextRuler(std::shared_ptr<KlxTextView> view) : view_(std::move(view)) {}

    void setWidth(double width) { width_ = width; }
    // The settings drawn: the view's, with a drag under way applied.
    platform::ParagraphStyle shown() const;
    void draw(DC& dc) const;

    void mouseDown(double x, double y);
    void mouseDragged(double x, double y);
    void mouseUp();
    bool dragging() const { return drag_.has_value(); }

    // Where a distance from the text's leading edge lies on the ruler.
    double xOf(double points) const;
    // The right margin's position: the fixed tail indent counts from the text's right edge.
    double tailX(platform::ParagraphStyle const& style) const;

private:
    enum class Marker { FirstLine, Head, Tab };
    struct Drag {
        Marker marker;
        double original = 0;  // the tab stop taken; a new one has none
        bool isNew = false;
        double position = 0;
        bool removed = false;
    };
    double origin() const;
    // The snapped distance from the leading edge under x, kept within the text's width.
    double pointsAt(double x) const;
    void apply(platform::ParagraphStyle& style, Drag const& drag) const;

    std::shared_ptr<KlxTextView> view_;
    double width_ = 0;
    std::optional<Drag> drag_;
};

}  // namespace weft

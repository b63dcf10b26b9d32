#pragma once

#include <string>

#include "foundation/graphics/SPoint.h"

typedef struct _cairo_surface cairo_surface_t;

namespace weft {

class DC;
class PColor;
class PStyle;
class UnicodeString;

// A rectangle of origin and size in flipped view coordinates: Top is the smaller y.
// A zero or negative size makes it empty. Drawing rounds it outward to whole numbers.
class SRect {
public:
    static constexpr char kRectangleTag[] = "Rect[";
    static constexpr char kEndTag[] = "]";

    SRect() = default;
    SRect(double left, double top, double right, double bottom) { Set(left, top, right, bottom); }
    SRect(SPoint const& a, SPoint const& b) { Set(a.x, a.y, b.x, b.y); }
    // Reads the stored text form "Rect[ left top right bottom]".
    explicit SRect(std::string const& text);

    void Set(double left, double top, double right, double bottom);

    double Left() const { return x_; }
    double Top() const { return y_; }
    double Right() const { return x_ + width_; }
    double Bottom() const { return y_ + height_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double left);  // the right edge stays
    void SetTop(double top);    // the bottom edge stays
    void SetRight(double right);
    void SetBottom(double bottom);
    void SetWidth(double width) { width_ = width; }
    void SetHeight(double height) { height_ = height; }

    SPoint Center() const;
    SPoint MidLeft() const;
    SPoint MidRight() const;
    SPoint MidTop() const;
    SPoint MidBottom() const;
    SPoint TopLeft() const;
    SPoint TopRight() const;
    SPoint BotRight() const;
    SPoint BotLeft() const;

    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
    bool operator!() const { return IsEmpty(); }
    explicit operator bool() const { return !IsEmpty(); }
    bool IsHorizontal() const { return height_ <= width_; }
    bool Equal(SRect const& r) const;
    bool operator==(SRect const& r) const { return Equal(r); }
    bool operator!=(SRect const& r) const { return !Equal(r); }
    // All four edges belong to the rectangle.
    bool PtInRect(SPoint const& p) const;
    bool HitBy(SPoint const& p) const { return PtInRect(p); }
    bool Contains(SRect const& r) const;
    bool Overlaps(SRect const& r) const;

    void Inset(double dx, double dy);
    void Inflate(double dx, double dy) { Inset(-dx, -dy); }
    void Offset(double dx, double dy);
    void Offset(SPoint const& p) { Offset(p.x, p.y); }
    void ScaleBy(double f);
    SRect operator*(double f) const;

    // The union of the whole-number forms of both; an empty rectangle counts with its place.
    SRect Union(SRect const& r) const;
    SRect Union(SPoint const& p) const { return Union(SRect(p, p)); }
    // The exact common part; rectangles that do not meet give the null rectangle
    // (infinite origin, zero size), which is empty.
    SRect Intersect(SRect const& r) const;

    // The smallest rectangle with whole-number edges holding this one: what reaches Cairo.
    SRect AsCGRect() const;
    // As AsCGRect, but the zero rectangle for an empty one.
    SRect AsNSRect() const;

    // "Rect[ 10 20 110 70]": the stored form.
    std::string ToString() const;
    // "[left,top,width,height]".
    std::string DebugString() const;

    // Drawing; each does nothing without a drawing surface.
    void Fill(DC* dc) const;
    void Paint(DC* dc) const { Fill(dc); }
    void Fill(DC* dc, PColor const& colour) const;
    void Fill(DC* dc, PColor const& colour, double alpha) const;
    void Frame(DC* dc) const;
    void Clip(DC* dc) const;
    // Draws the image scaled into the whole-number rectangle.
    void DrawImage(DC* dc, cairo_surface_t* image) const;
    // Lines in lighter and darker shades of the colour along the four edges.
    void Bevel(DC* dc, PColor const& colour, double level) const;
    // Alternate one-unit horizontal lines, colour2 first.
    void LineFill(DC* dc, PColor const& colour1, PColor const& colour2) const;
    // Strokes the oval and a V in the debugging colour.
    void TestPattern(DC* dc) const;

    // Fills with a named style: "", "solid" or "plain" (colour1), "lines", "gradient",
    // "radial", "diagonal" or "cylinder". Any other name draws nothing and answers false.
    bool GradientFill(DC* dc, std::string const& style, PColor const& colour1, PColor const& colour2) const;
    bool PaintTransparent(DC* dc, std::string const& style, PColor const& colour1,
                          PColor const& colour2) const;
    // colour1 at the top to colour2 at the bottom.
    void PlainGradient(DC* dc, PColor const& colour1, PColor const& colour2) const;
    void RadialGradient(DC* dc, PColor const& colour1, PColor const& colour2) const;
    // colour1 at the top and bottom, colour2 in the middle.
    void CylinderGradient(DC* dc, PColor const& colour1, PColor const& colour2) const;
    // colour1 at the top left to colour2 at the bottom right.
    void DiagonalGradient(DC* dc, PColor const& colour1, PColor const& colour2) const;

    // Text wrapped inside the rectangle (DrawP) or as one line (DrawLineP); alignment -1
    // right, 1 centred, otherwise natural. Without a style: black 16-point "HelveticaNeue".
    void DrawP(DC* dc, std::string const& text, int alignment, PStyle const* style = nullptr) const;
    void DrawP(DC* dc, UnicodeString const& text, int alignment, PStyle const* style = nullptr) const;
    void DrawLineP(DC* dc, UnicodeString const& text, int alignment, PStyle const* style = nullptr) const;
    void DrawLineP(DC* dc, std::string const& text, int alignment, PStyle const* style = nullptr) const;

    // Shape paths: each makes the context's current path, which Paint fills, Frame
    // strokes and Clip intersects with the clip.
    void RoundedPath(DC* dc, double radius) const;
    void OvalPath(DC* dc) const;
    void DiamondPath(DC* dc) const;
    // A pie slice of radius width/2 from angle start to end (radians).
    void ArcPath(DC* dc, double start, double end, bool clockwise) const;
    // A rectangle whose left side comes to a point.
    void LeftTagPath(DC* dc) const;

    void PaintRounded(DC* dc, double radius) const;
    void FrameRounded(DC* dc, double radius) const;
    void ClipRounded(DC* dc, double radius) const;
    void PaintOval(DC* dc) const;
    void FrameOval(DC* dc) const;
    void ClipOval(DC* dc) const;
    void PaintDiamond(DC* dc) const;
    void FrameDiamond(DC* dc) const;
    void ClipDiamond(DC* dc) const;
    void PaintArc(DC* dc, double start, double end, bool clockwise) const;
    void FrameArc(DC* dc, double start, double end, bool clockwise) const;
    void ClipArc(DC* dc, double start, double end, bool clockwise) const;
    void PaintLeftTag(DC* dc) const;
    void FrameLeftTag(DC* dc) const;
    void ClipLeftTag(DC* dc) const;

private:
    bool IsNull() const;

    double x_ = 0;
    double y_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace weft

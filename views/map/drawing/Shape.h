#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

typedef struct _cairo cairo_t;
typedef struct cairo_path cairo_path_t;

namespace weft {

class DC;
class Fills;
class KlxPlot;
class LayoutInfo;
class Node;
class SShape;

struct ShapePathFree {
    void operator()(cairo_path_t* path) const;
};
// An outline taken out of a context, owned by whoever asked for it.
using ShapePath = std::unique_ptr<cairo_path_t, ShapePathFree>;

// The drawable body of a note made from its shape name: it paints the body in the note's
// colours, pattern, bar or pie, border and picture fill, hands out its outline and tells
// where the title may go. Made for one drawing.
class Shape {
public:
    explicit Shape(SRect const& rect) : rect(rect) {}
    virtual ~Shape() = default;
    Shape(Shape const&) = delete;
    Shape& operator=(Shape const&) = delete;

    // Never null: an unknown name gives a RectShape. Direction (false unless set) turns tags,
    // arrows, bubbles, leaves, lotuses and banners round.
    static std::unique_ptr<Shape> Create(std::string const& shapeName, Node const* note, SRect const& rect);
    // The record's shape ("container" for a record drawn as one) in its drawing rectangle.
    static std::unique_ptr<Shape> Create(LayoutInfo const* info);

    // Null without a drawing surface.
    virtual ShapePath CreatePath(DC* dc);
    virtual void Clip(DC* dc);
    virtual void Frame(DC* dc);
    virtual void Fill(DC* dc);
    virtual void Draw(DC* dc, LayoutInfo const* info, double opacity, Fills* fills);
    virtual SRect AdjustTitleRect(SRect const& r) { return r; }
    virtual void SetRadius(double) {}
    virtual bool NoHistogram() const { return noHistogram; }
    virtual void NoHistogram(bool flag) { noHistogram = flag; }
    virtual void FillWithGradient(DC* dc, LayoutInfo const* info) const;
    virtual void DrawFill(DC* dc, LayoutInfo const* info, Fills* fills, double opacity) const;
    // BorderColor, or Color where it reads "automatic".
    virtual PColor GetBorderColor(Node const* note) const;
    // Border × scale / 32 whole; 1 inside a container; 0 without a bevel or a border.
    virtual int ScaledBorder(LayoutInfo const* info) const;
    virtual bool IsBarPattern(std::string const& pattern) const;
    // The bar over the whole shape rectangle, in the note's own colours.
    virtual void BarRect(DC* dc, Node const* note, KlxPlot& plot, PColor const& colour,
                         PColor const& colour2) const;

    SRect rect;
    bool noHistogram = false;

protected:
    void PaintRim(DC* dc, cairo_t* cg, PColor const& background);
    // The outline's geometry on the shape's rectangle; none for shapes that draw their own.
    virtual std::unique_ptr<SShape> Geometry() const;
};

class RectShape : public Shape {
public:
    using Shape::Shape;
    ShapePath CreatePath(DC* dc) override;
    void Clip(DC*) override {}
    void Frame(DC* dc) override;
    void Fill(DC*) override {}
    void Draw(DC* dc, LayoutInfo const* info, double opacity, Fills* fills) override;
    virtual void BevelRect(DC* dc, LayoutInfo const* info, SRect const& r, PColor const& border,
                           PColor const& colour, PColor const& colour2, std::string const& pattern,
                           int borderWidth, int bevelType, double opacity, bool inside) const;
    virtual void DoFillWithGradient(DC* dc, LayoutInfo const* info, SRect const& r,
                                    std::string const& pattern) const;
};

class OvalShape : public Shape {
public:
    using Shape::Shape;
    void Clip(DC* dc) override;
    void Frame(DC* dc) override;
    void Fill(DC* dc) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class DiamondShape : public Shape {
public:
    using Shape::Shape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class TagLeftShape : public Shape {
public:
    using Shape::Shape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class TagRightShape : public Shape {
public:
    using Shape::Shape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class TagDownShape : public Shape {
public:
    using Shape::Shape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class TagUpShape : public Shape {
public:
    using Shape::Shape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class LozengeShape : public Shape {
public:
    using Shape::Shape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class BiTagShape : public LozengeShape {
public:
    using LozengeShape::LozengeShape;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class ArrowShape : public LozengeShape {
public:
    ArrowShape(SRect const& rect, double base, double tip, bool pointsRight)
        : LozengeShape(rect), pointsRight(pointsRight), tip(tip), base(base) {}
    SRect AdjustTitleRect(SRect const& r) override;

    bool pointsRight;
    double tip;
    double base;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class BubbleShape : public Shape {
public:
    BubbleShape(SRect const& rect, bool mirrored) : Shape(rect), mirrored(mirrored) {}
    SRect AdjustTitleRect(SRect const& r) override;

    bool mirrored;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

// A shape drawn from the note's Base, Tip and Bend, turned round by its Direction.
class BentShape : public Shape {
public:
    BentShape(SRect const& rect, double base, double tip, double bend, bool mirrored)
        : Shape(rect), base(base), tip(tip), bend(bend), mirrored(mirrored) {}

    double base, tip, bend;
    bool mirrored;
};

class LeafShape : public BentShape {
public:
    using BentShape::BentShape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class LotusShape : public BentShape {
public:
    using BentShape::BentShape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class BannerShape : public BentShape {
public:
    using BentShape::BentShape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

class CloudShape : public Shape {
public:
    using Shape::Shape;
    SRect AdjustTitleRect(SRect const& r) override;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

// Bottom corners rounded by 5, or by a quarter of the width below 20.
class ContainerShape : public Shape {
public:
    explicit ContainerShape(SRect const& rect)
        : Shape(rect), radius(rect.Width() < 20 ? rect.Width() / 4 : 5) {}
    SRect AdjustTitleRect(SRect const& r) override;
    void SetRadius(double value) override { radius = value; }

    double radius;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

// Top corners rounded by 5.
class AgentShape : public Shape {
public:
    explicit AgentShape(SRect const& rect) : Shape(rect) {}
    SRect AdjustTitleRect(SRect const& r) override;
    void SetRadius(double value) override { radius = value; }

    double radius = 5;

protected:
    std::unique_ptr<SShape> Geometry() const override;
};

}  // namespace weft

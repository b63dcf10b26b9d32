#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;

// The geometry of a named outline on a rectangle, in flipped coordinates: it adds its
// outline to a context's current path and clips, strokes, fills and hit-tests with it.
class SShape {
public:
    explicit SShape(SRect const& rect) : rect(rect) {}
    virtual ~SShape() = default;

    // A new shape of the name (compared exactly), or null for a name it does not list.
    static std::unique_ptr<SShape> Create(std::string const& name, SRect const& rect);

    virtual void Path(DC* dc) const {}
    // Non-zero rule.
    virtual void Clip(DC* dc) const;
    virtual void Frame(DC* dc) const;
    virtual void Fill(DC* dc) const;
    // Even-odd rule, so a point inside a self-overlap misses; false without a drawing surface.
    virtual bool HitBy(DC* dc, SPoint const& point) const;
    // The same on a scratch context of its own.
    virtual bool HitBy(SPoint const& point) const;
    virtual std::string NameAlignment() const { return "center"; }

    SRect rect;
};

class SRectangleShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
    std::string NameAlignment() const override { return "left"; }
};

class SOvalShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// A triangle with its apex on the right (or left) edge; adds to the path without starting one.
class STriangleShape : public SShape {
public:
    STriangleShape(SRect const& rect, bool apexRight) : SShape(rect), apexRight(apexRight) {}
    void Path(DC* dc) const override;
    bool apexRight;
};

class SVerticalTriangleShape : public SShape {
public:
    SVerticalTriangleShape(SRect const& rect, bool apexUp) : SShape(rect), apexUp(apexUp) {}
    void Path(DC* dc) const override;
    bool apexUp;
};

class SLeftTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
    // How far the point reaches into the rectangle: half the height, at most W - 5.
    static int Depth(SRect const& rect);
};

class SRightTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SDownTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SUpTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SArrowShape : public SShape {
public:
    SArrowShape(SRect const& rect, double base, double tip, bool pointsRight)
        : SShape(rect), tip(tip), base(base), pointsRight(pointsRight) {}
    void Path(DC* dc) const override;
    double tip;
    double base;
    bool pointsRight;
};

class SDiamondShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// A rectangle whose corners are rounded by half its shorter side.
class SLozengeShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// The hex: pointed ends left and right when wide, top and bottom otherwise.
class SBiTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SCloudShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SBubbleShape : public SShape {
public:
    SBubbleShape(SRect const& rect, bool mirrored) : SShape(rect), mirrored(mirrored) {}
    void Path(DC* dc) const override;
    bool mirrored;
};

// An outline curved by a base, a tip and a bend, and mirrored when asked.
class SBentShape : public SShape {
public:
    SBentShape(SRect const& rect, double base, double tip, double bend, bool mirrored)
        : SShape(rect), base(base), tip(tip), bend(bend), mirrored(mirrored) {}
    double base;
    double tip;
    double bend;
    bool mirrored;
};

class SLeafShape : public SBentShape {
public:
    using SBentShape::SBentShape;
    void Path(DC* dc) const override;
};

class SLotusShape : public SBentShape {
public:
    using SBentShape::SBentShape;
    void Path(DC* dc) const override;
};

class SBannerShape : public SBentShape {
public:
    using SBentShape::SBentShape;
    void Path(DC* dc) const override;
};

// Top corners rounded by the radius (at most half the height), bottom corners square.
class SAgentShape : public SShape {
public:
    SAgentShape(SRect const& rect, double radius) : SShape(rect), radius(radius) {}
    void Path(DC* dc) const override;
    std::string NameAlignment() const override { return "left"; }
    double radius;
};

// Bottom corners rounded by the radius (at most half the height), top corners square.
class SContainerShape : public SShape {
public:
    SContainerShape(SRect const& rect, double radius) : SShape(rect), radius(radius) {}
    void Path(DC* dc) const override;
    std::string NameAlignment() const override { return "left"; }
    double radius;
};

// A tab of the tab strip: sides leaning in by 15 degrees, upper corners of radius 5, reaching
// one unit below the rectangle.
class STabShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

}  // namespace weft

#pragma once

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;

// A two-colour shading of a rectangle: linear from a start to an end point, or radial
// from a point a quarter of the way down the diagonal out to the far corner.
class Gradient {
public:
    Gradient(const PColor& colour1, const PColor& colour2, const SRect& rect, const SPoint& start,
             const SPoint& end);
    virtual ~Gradient();

    virtual void Draw(DC* dc);
    virtual void Radial(bool radial);
    virtual bool Radial() const;

    // White at the top of rect to bbbb grey at its bottom, drawn at once.
    static void ForControl(DC* dc, const SRect& rect);
    static void RadialForControl(DC* dc, const SRect& rect);

private:
    PColor colour1_;
    PColor colour2_;
    SRect rect_;
    SPoint start_;
    SPoint end_;
    bool radial_ = false;
};

}  // namespace weft

#pragma once

#include <vector>

#include "foundation/graphics/SPoint.h"

namespace weft {

class DC;

// A closed polygon that can be filled, framed or used as a clip.
class SPolygon {
public:
    SPolygon();
    virtual ~SPolygon();

    void Add(double x, double y);
    void Add(const SPoint& point);
    void clear();
    // The list grows or shrinks to the larger of n and 2 entries (new ones at (0, 0)).
    void SetPoints(int n);
    // The number of entries in the list.
    int Points() const;
    const std::vector<SPoint>& GetPoints() const { return points_; }

    // Makes the closed outline the current path; nothing with fewer than two points.
    void Path(DC* dc) const;
    void Paint(DC* dc) const;
    void Frame(DC* dc) const;
    void Clip(DC* dc) const;

private:
    std::vector<SPoint> points_;
};

}  // namespace weft

#pragma once

#include <array>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class PColor;

// A polyline that strokes itself through a drawing context. The count of points it
// reports may be smaller than the list it keeps: a list never holds fewer than two
// points once SetPoints was called.
class SLine {
public:
    SLine() = default;
    SLine(SPoint const& a, SPoint const& b);
    SLine(double x1, double y1, double x2, double y2);
    virtual ~SLine() = default;
    SLine(SLine const&) = default;
    SLine& operator=(SLine const&) = default;

    int Points() const { return count_; }
    // The count becomes n; the list grows or shrinks to the larger of n and 2.
    void SetPoints(int n);
    std::vector<SPoint> const& GetPoints() const { return points_; }
    std::array<SPoint, 4> const& GetControlPoints() const { return control_; }

    // Point i of the list; (0, 0) outside it.
    SPoint GetPoint(int i) const;
    SPoint operator[](int i) const { return GetPoint(i); }
    // Replaces point i; an index outside the list changes nothing.
    void SetPoint(int i, SPoint const& p);
    SPoint StartPoint() const;
    SPoint EndPoint() const;  // the last entry of the list, whatever the count
    virtual SPoint MidPoint() const;

    // Whole-number bounds of the counted points (from the second point on).
    SRect Bounds() const;
    void Offset(SPoint const& d);
    bool IsLoop() const { return loop_; }
    void IsLoop(bool loop) { loop_ = loop; }

    // Makes the counted points the context's current path, left open.
    virtual void Path(DC* dc);
    // Strokes the path in the context's stroke colour and pen size.
    void Draw(DC* dc);
    void Draw(DC* dc, PColor const& colour, double width);
    static void Draw(DC* dc, double x1, double y1, double x2, double y2);
    static void Draw(DC* dc, SPoint const& a, SPoint const& b);

    virtual void ComputePoints(int threshold) {}
    virtual void AdjustControlPoints() {}

protected:
    int count_ = 0;
    std::vector<SPoint> points_;
    std::array<SPoint, 4> control_{};
    bool loop_ = false;
};

}  // namespace weft

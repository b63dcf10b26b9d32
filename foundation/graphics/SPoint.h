#pragma once

#include <string>

namespace weft {

class SRect;

// A point; y grows downwards in view coordinates.
class SPoint {
public:
    SPoint() = default;
    SPoint(double x, double y) : x(x), y(y) {}

    SPoint operator+(SPoint const& p) const { return {x + p.x, y + p.y}; }
    SPoint operator-(SPoint const& p) const { return {x - p.x, y - p.y}; }
    SPoint operator-() const { return {-x, -y}; }
    SPoint operator*(double f) const { return {x * f, y * f}; }
    SPoint operator/(double f) const { return {x / f, y / f}; }
    // Adds s to (or takes it from) both coordinates.
    SPoint operator+(float s) const { return {x + s, y + s}; }
    SPoint operator-(float s) const { return {x - s, y - s}; }

    bool operator==(SPoint const& p) const { return x == p.x && y == p.y; }
    bool operator!=(SPoint const& p) const { return !(*this == p); }

    // Computed in single precision, as curve placement expects.
    float DistanceTo(SPoint const& p) const;
    // A copy clamped into r.
    SPoint Pin(SRect const& r) const;
    // "{x: 1.00 y: 2.00}".
    std::string DebugString() const;

    double x = 0;
    double y = 0;
};

}  // namespace weft

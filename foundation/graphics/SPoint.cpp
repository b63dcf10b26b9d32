/*
 * Measures, clamps and prints points.
 */
#include "foundation/graphics/SPoint.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "foundation/graphics/SRect.h"

namespace weft {

float SPoint::DistanceTo(SPoint const& p) const {
    // The difference is taken in double and then narrowed, so near points far from the origin keep
    // their distance.
    float dx = static_cast<float>(x - p.x);
    float dy = static_cast<float>(y - p.y);
    return std::sqrt(dx * dx + dy * dy);
}

SPoint SPoint::Pin(SRect const& r) const {
    SPoint pinned = *this;
    // With reversed edges the later test wins: Right for x, Top for y.
    if (pinned.x < r.Left()) pinned.x = r.Left();
    if (pinned.x > r.Right()) pinned.x = r.Right();
    if (pinned.y > r.Bottom()) pinned.y = r.Bottom();
    if (pinned.y < r.Top()) pinned.y = r.Top();
    return pinned;
}

std::string SPoint::DebugString() const {
    // Full stops whatever the process locale says.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(2) << "{x: " << x << " y: " << y << '}';
    return text.str();
}

}  // namespace weft

#include "foundation/graphics/SPoint.h"

#include <cmath>
#include <cstdio>

#include "foundation/graphics/SRect.h"

namespace weft {

float SPoint::DistanceTo(SPoint const& p) const {
    float dx = static_cast<float>(x - p.x);
    float dy = static_cast<float>(y - p.y);
    return std::sqrt(dx * dx + dy * dy);
}

SPoint SPoint::Pin(SRect const& r) const {
    SPoint pinned = *this;
    if (pinned.x < r.Left()) pinned.x = r.Left();
    if (pinned.x > r.Right()) pinned.x = r.Right();
    if (pinned.y > r.Bottom()) pinned.y = r.Bottom();
    if (pinned.y < r.Top()) pinned.y = r.Top();
    return pinned;
}

std::string SPoint::DebugString() const {
    char text[96];
    std::snprintf(text, sizeof text, "{x: %.2f y: %.2f}", x, y);
    return text;
}

}  // namespace weft

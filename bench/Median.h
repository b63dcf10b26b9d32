#pragma once

#include <algorithm>
#include <vector>

namespace weft::bench {

// The middle figure of a run's rounds (the upper of the two middle ones when they are even); 0
// when there are none.
inline double Median(std::vector<double> figures) {
    if (figures.empty()) return 0;
    std::nth_element(figures.begin(), figures.begin() + static_cast<std::ptrdiff_t>(figures.size() / 2), figures.end());
    return figures[figures.size() / 2];
}

}  // namespace weft::bench

#pragma once

#include <vector>

namespace weft {

// The timeline settings and geometry a view keeps with its layout records.
class TimelineInfo {
public:
    virtual ~TimelineInfo() = default;
    virtual double Width() const { return width_; }
    virtual void SetWidth(double width) { width_ = width; }
    virtual std::vector<double>& BandEnds() { return bandEnds_; }
    virtual std::vector<double> const& BandEnds() const { return bandEnds_; }

private:
    double width_ = 0;
    std::vector<double> bandEnds_;
};

}  // namespace weft

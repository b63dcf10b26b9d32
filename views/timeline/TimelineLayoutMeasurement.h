#pragma once

#include <string>
#include <unordered_map>

#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"

namespace weft {

class LayoutInfo;
class LayoutMap;
class TimelineBand;
class TimelineInfo;
class TimelineLayoutPolicy;

// Sizes and places one note of a timeline: fills its record with the timeline's data, fits
// a box around its title, finds the highest free y in its band, and stretches adornments
// over every band. A new one serves each layout pass.
class TimelineLayoutMeasurement {
public:
    explicit TimelineLayoutMeasurement(TimelineLayoutPolicy* policy) : policy_(policy) {}
    virtual ~TimelineLayoutMeasurement() = default;

    virtual TimelineInfo* Timeline() const;
    virtual LayoutMap& Layout() const;
    virtual double ViewMargin() const;
    // -1 no start date, -2 out of range, 1 a point in time, 0 a span.
    virtual int TimelineItemType(LayoutInfo const* record) const;
    virtual void InitializeInfo(LayoutInfo* record) const;
    virtual SRect CalculateTextRect(LayoutInfo const* record, SFont const& font) const;
    virtual void Measure(LayoutInfo* record) const;
    // Places the record below the notes of its band that share its time; answers its y.
    virtual double YPosition(LayoutInfo* record, TimelineBand const& band) const;
    virtual void Update(LayoutInfo* record, double y) const;
    virtual double AdornmentHeight(SRect const& rect) const;
    virtual void PositionAdornment(LayoutInfo* record, SRect const& rect) const;

    TimelineLayoutPolicy* Policy() const { return policy_; }

private:
    TimelineLayoutPolicy* policy_;
    // The height of a line in each font, kept for the life of the measurement: a drag re-places
    // every note at each step. Titles are measured through the thread's title measures, which
    // outlive the pass.
    mutable std::unordered_map<std::string, double> lines_;
};

}  // namespace weft

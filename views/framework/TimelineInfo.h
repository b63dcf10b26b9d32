#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SFont.h"
#include "foundation/time/STime.h"

namespace weft {

class LayoutInfo;
class Node;

// The per-view record of a timeline: its colours and font, the dates at the two ends of the
// dated area, the fixed areas left of it for undated and out-of-range notes, the names of the
// date attributes, the band labels and bottoms, and the mapping between dates and x. The
// layout map owns one; the timeline's layout refills it at every pass and its drawing reads
// it. Main thread only.
class TimelineInfo {
public:
    TimelineInfo() = default;
    TimelineInfo(TimelineInfo const&) = delete;
    TimelineInfo& operator=(TimelineInfo const&) = delete;
    virtual ~TimelineInfo() = default;

    // The fixed areas and sizes of a new pass; a width of 0 becomes 1000, any other stays.
    virtual void Initialize();
    // The container's colours and font; without a container, the defaults and the font kept.
    virtual void For(Node const* container);
    virtual void SetFont(std::unique_ptr<SFont> font);
    // "HelveticaNeue" at 11 points until a font is set.
    virtual SFont GetFont() const;
    virtual STime First() const { return first_; }
    virtual void SetFirst(STime const& date) { first_ = date; }
    virtual STime Last() const { return last_; }
    virtual void SetLast(STime const& date) { last_ = date; }

    // The note's dates clamped to the range; a missing end is the start.
    virtual STime EffectiveStart(LayoutInfo const* record) const;
    virtual STime EffectiveEnd(LayoutInfo const* record) const;
    virtual bool HasNoDate(Node const* note) const;
    virtual bool HasNoDate(LayoutInfo const* record) const;
    // Dated, and its span lies wholly before or after the range.
    virtual bool IsOutOfRange(Node const* note) const;
    virtual bool IsOutOfRange(LayoutInfo const* record) const;
    // The left of the note's box.
    virtual double XPosition(LayoutInfo const* record) const;
    // The length in points of the note's span, not an x.
    virtual double XEnd(LayoutInfo const* record) const;
    // The width of the note's box.
    virtual double Width(LayoutInfo const* record) const;
    // The date at x, the exact inverse of a dated note's XPosition; "never" without a width.
    virtual STime DateFor(double x) const;

    virtual double XNoDate() const { return xNoDate_; }
    virtual double XOutOfRange() const { return xOutOfRange_; }
    virtual void SetXOutOfRange(double x) { xOutOfRange_ = x; }
    virtual double XStart() const { return xStart_; }
    virtual void SetXStart(double x) { xStart_ = x; }
    virtual double Margin() const { return margin_; }
    virtual double MinWidth() const { return minWidth_; }
    virtual double ViewMargin() const { return viewMargin_; }
    virtual double Width() const { return width_; }
    virtual void SetWidth(double width) { width_ = width; }

    virtual std::string StartAttribute() const { return startAttribute_; }
    virtual void SetStartAttribute(std::string const& name) { startAttribute_ = name; }
    virtual std::string EndAttribute() const { return endAttribute_; }
    virtual void SetEndAttribute(std::string const& name) { endAttribute_ = name; }
    virtual bool Locked() const { return locked_; }
    virtual void SetLocked(bool flag) { locked_ = flag; }
    virtual std::string BandLabels() const { return bandLabels_; }
    virtual void SetBandLabels(std::string const& labels) { bandLabels_ = labels; }

    // The bottom of each band, in band order.
    virtual std::vector<double>& BandEnds() { return bandEnds_; }
    virtual std::vector<double> const& BandEnds() const { return bandEnds_; }
    // The x of each grid tic the scale drew last.
    virtual std::vector<double>& GridPositions() { return gridPositions_; }
    virtual std::vector<double> const& GridPositions() const { return gridPositions_; }

    virtual PColor BackgroundColor() const { return backgroundColor_; }
    virtual PColor TimelineColor() const { return timelineColor_; }
    virtual PColor GridColor() const { return gridColor_; }
    virtual PColor BandLabelColor() const { return bandLabelColor_; }
    virtual double DrawingTextSize() const { return drawingTextSize_; }
    virtual void SetDrawingTextSize(double size) { drawingTextSize_ = size; }

private:
    STime StartOf(Node const* note) const;
    STime Clamped(STime const& date) const;

    double xNoDate_ = 0;
    double xOutOfRange_ = 0;
    double xStart_ = 0;
    double minWidth_ = 0;
    double margin_ = 0;
    double viewMargin_ = 32;
    STime first_ = STime::Never();
    STime last_ = STime::Never();
    std::string startAttribute_;
    std::string endAttribute_;
    bool locked_ = false;
    std::vector<double> bandEnds_;
    std::vector<double> gridPositions_;
    std::string bandLabels_;
    PColor backgroundColor_;
    PColor timelineColor_;
    PColor gridColor_;
    PColor bandLabelColor_;
    std::unique_ptr<SFont> font_;
    double drawingTextSize_ = 0;
    double width_ = 0;
};

}  // namespace weft

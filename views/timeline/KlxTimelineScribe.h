#pragma once

#include <memory>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;
class LayoutMap;
class PStyle;
class TimelineBandInfo;
class TimelineInfo;

// Paints what a timeline shows besides its notes and its axis: the captioned areas of
// undated and out-of-range notes, the tint of the dated area, the band stripes with their
// labels, the grid at the scale's tics and the markers dropped from notes; and redraws a
// band label to highlight it. A new one serves each drawing pass.
class KlxTimelineScribe {
public:
    static PColor NoDateColor() { return PColor(0xE000, 0xE000, 0xFFFF); }
    static PColor OutOfRangeColor() { return PColor(0xFFFF, 0xFFFF, 0xE000); }

    explicit KlxTimelineScribe(LayoutMap* layout) : layout_(layout) {}
    virtual ~KlxTimelineScribe() = default;

    virtual TimelineInfo& Timeline() const;
    // The dated area from the top of the view to the bottom of the frame.
    virtual SRect Bounds() const;
    virtual double ViewMargin() const { return 8; }
    // 20, 28 or 36 points by the drawing text size.
    virtual double LabelSize() const;
    virtual std::unique_ptr<PStyle> CreateLabelStyle(PColor const& colour) const;
    virtual void DrawBackground();
    virtual void DrawNoDate();
    virtual void DrawOutOfRange();
    virtual void DrawBands(PColor const& colour);
    virtual void DrawBand(TimelineBandInfo const& band, PColor const& colour);
    virtual void DrawGrid();
    virtual void DrawTimelineMarker(LayoutInfo const* record);
    // While a note is dragged: a line joining the notes whose starts stand where its start
    // stands, and one joining the spans that end where it ends.
    virtual void DrawGuides();
    virtual void DrawStartGuides();
    virtual void DrawEndGuides();
    virtual void HighlightBand(int band);
    virtual void UnHighlightBand(int band);
    virtual int NumberOfBands() const;
    virtual TimelineBandInfo BandInfo(int band) const;
    // Darkened the less the more bands there are; odd bands mixed with the timeline colour.
    virtual PColor BandLabelColor(PColor const& colour, int band) const;

    DC* GetDC() const { return dc_; }
    void SetDC(DC* dc) { dc_ = dc; }
    SRect Frame() const { return frame_; }
    void SetFrame(SRect const& frame) { frame_ = frame; }
    LayoutMap* Layout() const { return layout_; }

private:
    void DrawLabel(int band, PColor const& colour);
    // The dragged note's record, or none.
    LayoutInfo const* GuideRecord() const;
    void DrawGuide(double x, double from, double to);

    DC* dc_ = nullptr;
    SRect frame_;
    LayoutMap* layout_;
};

}  // namespace weft

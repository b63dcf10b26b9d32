#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"

namespace weft {

class AAValue;
class LayoutInfo;

// Chooses the fill and border colours of treemap rectangles: the colour expression's value
// for each note is placed within the range of values met since the last reset, and the fill
// mixes the start and end colours in hue, saturation, value and opacity by that place, the
// shorter way round the colour circle. Main thread only.
class TreemapColorChooser {
public:
    TreemapColorChooser();
    virtual ~TreemapColorChooser();
    TreemapColorChooser(TreemapColorChooser const&) = delete;
    TreemapColorChooser& operator=(TreemapColorChooser const&) = delete;

    // Set directly; parsed by Reset.
    std::string colorExpression;
    std::string borderColorExpression;

    void SetColors(PColor const& start, PColor const& end);
    PColor StartColor() const { return start_; }
    PColor EndColor() const { return end_; }
    // Parses both expressions and forgets the values met.
    void Reset();
    // The note's colour value (0 without an expression), kept in its record and taken into
    // the range.
    double Evaluate(LayoutInfo* record);
    // The fill for the record's colour value.
    PColor ColorFor(LayoutInfo const* record);
    PColor BorderColorFor(LayoutInfo const* record) const;

private:
    std::unique_ptr<AAValue> colour_;
    std::unique_ptr<AAValue> border_;
    // The range starts at the first value met, so that any values spread over the colours.
    bool metAny_ = false;
    double least_ = 0;
    double greatest_ = 0;
    PColor start_;
    PColor end_;
    double startHue_ = 0, startSaturation_ = 0, startValue_ = 0, startAlpha_ = 1;
    double endHue_ = 0, endSaturation_ = 0, endValue_ = 0, endAlpha_ = 1;
};

}  // namespace weft

#pragma once

#include "foundation/graphics/PangoHandles.h"

namespace weft {

// A platform font as resolved for one name, size and style, with its line measures. It never
// changes once made, so every SFont of that name, size and style shares one, on any thread.
class ResolvedFont {
public:
    explicit ResolvedFont(PangoFontDescriptionPtr description);
    ResolvedFont(const ResolvedFont&) = delete;
    ResolvedFont& operator=(const ResolvedFont&) = delete;

    const PangoFontDescription* Description() const { return description_.get(); }
    float Ascent() const { return ascent_; }
    // Positive: the distance from the baseline down to the lowest descender.
    float Descent() const { return descent_; }
    float Leading() const { return leading_; }

private:
    PangoFontDescriptionPtr description_;
    float ascent_ = 0;
    float descent_ = 0;
    float leading_ = 0;
};

}  // namespace weft

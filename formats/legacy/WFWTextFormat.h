#pragma once

#include <string>

#include "model/text/StyleElement.h"
#include "foundation/richtext/AttributedString.h"

namespace weft {

// The look legacy text takes in the model: one font, magnified, whatever font the runs name.
class WFWTextFormat {
public:
    std::string FontName() const { return "Cochin"; }
    double FontSize() const { return 24; }
    double Magnification() const { return 1.4; }

    // The look of text no run covers: the format's font alone.
    platform::TextAttributes TextStyle() const;
    // A run's font: the format's font at the run's size times the magnification (at single
    // precision), bold and italic as the run's face says. Other attributes are the defaults.
    platform::TextAttributes FontFor(StyleElement const& run) const;
};

}  // namespace weft

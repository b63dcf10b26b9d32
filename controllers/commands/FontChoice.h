#pragma once

#include <optional>
#include <string>

#include "foundation/graphics/SFont.h"

namespace weft {

// What the user changed in the font dialog against the font it showed: only the parts set
// are applied to each note's font, so notes keep what the user left alone.
struct FontChoice {
    std::optional<std::string> family;
    std::optional<double> size;
    std::optional<bool> bold;

    // The parts of the picked font that differ from the shown one.
    static FontChoice Between(SFont const& shown, std::string const& family, double size, bool bold);

    bool empty() const { return !family && !size && !bold; }
    // The font with the chosen parts applied.
    SFont convertFont(SFont const& font) const;
};

}  // namespace weft

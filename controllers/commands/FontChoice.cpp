#include "controllers/commands/FontChoice.h"

#include <cmath>

namespace weft {

namespace {

// A dialog hands sizes back in its own steps; a size within them is the one it was shown.
constexpr double kSizeStep = 0.01;

}  // namespace

FontChoice FontChoice::Between(SFont const& shown, std::string const& family, double size, bool bold) {
    FontChoice choice;
    if (family != shown.Name()) choice.family = family;
    if (std::abs(size - shown.GetSize()) > kSizeStep) choice.size = size;
    if (bold != shown.IsBold()) choice.bold = bold;
    return choice;
}

SFont FontChoice::convertFont(SFont const& font) const {
    SFont converted(family.value_or(font.Name()), static_cast<float>(size.value_or(font.GetSize())));
    int style = font.GetStyle();
    if (bold) style = *bold ? (style | SFont::kBold) : (style & ~SFont::kBold);
    converted.SetStyle(style);
    return converted;
}

}  // namespace weft

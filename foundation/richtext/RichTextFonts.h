#pragma once

#include "foundation/graphics/PangoHandles.h"
#include "foundation/richtext/AttributedString.h"

namespace weft::platform {

// The installed font for a run, found through the pinned font map: the family the text
// names at its size and faces, or the map's stand-in for it.
PangoFontDescriptionPtr FontOf(const TextAttributes& attributes);

}  // namespace weft::platform

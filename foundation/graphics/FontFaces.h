#pragma once

#include <string>

#include "foundation/graphics/PangoHandles.h"

namespace weft {

// What the installed (pinned) fonts offer, asked of fontconfig.

// Whether the family name names a font of its own or an alias of one, rather than
// falling through to the default font.
bool FamilyExists(const std::string& family);

// Whether the family has a face that is bold and/or italic as asked. A face that
// fontconfig would only synthesise (slanted or emboldened) does not count.
bool HasFace(const std::string& family, bool bold, bool italic);

// A font of the family at an absolute size, so that one point is one unit of the drawing
// context whatever the screen.
PangoFontDescriptionPtr DescribeFont(const std::string& family, double size, bool bold, bool italic);

// Asks for the bold and italic faces, or the plain ones.
void SetTraits(PangoFontDescription* font, bool bold, bool italic);

}  // namespace weft

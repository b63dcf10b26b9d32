/*
 * Points fontconfig at the bundle's configuration through the environment, leaving an existing
 * setting alone.
 */
#include "platform/Fonts.h"

#include <cstdlib>

#include "platform/Folders.h"

namespace weft::platform {

void PinFonts() {
    auto file = BundleFolder() / "fonts" / "fonts.conf";
    setenv("FONTCONFIG_FILE", file.c_str(), 0);
}

}  // namespace weft::platform

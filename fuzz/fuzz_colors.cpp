// Reads arbitrary colour text, and checks that the colour written back reads as the same colour.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/graphics/PColor.h"

// The same input is read as a colour, as RGBA text and as the source of a modifier; the modified
// colour then goes through RGBA text and back, the unmodified one through AsString and FromString.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    weft::PColor colour(text);
    weft::PColor::FromRGBAString(text, colour);
    const std::string modifier = weft::PColor::Modifier(text);
    weft::PColor::BaseColor(text);
    const weft::PColor modified = colour.Modify(modifier).Lighter(2).Darker(3).Warmer();

    weft::PColor again;
    if (!weft::PColor::FromRGBAString(modified.ToRGBAString(), again)) std::abort();
    // Texts are compared, not colours, so rounding in the first write does not count as a
    // difference.
    if (again.ToRGBAString() != modified.ToRGBAString()) std::abort();
    if (!weft::PColor::FromString(colour.AsString(), again) || again.AsString() != colour.AsString())
        std::abort();
    return 0;
}

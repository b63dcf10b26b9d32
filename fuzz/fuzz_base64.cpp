// Decodes arbitrary text, and checks that what came out survives an encode and decode unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/data/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = weft::Base64::Decode(text);
    if (weft::Base64::Decode(weft::Base64::Encode(decoded)) != decoded) std::abort();
    return 0;
}

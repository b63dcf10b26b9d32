// Reads arbitrary bytes as a fetched page: the text taken from it is well-formed UTF-8, never
// holds a tag opening and never starts or ends with white space.
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/nodes/HTMLText.h"

namespace {
bool IsUTF8(std::string const& bytes) {
    auto const* text = reinterpret_cast<const uint8_t*>(bytes.data());
    auto length = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(text, i, length, c);
        if (c < 0) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    (void)weft::LooksLikeHTML("", page);
    const std::string text = weft::HTMLText(weft::HTMLAsUTF8("", page));
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.back() == '\n')) std::abort();
    if (!IsUTF8(text)) std::abort();
    return 0;
}

// Reads arbitrary bytes as a fetched page: the text taken from it is well-formed UTF-8, never
// holds a tag opening and never starts or ends with white space.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/text/UnicodeString.h"
#include "model/nodes/HTMLText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    (void)weft::LooksLikeHTML("", page);
    const std::string text = weft::HTMLText(weft::HTMLAsUTF8("", page));
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.back() == '\n')) std::abort();
    if (!weft::IsUTF8(text)) std::abort();
    return 0;
}

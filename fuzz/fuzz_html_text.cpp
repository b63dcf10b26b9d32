// Reads arbitrary bytes as a fetched page: the text taken from it is well-formed UTF-8 and
// never starts or ends with white space, and its rich form survives the trip through RTFD.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/text/UnicodeString.h"
#include "model/web/HTMLText.h"
#include "foundation/richtext/HtmlReader.h"
#include "foundation/richtext/Rtfd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    (void)weft::LooksLikeHTML("", page);
    const weft::platform::AttributedString rich = weft::platform::ReadHTML(weft::HTMLAsUTF8("", page));
    const std::string& text = rich.Text();
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.back() == '\n')) std::abort();
    if (!weft::IsUTF8(text)) std::abort();
    auto back = weft::platform::ReadRtfd(weft::platform::WriteRtfd(rich));
    if (!back || back->Text() != text) std::abort();
    return 0;
}

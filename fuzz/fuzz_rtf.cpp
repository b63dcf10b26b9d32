// Reads arbitrary bytes as RTF and as flattened RTFD, and checks that RTF written from what was
// read reads back as the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/Rtfd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    weft::platform::RtfdToRtf(bytes);
    const auto text = weft::platform::ReadRtf(bytes);
    if (!text) return 0;
    std::size_t covered = 0;
    for (const auto& run : text->Runs()) {
        if (run.start != covered || run.length == 0) std::abort();
        covered += run.length;
    }
    if (covered != text->Length()) std::abort();

    const auto again = weft::platform::ReadRtf(weft::platform::WriteRtf(*text));
    if (!again || again->Text() != text->WithoutAttachments().Text()) std::abort();
    const auto unflattened = weft::platform::ReadRtfd(weft::platform::WriteRtfd(*text));
    if (!unflattened || unflattened->Text() != text->Text()) std::abort();
    return 0;
}

// Reads arbitrary text as a date and as a duration, moves and formats a date by it, and checks
// that what is written reads back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/time/DateTranslator.h"
#include "foundation/time/STimeInterval.h"
#include "foundation/time/TimeSettings.h"

namespace {

bool Pinned() {
    weft::TimeSettings::SetLocale("en_US");
    weft::TimeSettings::SetTimeZone("GMT+05:30");
    weft::TimeSettings::PinNow(1362475230);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool pinned = Pinned();
    (void)pinned;
    if (size > 256) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);

    std::string written = weft::STimeInterval::FromString(text).ToString();
    if (weft::STimeInterval::FromString(written).ToString() != written) std::abort();

    weft::DateTranslator translator(text);
    weft::STime time = translator.GetTime();
    (void)weft::STime::IsDate(text);
    weft::DateComponents fields = time.GetComponents();
    bool writable =
        fields.era == 1 && fields.year > 1900 && fields.year < 2200;  // the fixed forms write no era
    if (translator.IsValid() && !time.IsNever() && writable) {
        if (weft::STime::For(time.ISO8601DateString()) != time) std::abort();
        (void)time.RFC822DateString();
    }

    weft::STime start(1362475230.0);
    (void)start.Add(text).AsExportString("y-M0-D h:mm:s");
    (void)start.SetTime(text);
    (void)start.AsExportString(text);
    return 0;
}

// Reads arbitrary bytes as a preferences element, then checks that the settings written
// read back as they are: the written text parses, and writing what was read gives it again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/settings/Prefs.h"
#include "foundation/xml/XMLWriter.h"

// Fontconfig keeps its configuration, read for the default text font, for the whole process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

std::string Written(weft::Prefs const& prefs) {
    weft::XMLWriter writer;
    prefs.ToXML(writer);
    return writer.Result();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static weft::Prefs const defaults(nullptr, nullptr);
    weft::Prefs prefs(defaults);
    prefs.FromXML(std::string(reinterpret_cast<const char*>(data), size));
    std::string written = Written(prefs);
    weft::Prefs again(defaults);
    if (!again.FromXML(written)) std::abort();
    if (Written(again) != written) std::abort();
    return 0;
}

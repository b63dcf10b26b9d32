// Parses arbitrary text as an export template and writes it for notes of a small document:
// nothing may crash, hang or throw. The document is not trusted, so no command a template
// names is ever run.
#include <cstdint>
#include <sstream>
#include <string>

#include "export/ExportServices.h"
#include "export/ExportTemplate.h"
#include "fuzz/SmallDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool const exportInstalled = (weft::InstallExport(), true);
    static weft::fuzz::SmallDocument document;
    (void)exportInstalled;
    std::string text(reinterpret_cast<const char*>(data), size);
    weft::ExportTemplate page(text, nullptr, nullptr);
    std::ostringstream out;
    page.Export(out, document.note, document.note, nullptr);
    page.Export(out, nullptr, nullptr, nullptr);
    (void)page.ParseTemplate(text, document.note->Father());
    return 0;
}

// Reads arbitrary bytes as a legacy binary document. The records and the reader must agree on
// whether the bytes are sound; a refused document is left as it was, and a read one holds one
// note per record in a tree that every note reaches the root of.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "formats/legacy/WFWFile.h"
#include "formats/legacy/WFWRecords.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

// Fontconfig keeps its configuration, read for the default text font, for the whole process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    weft::WFWRecords records;
    const bool sound = records.Read(bytes);
    if (!sound && records.ErrorMessage().empty()) std::abort();

    // Making a document is slow, and a refused read must leave one untouched: refused bytes
    // all go to one document, which must stay as it was made.
    if (!sound) {
        static weft::Hypertext untouched;
        weft::WFWFile file(&untouched);
        if (file.Read(bytes) != (size == 0)) std::abort();
        if (size > 0 && file.ErrorMessage().empty()) std::abort();
        if (untouched.CellCount() != 1 || untouched.Root()->Son() != nullptr) std::abort();
        return 0;
    }
    weft::Hypertext document;
    weft::WFWFile file(&document);
    if (!file.Read(bytes)) std::abort();
    const std::size_t notes = file.Nodes().size();
    if (notes != records.Cells().size()) std::abort();
    if (document.CellCount() != static_cast<int>(notes > 0 ? notes : 1)) std::abort();
    for (weft::Node* note : file.Nodes()) {
        std::size_t steps = 0;
        for (weft::Node* up = note; up != document.Root(); up = up->Father())
            if (up == nullptr || ++steps > notes) std::abort();
    }
    return 0;
}

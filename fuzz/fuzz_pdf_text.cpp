// Reads arbitrary bytes dropped as a PDF file: the note is named after the file whatever its
// text, which may be none.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "exchange/import/Importable.h"
#include "fuzz/ImportDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    static std::string const path = "/tmp/weft-fuzz-" + std::to_string(getpid()) + ".pdf";
    std::ofstream(path, std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);
    weft::Node* note = weft::Node::Create("untitled", document.Root(), nullptr, 0, 0);
    auto pdf = weft::Importable::CreateForFile(weft::SFile(path));
    pdf->Import(note, document.Root(), nullptr);
    if (!pdf->IsValid() || note->Name() != weft::SFile(path).Name()) std::abort();
    weft::fuzz::AssertSavedAndReopened(document);
    return 0;
}

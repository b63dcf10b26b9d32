// Reads arbitrary bytes as a property list: as a library program's book record pasted through
// the import manager, and as a web archive dropped as a file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "exchange/import/ImportManager.h"
#include "exchange/import/Importable.h"
#include "exchange/import/PropertyListRecord.h"
#include "fuzz/ImportDocument.h"
#include "fuzz/OneItemSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    std::string const bytes(reinterpret_cast<const char*>(data), size);
    if (auto record = weft::PropertyListRecord::Read(bytes)) {
        if (auto page = record->Dictionary("WebMainResource")) page->Data("WebResourceData");
        record->String("title");
    }
    weft::PasteboardData item;
    item.Put(weft::PasteboardKinds::kDeliciousMonster, bytes);
    weft::fuzz::Paste(document, item);

    static std::string const path = "/tmp/weft-fuzz-" + std::to_string(getpid()) + ".webarchive";
    std::ofstream(path, std::ios::binary) << bytes;
    auto archive = weft::Importable::CreateForFile(weft::SFile(path));
    archive->Import(weft::Node::Create("archive", document.Root(), nullptr, 0, 0), document.Root(), nullptr);
    weft::fuzz::AssertSavedAndReopened(document);
    return 0;
}

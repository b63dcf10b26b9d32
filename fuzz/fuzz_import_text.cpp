// Pastes arbitrary text, plain or (first byte odd) rich, through the import manager: the name
// chosen from it and the readers of the text sequence. Whatever was made saves, and opens again
// with the same notes.
#include <cstdint>
#include <string>

#include "exchange/import/ImportManager.h"
#include "fuzz/ImportDocument.h"
#include "fuzz/OneItemSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    std::string const text(reinterpret_cast<const char*>(data) + 1, size - 1);
    weft::PasteboardData item;
    if (data[0] % 2 != 0) item.Put(weft::PasteboardKinds::kRTF, text);
    item.Put(weft::PasteboardKinds::kPlainText, text);
    weft::fuzz::Paste(document, item);
    weft::fuzz::AssertSavedAndReopened(document);
    return 0;
}

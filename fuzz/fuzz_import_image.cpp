// Pastes arbitrary bytes as a picture, as an adornment and as a note holding it as TIFF.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/import/ImportManager.h"
#include "exchange/import/ImportedImage.h"
#include "fuzz/ImportDocument.h"
#include "fuzz/OneItemSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    std::string const bytes(reinterpret_cast<const char*>(data), size);
    if (auto image = weft::ImportedImage::FromBytes(bytes)) {
        if (image->Width() <= 0 || image->Height() <= 0) std::abort();
        image->TIFF();
    }
    weft::PasteboardData item;
    item.Put(weft::PasteboardKinds::kImage, bytes);
    weft::fuzz::Paste(document, item);
    weft::fuzz::AssertSavedAndReopened(document);
    return 0;
}

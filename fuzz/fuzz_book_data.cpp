// Reads arbitrary text as a book-data reply. Nothing is found unless the root's first child is
// "data".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/web/BookData.h"
#include "foundation/xml/XMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const reply(reinterpret_cast<const char*>(data), size);
    weft::BookData const book = weft::BookData::Read(reply);
    if (!book.authors && !book.publisher) return 0;
    weft::XMLReader reader;
    reader.Parse(reply);
    weft::XMLItem const* root = reader.GetRoot();
    if (root == nullptr || root->Son() == nullptr || !root->Son()->Is("data")) std::abort();
    return 0;
}

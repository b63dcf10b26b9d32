// Reads arbitrary text as a tab-indented outline and as a tab-separated table into notes. The
// first byte picks the outline's line ending, a line feed or a carriage return. A table that
// says it is valid has at least two columns and two rows and makes one note per row after the
// header. Whatever was read saves, and opens again with the same notes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/readers/Spreadsheet.h"
#include "exchange/readers/TabbedTextReader.h"
#include "fuzz/ImportDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    std::string const text(reinterpret_cast<const char*>(data) + 1, size - 1);
    weft::Node* outline = weft::Node::Create("Outline", document.Root(), nullptr, 0, 0);
    weft::TabbedTextReader reader(outline);
    reader.LineEnding(data[0] % 2 == 0 ? '\n' : '\r');
    if (reader.CanRead(text)) reader.Parse(text);

    weft::Node* table = weft::Node::Create("Table", document.Root(), nullptr, 0, 0);
    weft::Spreadsheet sheet(text);
    sheet.For(table);
    if (!sheet.IsValid()) {
        if (table->Son() != nullptr) std::abort();
    } else {
        if (sheet.cols() < 2 || sheet.rows() < 2) std::abort();
        std::size_t notes = 0;
        for (weft::Node* note = table->Son(); note != nullptr; note = note->Brother()) ++notes;
        if (notes != sheet.rows() - 1) std::abort();
    }
    weft::fuzz::AssertSavedAndReopened(document);
    return 0;
}

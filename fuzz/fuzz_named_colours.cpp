// Reads arbitrary bytes as a colours file (up to the first NUL) and colour text (after it):
// translates the text through the table read, and checks that the table written as a colours
// section reads back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Colors.h"
#include "model/attributes/VeskaColorReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    weft::Colors table;
    weft::VeskaColorReader(&table).Parse(input.substr(0, split));
    if (split != std::string::npos) (void)table.TranslateColor(input.substr(split + 1));

    weft::XMLWriter writer;
    table.ToXML(writer);
    weft::Colors copy;
    if (!weft::VeskaColorReader(&copy).Parse(writer.Result())) std::abort();
    auto written = table.Entries();
    auto read = copy.Entries();
    if (written.size() != read.size()) std::abort();
    for (auto a = written.begin(), b = read.begin(); a != written.end(); ++a, ++b)
        if (a->first != b->first || weft::PColor::ToString(a->second) != weft::PColor::ToString(b->second))
            std::abort();
    return 0;
}

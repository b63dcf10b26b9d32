// Reads arbitrary bytes as XML, whole and as a stream cut into small blocks, then asks every
// attribute of the tree for each typed value. Both ways of reading must reach the same verdict.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/xml/XMLReader.h"

namespace {

// Walks the tree without recursion, so deep documents test the reader rather than the stack.
int Walk(weft::XMLItem const* root) {
    int items = 0;
    std::vector<weft::XMLItem const*> pending;
    if (root) pending.push_back(root);
    while (!pending.empty()) {
        weft::XMLItem const* item = pending.back();
        pending.pop_back();
        ++items;
        for (auto const& [name, value] : item->Attributes()) {
            (void)item->GetLong(name);
            (void)item->GetUnsignedLong(name);
            (void)item->GetDouble(name);
            (void)item->GetBoolean(name);
            (void)item->GetColor(name);
        }
        (void)item->TrimmedText();
        (void)item->TextAsInt();
        for (weft::XMLItem const* child : item->Children()) pending.push_back(child);
    }
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    weft::XMLReader whole;
    const bool wholeRead = whole.Parse(text);
    const int wholeItems = Walk(whole.GetRoot());

    weft::XMLReader streamed;
    std::istringstream in(text);
    const bool streamRead = streamed.Parse(in, size > 0 ? 1 + data[0] % 61 : 0);
    const int streamItems = Walk(streamed.GetRoot());

    // expat may name a different error when the bytes come in pieces, but never a different verdict.
    if (wholeRead != streamRead) std::abort();
    if (wholeRead && wholeItems != streamItems) std::abort();
    if (!wholeRead && (whole.ErrorMessage().rfind("XML error:", 0) != 0 ||
                       streamed.ErrorMessage().rfind("XML error:", 0) != 0))
        std::abort();
    return 0;
}

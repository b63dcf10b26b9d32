// Reads arbitrary bytes as XML, whole and as a stream cut into small blocks, then asks every
// attribute of the tree for each typed value. Both ways of reading must reach the same verdict
// and, when they succeed, the same tree, which a copy of it must answer alike too.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/xml/XMLReader.h"

namespace {

void Append(std::string& digest, std::string_view text) {
    digest += std::to_string(text.size());
    digest += ':';
    digest += text;
}

// Everything the tree holds, in document order, walked without recursion so that deep documents
// test the reader rather than the stack.
std::string Walk(weft::XMLItem const* root) {
    std::string digest;
    std::vector<weft::XMLItem const*> pending;
    if (root) pending.push_back(root);
    while (!pending.empty()) {
        weft::XMLItem const* item = pending.back();
        pending.pop_back();
        Append(digest, item->Namespace());
        Append(digest, item->Kind());
        for (auto [name, value] : item->Attributes()) {
            if (item->Get(name) != value) std::abort();
            Append(digest, name);
            Append(digest, value);
            (void)item->GetLong(name);
            (void)item->GetUnsignedLong(name);
            (void)item->GetDouble(name);
            (void)item->GetBoolean(name);
            (void)item->GetColor(name);
        }
        Append(digest, item->Text());
        (void)item->TrimmedText();
        (void)item->TextAsInt();
        digest += std::to_string(item->ChildCount());
        for (weft::XMLItem const* child = item->LastChild(); child; child = child->ElderBrother())
            pending.push_back(child);
    }
    return digest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    weft::XMLReader whole;
    const bool wholeRead = whole.Parse(text);
    const std::string wholeTree = Walk(whole.GetRoot());

    weft::XMLReader streamed;
    std::istringstream in(text);
    const bool streamRead = streamed.Parse(in, size > 0 ? 1 + data[0] % 61 : 0);
    const std::string streamTree = Walk(streamed.GetRoot());

    // expat may name a different error when the bytes come in pieces, but never a different verdict.
    if (wholeRead != streamRead) std::abort();
    if (wholeRead && wholeTree != streamTree) std::abort();
    if (!wholeRead && (whole.ErrorMessage().rfind("XML error:", 0) != 0 ||
                       streamed.ErrorMessage().rfind("XML error:", 0) != 0))
        std::abort();
    if (whole.GetRoot() && Walk(whole.GetRoot()->Copy().get()) != wholeTree) std::abort();
    return 0;
}

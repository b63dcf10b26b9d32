// Reads arbitrary text as JSON and asks every value of the result every question.
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/data/JsonParser.h"

namespace {

bool IsLeaf(const weft::JsonToken& token) {
    return token.empty() && token.Members().empty();
}

// Children are reached by reference, and the queries that answer a copy are asked only where the
// copy is a leaf, so one input costs time and memory in proportion to its size whatever its depth.
void Visit(const weft::JsonToken& token) {
    (void)token.Value();
    (void)token.AsNumber();
    (void)token.AsSet();
    (void)token[-1];
    (void)token[static_cast<int>(token.Length())];
    if (!token.empty() && IsLeaf(token.Items().front())) (void)token[0];
    const auto member = token.Members().find("a");
    if (member == token.Members().end() || IsLeaf(member->second)) (void)token.Get("a", "default");
    for (const auto& item : token.Items()) Visit(item);
    for (const auto& [name, value] : token.Members()) Visit(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    weft::JsonParser parser(in);
    Visit(parser.Parse());
    return 0;
}

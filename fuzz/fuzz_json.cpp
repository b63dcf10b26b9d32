// Reads arbitrary text as JSON and asks every value of the result every question.
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/data/JsonParser.h"

namespace {

void Visit(const weft::JsonToken& token) {
    (void)token.Value();
    (void)token.AsNumber();
    (void)token.AsSet();
    (void)token[0];
    (void)token[static_cast<int>(token.Length())];
    (void)token.Get("a", "default");
    for (int i = 0; i < static_cast<int>(token.Length()); ++i) Visit(token[i]);
    for (const auto& [name, member] : token.Members()) Visit(member);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    weft::JsonParser parser(in);
    Visit(parser.Parse());
    return 0;
}

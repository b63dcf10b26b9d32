// Text conversions are cached per string, and the tokenizers run over every stored expression.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "foundation/text/Parser.h"
#include "foundation/text/UnicodeString.h"

namespace {

// Times string conversion, parenthesis tokenizing and trimming at two input sizes, 10 and 1000
// repeats. All but the tokenizer's input repeat a 17-byte piece of 13 characters, three of them
// multi-byte, so byte and character counts differ. Source text is built before the timed loop.
std::string Sample(int repeats) {
    std::string text;
    for (int i = 0; i < repeats; ++i) text += "caf\xC3\xA9 na\xC3\xAFve \xE2\x80\xA2 ";
    return text;
}

// Constructs a new string object each pass, so no pass can reuse a conversion cached by an earlier
// one.
void BM_UnicodeStringFirstSize(benchmark::State& state) {
    std::string text = Sample(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(weft::UnicodeString(text).size());
}
BENCHMARK(BM_UnicodeStringFirstSize)->Arg(10)->Arg(1000);

void BM_UnicodeStringCachedAt(benchmark::State& state) {
    weft::UnicodeString text(Sample(static_cast<int>(state.range(0))));
    int i = 0;
    // Indexes stay within 0 to 49; the shortest text has 10 * 13 = 130 characters.
    for (auto _ : state) benchmark::DoNotOptimize(text.at(i++ % 50));
}
BENCHMARK(BM_UnicodeStringCachedAt)->Arg(10)->Arg(1000);

void BM_MacRomanRoundTrip(benchmark::State& state) {
    std::string text = Sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string macRoman = weft::UnicodeString(text).MacRoman();
        benchmark::DoNotOptimize(weft::UnicodeStringFromMacRoman(macRoman).UTF8());
    }
}
BENCHMARK(BM_MacRomanRoundTrip)->Arg(10)->Arg(1000);

void BM_ParenParser(benchmark::State& state) {
    std::string expression = "(";
    // The nested call and the quoted ")" both put closing parentheses before the one that ends the
    // expression.
    for (int i = 0; i < state.range(0); ++i) expression += "$Name(child) + \"a) b\" + ";
    expression += "1)^";
    for (auto _ : state) {
        // Reading uses up a stream, so each pass needs its own.
        std::istringstream stream(expression);
        weft::ParenParser parser(stream);
        benchmark::DoNotOptimize(parser.Token());
    }
}
BENCHMARK(BM_ParenParser)->Arg(10)->Arg(1000);

void BM_Trim(benchmark::State& state) {
    std::string text = "  \t" + Sample(static_cast<int>(state.range(0))) + "\n ";
    for (auto _ : state) benchmark::DoNotOptimize(weft::Parser::Trim(text));
}
BENCHMARK(BM_Trim)->Arg(10)->Arg(1000);

}  // namespace

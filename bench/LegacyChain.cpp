// Opening a legacy document whose notes form one chain, each the child of the one before, next
// to opening the same notes side by side under the root; "ratio" is the chain's time over the
// flat one's, which stays near 1 while opening is linear in the depth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/EmptyDocument.h"
#include "formats/document/Veska.h"
#include "formats/legacy/WFWFile.h"
#include "model/document/DocumentServices.h"
#include "tests/formats/legacy/LegacyDocumentBuilder.h"

namespace {

std::string Legacy(int notes, bool chain) {
    weft::test::LegacyDocumentBuilder builder;
    for (int i = 1; i <= notes; ++i) builder.cells.push_back({.id = static_cast<std::uint32_t>(i)});
    for (int i = 2; i <= notes; ++i)
        builder.parents.emplace_back(chain ? i - 1 : 1, static_cast<std::uint32_t>(i));
    return builder.Build();
}

double SecondsToOpen(std::string const& bytes) {
    auto start = std::chrono::steady_clock::now();
    auto document = std::make_unique<weft::Veska>(std::make_shared<weft::bench::NoKeyring>());
    weft::WFWFile(document.get()).Read(bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenLegacyChain(benchmark::State& state) {
    weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
    int const notes = static_cast<int>(state.range(0));
    std::string const chain = Legacy(notes, true);
    std::string const flat = Legacy(notes, false);
    double chainSeconds = 0, flatSeconds = 0;
    for (auto _ : state) {
        chainSeconds += SecondsToOpen(chain);
        flatSeconds += SecondsToOpen(flat);
    }
    state.counters["chain_s"] = chainSeconds / static_cast<double>(state.iterations());
    state.counters["flat_s"] = flatSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = chainSeconds / flatSeconds;
    state.SetLabel("ratio: the chain over the same notes side by side under the root");
    weft::DocumentServices::Install(nullptr);
}
BENCHMARK(BM_OpenLegacyChain)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// Pasting 10 MB of plain text that no reader claims: the import tries it as a reference, a
// table, a contact, OPML and an outline before it sets it as the note's text. Set beside setting
// the same text on a note directly; the ratio of the two times is reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bench/EmptyDocument.h"
#include "exchange/import/ImportManager.h"
#include "exchange/import/PasteboardKinds.h"
#include "formats/document/Veska.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "tests/exchange/import/FakeImportSource.h"

namespace {

using namespace weft;

constexpr std::size_t kBytes = 10 * 1024 * 1024;

// Prose in lines, without tabs, markup or record tags.
std::string const& Prose() {
    static std::string const text = [] {
        std::string out;
        int line = 0;
        while (out.size() < kBytes)
            out += "Line " + std::to_string(line++) + " of the long letter about tides, winds and harbours.\n";
        return out;
    }();
    return text;
}

void Paste(Veska& document) {
    test::FakeImportSource source = test::FakeImportSource::Of({{PasteboardKinds::kPlainText, Prose()}});
    Node* untitled = Node::Create("untitled", document.Root(), nullptr, 0, 0);
    ImportManager(source, untitled, document.Root()).Import();
}

void SetDirectly(Veska& document) {
    NodeText(Node::Create("untitled", document.Root(), nullptr, 0, 0)).SetText(Prose());
}

template <void (*Work)(Veska&)>
void BM_Text(benchmark::State& state) {
    Prose();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Veska> document = bench::NewDocument();
        state.ResumeTiming();
        Work(*document);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Prose().size()));
}
BENCHMARK(BM_Text<Paste>)->Name("BM_PasteThroughTheTextSequence")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Text<SetDirectly>)->Name("BM_SetOnANoteDirectly")->Unit(benchmark::kMillisecond)->Iterations(3);

// Both in turn in every iteration; "ratio" is how many times longer the paste takes.
void BM_PasteToSetRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Prose();
    Clock::duration paste{};
    Clock::duration set{};
    for (auto _ : state) {
        std::unique_ptr<Veska> document = bench::NewDocument();
        auto start = Clock::now();
        Paste(*document);
        auto middle = Clock::now();
        SetDirectly(*document);
        paste += middle - start;
        set += Clock::now() - middle;
        document.reset();
    }
    state.counters["ratio"] = std::chrono::duration<double>(paste).count() / std::chrono::duration<double>(set).count();
}
BENCHMARK(BM_PasteToSetRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

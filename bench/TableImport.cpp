// Importing a tab-separated table of 100,000 rows and 8 columns into notes: the columns are
// typed from their cells, user attributes made and one note made per row. Set beside splitting
// the same rows at tabs with a plain loop; the ratio of the two times is reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/EmptyDocument.h"
#include "exchange/readers/Spreadsheet.h"
#include "formats/document/Veska.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"

namespace {

using namespace weft;

constexpr int kRows = 100000;

// A header and kRows rows: a name, a price, a count, a yes/no flag, a date, a colour, a text and
// a remark, so that every column type the reader knows occurs.
std::string const& Table() {
    static std::string const text = [] {
        std::string out = "Name\tPrice\tCount\tIn stock\tDelivered\tColour\tText\tRemark\n";
        char const* colours[] = {"red", "green", "blue", "ochre"};
        for (int row = 0; row < kRows; ++row) {
            out += "Item " + std::to_string(row) + "\t$" + std::to_string(row % 5000) + ",250.75\t" +
                   std::to_string(row * 7 % 1000) + "\t" + (row % 3 == 0 ? "yes" : "no") + "\t2024-0" +
                   std::to_string(1 + row % 9) + "-1" + std::to_string(row % 10) + "\t" + colours[row % 4] +
                   "\tA few words about item " + std::to_string(row) + "\tkept as written\n";
        }
        return out;
    }();
    return text;
}

void Import(Veska& document) {
    Spreadsheet table(Table());
    table.For(Node::Create("Table", document.Root(), nullptr, 0, 0));
}

// The fields of every row, cut at tabs.
std::size_t Split() {
    std::string const& text = Table();
    std::vector<std::string> fields;
    std::size_t cells = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        fields.clear();
        for (std::size_t at = start; at <= end;) {
            std::size_t tab = text.find('\t', at);
            if (tab == std::string::npos || tab > end) tab = end;
            fields.emplace_back(text, at, tab - at);
            at = tab + 1;
        }
        cells += fields.size();
        start = end + 1;
    }
    return cells;
}

void BM_ImportTable(benchmark::State& state) {
    Table();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Veska> document = bench::NewDocument();
        state.ResumeTiming();
        Import(*document);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SplitAtTabs(benchmark::State& state) {
    Table();
    for (auto _ : state) benchmark::DoNotOptimize(Split());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SplitAtTabs)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; "ratio" is how many times longer the import takes.
void BM_ImportToSplitRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Table();
    Clock::duration import{};
    Clock::duration split{};
    for (auto _ : state) {
        std::unique_ptr<Veska> document = bench::NewDocument();
        auto start = Clock::now();
        Import(*document);
        auto middle = Clock::now();
        benchmark::DoNotOptimize(Split());
        import += middle - start;
        split += Clock::now() - middle;
        document.reset();
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(import).count() / std::chrono::duration<double>(split).count();
    state.SetLabel("ratio: the import over a plain loop splitting the same rows at tabs");
}
BENCHMARK(BM_ImportToSplitRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

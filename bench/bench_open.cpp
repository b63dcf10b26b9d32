// Opening a stored document: reading the file, parsing it and building every note, next to expat
// alone on the same bytes, and the memory the opening takes at its peak per note. Each figure is
// taken in a forked child that has opened nothing yet, as a program opening a document is. The
// opening meets fresh memory for every note it makes; expat, the anchor, touches almost none.
// Times are given in wall time and in CPU time of all the child's threads: the notes are made
// on a thread of their own, so the wall time hides what a second core does. The notes' words are
// taken on the index queue after the read, as the program has them taken once the document is on
// screen: the opening's figures leave them out, and cpu_with_words_x_expat counts them too.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "formats/keyring/Keyring.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "foundation/files/SFile.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "platform/OperationQueue.h"

#include "BenchDocument.h"
#include "FreshProcess.h"

namespace {

using bench::InFreshChild;
using bench::ParseWithExpat;
using bench::ResidentBytes;
using bench::Seconds;

// Opening never asks for a password.
class NoKeyring : public weft::Keyring {
public:
    std::optional<std::string> Lookup(std::string const&, std::string const&) const override { return {}; }
    bool Store(std::string const&, std::string const&, std::string const&) override { return false; }
};


// Seconds of CPU the process has used so far, on all its threads.
double CPUSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

// Opens the document as the program does: a fresh document, the file read and built into it.
// Answers the seconds taken, the CPU seconds, the peak memory above what the process held
// before, the notes made (-1 when the document could not be read), and the CPU seconds once
// the notes' words, taken on the index queue after the read, are taken too.
std::array<double, 5> Open(std::string const& path) {
    weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
    double before = ResidentBytes();
    double cpu = CPUSeconds();
    auto start = std::chrono::steady_clock::now();
    auto document = std::make_unique<weft::Veska>(std::make_shared<NoKeyring>());
    weft::SFile file(path);
    weft::VeskaReader reader(document->Root(), nullptr, true);
    if (!reader.Parse(file)) return {-1, -1, -1, -1, -1};
    double seconds = Seconds(start);
    double const opened = CPUSeconds();
    double const peak = PeakResidentBytes() - before;
    double notes = document->CellCount();
    document->TakeOwedWords();
    document->IndexQueue().WaitUntilAllFinished();
    double const withWords = CPUSeconds() - cpu;
    cpu = opened - cpu;
    // The child exits at once; taking the document apart is no part of opening it.
    (void)document.release();
    return {seconds, cpu, peak, notes, withWords};
}

void BM_OpenDocument(benchmark::State& state) {
    std::string path = bench::DocumentPath(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    double opening = 0, openingCPU = 0, wordsCPU = 0, expat = 0, expatCPU = 0, peak = 0, notes = 0;
    for (auto _ : state) {
        auto [open, cpu, bytes, made, withWords] = InFreshChild<5>([&] { return Open(path); });
        auto [floor, floorCPU] = InFreshChild<2>([&] {
            double const cpuStart = CPUSeconds();
            auto start = std::chrono::steady_clock::now();
            if (!ParseWithExpat(path)) return std::array<double, 2>{-1, -1};
            double const seconds = Seconds(start);
            return std::array<double, 2>{seconds, CPUSeconds() - cpuStart};
        });
        if (open < 0 || floor < 0) {
            state.SkipWithError("the document could not be read");
            return;
        }
        state.SetIterationTime(open);
        opening += open;
        openingCPU += cpu;
        wordsCPU += withWords;
        expat += floor;
        expatCPU += floorCPU;
        peak = std::max(peak, bytes);
        notes = made;
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["expat_ms"] = 1000 * expat / runs;
    state.counters["x_expat"] = opening / expat;
    state.counters["cpu_ms"] = 1000 * openingCPU / runs;
    state.counters["expat_cpu_ms"] = 1000 * expatCPU / runs;
    state.counters["cpu_x_expat"] = openingCPU / expatCPU;
    state.counters["cpu_with_words_x_expat"] = wordsCPU / expatCPU;
    state.SetLabel(
        "x_expat, cpu_x_expat: the opening over expat alone on the same bytes; cpu_with_words_x_expat: "
        "with the words taken after it");
    state.counters["notes"] = notes;
    state.counters["peak_bytes_per_note"] = peak / static_cast<double>(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_OpenDocument)->Arg(100'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Arg(1'000'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

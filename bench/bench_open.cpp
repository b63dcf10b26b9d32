// Opening a stored document: reading the file, parsing it and building every note, next to expat
// alone on the same bytes, and the memory the opening takes at its peak per note. Each figure is
// taken in a forked child that has opened nothing yet, as a program opening a document is. The
// opening meets fresh memory for every note it makes; expat, the anchor, touches almost none.
// Times are given in wall time and in CPU time of all the child's threads: the notes are made
// on a thread of their own, so the wall time hides what a second core does. The notes' words are
// taken on the index queue after the read, as the program has them taken once the document is on
// screen: the opening's figures leave them out, and cpu_with_words_x_expat counts them too.
//
// Each round parses the document with expat and then opens it, each in a child of its own, and the
// ratios are taken round by round: the two figures of a round meet about the same load, and one
// round slowed by other work moves the median of the rounds' ratios less than a ratio of sums.
// cpu_x_expat_lo and _hi are the lowest and highest of them, to show how far the load moved them.
// Expat goes first in every round, so that no opening follows another straight away, taking the
// pages the other just gave back. The kernel's share of the opening (sys_ms) is mostly fresh pages
// for the notes, whose price depends on the machine: a virtual machine may charge many times more
// for memory it has to give the process anew than for memory given back a moment ago.
// user_cpu_x_expat leaves the kernel out on both sides.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchDocument.h"
#include "FreshProcess.h"
#include "bench/EmptyDocument.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "foundation/files/SFile.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "platform/OperationQueue.h"

namespace {

using bench::InFreshChild;
using bench::ParseWithExpat;
using bench::ResidentBytes;
using bench::Seconds;

// Seconds of CPU the process has used so far, on all its threads.
double CPUSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Seconds of CPU the process has spent so far in its own code, on all its threads.
double UserSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) + 1e-6 * static_cast<double>(usage.ru_utime.tv_usec);
}

double Median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    std::size_t const middle = figures.size() / 2;
    return figures.size() % 2 == 1 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}

double PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

// Opens the document as the program does: a fresh document, the file read and built into it.
// Answers the seconds taken, the CPU seconds, the peak memory above what the process held
// before, the notes made (-1 when the document could not be read), the CPU seconds once the
// notes' words, taken on the index queue after the read, are taken too, and the CPU seconds of
// the opening spent in the program's own code rather than the kernel.
std::array<double, 6> Open(std::string const& path) {
    weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
    double before = ResidentBytes();
    double cpu = CPUSeconds();
    double user = UserSeconds();
    auto start = std::chrono::steady_clock::now();
    auto document = std::make_unique<weft::Veska>(std::make_shared<weft::bench::NoKeyring>());
    weft::SFile file(path);
    weft::VeskaReader reader(document->Root(), nullptr, true);
    if (!reader.Parse(file)) return {-1, -1, -1, -1, -1, -1};
    double seconds = Seconds(start);
    double const opened = CPUSeconds();
    user = UserSeconds() - user;
    double const peak = PeakResidentBytes() - before;
    double notes = document->CellCount();
    document->TakeOwedWords();
    document->IndexQueue().WaitUntilAllFinished();
    double const withWords = CPUSeconds() - cpu;
    cpu = opened - cpu;
    // The child exits at once; taking the document apart is no part of opening it.
    (void)document.release();
    return {seconds, cpu, peak, notes, withWords, user};
}

// Expat alone on the document: the seconds taken, the CPU seconds, and those in its own code.
std::array<double, 3> ParseAlone(std::string const& path) {
    double const cpu = CPUSeconds();
    double const user = UserSeconds();
    auto start = std::chrono::steady_clock::now();
    if (!ParseWithExpat(path)) return {-1, -1, -1};
    double const seconds = Seconds(start);
    return {seconds, CPUSeconds() - cpu, UserSeconds() - user};
}

void BM_OpenDocument(benchmark::State& state) {
    std::string path = bench::DocumentPath(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    std::vector<double> wallRatios, cpuRatios, userRatios, wordsRatios, openingCPU, sys, expatCPU, expatWall;
    double peak = 0, notes = 0;
    for (auto _ : state) {
        auto [floor, floorCPU, floorUser] = InFreshChild<3>([&] { return ParseAlone(path); });
        auto [open, cpu, bytes, made, withWords, user] = InFreshChild<6>([&] { return Open(path); });
        if (open < 0 || floor < 0) {
            state.SkipWithError("the document could not be read");
            return;
        }
        state.SetIterationTime(open);
        wallRatios.push_back(open / floor);
        cpuRatios.push_back(cpu / floorCPU);
        userRatios.push_back(user / floorUser);
        wordsRatios.push_back(withWords / floorCPU);
        openingCPU.push_back(cpu);
        sys.push_back(cpu - user);
        expatCPU.push_back(floorCPU);
        expatWall.push_back(floor);
        peak = std::max(peak, bytes);
        notes = made;
    }
    state.counters["expat_ms"] = 1000 * Median(expatWall);
    state.counters["x_expat"] = Median(wallRatios);
    state.counters["cpu_ms"] = 1000 * Median(openingCPU);
    state.counters["sys_ms"] = 1000 * Median(sys);
    state.counters["expat_cpu_ms"] = 1000 * Median(expatCPU);
    state.counters["cpu_x_expat"] = Median(cpuRatios);
    state.counters["cpu_x_expat_lo"] = *std::min_element(cpuRatios.begin(), cpuRatios.end());
    state.counters["cpu_x_expat_hi"] = *std::max_element(cpuRatios.begin(), cpuRatios.end());
    state.counters["user_cpu_x_expat"] = Median(userRatios);
    state.counters["cpu_with_words_x_expat"] = Median(wordsRatios);
    state.SetLabel(
        "ratios are medians of rounds, each the opening over expat alone just before it: x_expat in wall "
        "time, cpu_x_expat in CPU, user_cpu_x_expat without the kernel, cpu_with_words_x_expat with the "
        "words taken after it; expat reads the same file in 32 KiB blocks and hands its elements and "
        "texts to callbacks that do nothing");
    state.counters["notes"] = notes;
    state.counters["peak_bytes_per_note"] = peak / static_cast<double>(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_OpenDocument)->Arg(100'000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Arg(1'000'000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Saving a document of 10,000, 100,000 and 1,000,000 notes of the shape the open and save
// benchmarks share (a name, a place, a colour and a line of text each), next to writing the same
// bytes with plain system calls. The save counts the whole path: the XML text made from the model
// and written in pieces to a file beside the old one, flushed to disk and renamed over it. "ratio"
// is the save's time over a durable plain writer doing the same to disk (write, fdatasync,
// rename, fsync of the folder); "plain_ratio" over a plain buffered writer that only streams the
// bytes into a file; "safe_write_ms" is the same bytes through the program's flushed replacement
// alone. The writers' text is made once, before the rounds, kept, and written once untimed:
// reading it back into a fresh string each round, or timing its first write, would make the
// anchor meet fresh memory. The save makes its text in buffers of its own each round, as every
// save in the program does. The XML text alone is timed too, into fresh memory and into memory
// reused from round to round, without an anchor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/EmptyDocument.h"
#include "bench/Median.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaWriter.h"
#include "foundation/files/SFile.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The notes of the shared document generator, built in the model.
std::unique_ptr<weft::Veska> MakeDocument(int count) {
    weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
    auto document = std::make_unique<weft::Veska>(std::make_shared<weft::bench::NoKeyring>());
    std::mt19937 random(1);
    std::uniform_real_distribution<double> place(0, 100);
    char colour[8];
    weft::Node* elder = nullptr;
    for (int i = 0; i < count; ++i) {
        weft::Node* note = weft::Node::Create("Note " + std::to_string(i), document->Root(), elder);
        note->SetID(static_cast<std::uint32_t>(1000 + i), "me");
        note->SetDouble("Xpos", place(random));
        note->SetDouble("Ypos", place(random));
        std::snprintf(colour, sizeof colour, "#ff%02x00", i % 256);
        note->Set("Color", colour);
        weft::NodeText(note).SetText("Some text of note " + std::to_string(i) + " with a few words & more.");
        elder = note;
    }
    return document;
}

// Each size is built once per process.
weft::Veska* Document(int count) {
    static std::map<int, std::unique_ptr<weft::Veska>> documents;
    auto& document = documents[count];
    if (!document) document = MakeDocument(count);
    return document.get();
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The bytes written, flushed to disk and renamed over the target as a careful program does it,
// with plain system calls: write, fdatasync, rename, fsync of the folder.
bool DurableWrite(std::string const& text, std::string const& target) {
    std::string const temporary = target + ".tmp";
    int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t const wrote = ::write(file, text.data() + done, text.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    bool const good = done == text.size() && ::fdatasync(file) == 0;
    ::close(file);
    if (!good || std::rename(temporary.c_str(), target.c_str()) != 0) return false;
    int folder = ::open(fs::path(target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    ::fsync(folder);
    ::close(folder);
    return true;
}

void PlainWrite(std::string const& text, std::string const& target) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

using weft::bench::Median;

// Each round saves, writes the same bytes durably, plainly and through the program's replacement,
// with the disk synced before each timed write, so none pays for another's dirty pages; the
// figures are the rounds' medians.
void BM_SaveNextToPlainWriter(benchmark::State& state) {
    weft::Veska* document = Document(static_cast<int>(state.range(0)));
    fs::path const folder = fs::temp_directory_path() / ("weft-bench-save-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::string const saved = (folder / "document.xml").string();
    std::string const durable = (folder / "durable.xml").string();
    std::string const plain = (folder / "plain.xml").string();

    // The text the save makes, made once and kept for the plain writers.
    if (!weft::VeskaWriter(document).Save(saved)) {
        state.SkipWithError("the save failed");
        return;
    }
    std::string text;
    {
        std::ifstream in(saved, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Untimed: the first writes of the text meet its fresh pages and the files' first blocks.
    PlainWrite(text, plain);
    DurableWrite(text, durable);

    // The four writers take turns at going first, so that whatever one leaves the disk or the
    // caches doing falls on each of the others alike, never on the same one every round.
    std::vector<double> saves, durables, plains, safes;
    std::array<std::function<bool()>, 4> const writers{
        [&] { return weft::VeskaWriter(document).Save(saved); },
        [&] { return DurableWrite(text, durable); },
        [&] { PlainWrite(text, plain); return true; },
        // The same bytes through the program's own safe replacement alone.
        [&] { return weft::SFile(plain).Create(text); },
    };
    std::array<std::vector<double>*, 4> const times{&saves, &durables, &plains, &safes};
    std::size_t round = 0;
    for (auto _ : state) {
        for (std::size_t turn = 0; turn < writers.size(); ++turn) {
            std::size_t const writer = (round + turn) % writers.size();
            ::sync();
            auto const start = Clock::now();
            bool const written = writers[writer]();
            times[writer]->push_back(Seconds(Clock::now() - start));
            if (!written) state.SkipWithError("a write failed");
        }
        ++round;
    }
    fs::remove_all(folder);
    double const save = Median(saves), durableWrite = Median(durables), plainWrite = Median(plains);
    state.counters["save_ms"] = 1000 * save;
    state.counters["durable_ms"] = 1000 * durableWrite;
    state.counters["plain_ms"] = 1000 * plainWrite;
    state.counters["safe_write_ms"] = 1000 * Median(safes);
    state.counters["ratio"] = durableWrite > 0 ? save / durableWrite : 0;
    state.counters["plain_ratio"] = plainWrite > 0 ? save / plainWrite : 0;
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.SetLabel(
        "ratio: the save over write, fdatasync, rename, fsync of the folder; "
        "plain_ratio: over an unflushed std::ofstream write");
}
// A small save is over in milliseconds, where a busy machine's other work moves single rounds
// by half their time, so the smaller sizes take more rounds for a steady median.
BENCHMARK(BM_SaveNextToPlainWriter)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_SaveNextToPlainWriter)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_SaveNextToPlainWriter)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The XML text alone, without the file. Its buffer is fresh memory in every round.
void BM_WriteToText(benchmark::State& state) {
    weft::Veska* document = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string buffer;
        buffer.reserve(std::size_t{1} << 30);
        std::ostringstream out(std::move(buffer));
        weft::VeskaWriter(document).Write(out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_WriteToText)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The XML text alone, into memory kept from round to round: the cost of making the text from
// the model, without the file or fresh pages, with the notes' text made on the calling thread
// alone (helpers 0), beside one or two helper threads, or beside the writer's usual number of
// them (helpers -1).
void BM_WriteToReusedText(benchmark::State& state) {
    weft::Veska* document = Document(static_cast<int>(state.range(0)));
    std::string buffer;
    auto write = [&] {
        buffer.clear();
        std::ostringstream out(std::move(buffer));
        weft::VeskaWriter writer(document);
        if (state.range(1) >= 0) writer.SetHelpers(static_cast<unsigned>(state.range(1)));
        writer.Write(out);
        buffer = std::move(out).str();
    };
    write();  // untimed: grows the buffer to the text's size once
    for (auto _ : state) {
        write();
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_WriteToReusedText)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Args({100'000, 2})
    ->Args({100'000, -1})
    ->ArgNames({"notes", "helpers"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

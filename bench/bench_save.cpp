// Saving a document of 100,000 and 1,000,000 notes of the shape the open and save benchmarks
// share (a name, a place, a colour and a line of text each), next to writing the same bytes with
// a plain buffered writer. The save counts the whole path: the XML text made from the model and
// written in pieces to a file beside the old one, flushed to disk and renamed over it; the plain
// writer only streams the bytes into a file. "ratio" is the save's time over the plain writer's;
// "safe_write_ms" is the same bytes through the flushed replacement alone. The plain writer's
// text is made once, before the rounds, and kept: reading it back into a fresh string each round
// would make the anchor meet fresh memory the save does not, and slow it. The save's own
// buffers are reused from round to round, so neither side touches fresh memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "formats/document/Veska.h"
#include "formats/document/VeskaWriter.h"
#include "formats/keyring/Keyring.h"
#include "foundation/files/SFile.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Saving never asks for a password.
class NoKeyring : public weft::Keyring {
public:
    std::optional<std::string> Lookup(std::string const&, std::string const&) const override {
        return std::nullopt;
    }
    bool Store(std::string const&, std::string const&, std::string const&) override { return false; }
};

// The notes of the shared document generator, built in the model.
std::unique_ptr<weft::Veska> MakeDocument(int count) {
    weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
    auto document = std::make_unique<weft::Veska>(std::make_shared<NoKeyring>());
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

void BM_SaveNextToPlainWriter(benchmark::State& state) {
    weft::Veska* document = Document(static_cast<int>(state.range(0)));
    fs::path const folder = fs::temp_directory_path() / ("weft-bench-save-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::string const saved = (folder / "document.xml").string();
    std::string const plain = (folder / "plain.xml").string();

    // The text the save makes, made once and kept for the plain writer.
    if (!weft::VeskaWriter(document).Save(saved)) {
        state.SkipWithError("the save failed");
        return;
    }
    std::string text;
    {
        std::ifstream in(saved, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    double saveSeconds = 0;
    double plainSeconds = 0;
    double safeSeconds = 0;
    for (auto _ : state) {
        // Dirty pages left by the last round's writers would otherwise be flushed by this
        // save's own flush to disk.
        ::sync();
        auto start = Clock::now();
        bool const written = weft::VeskaWriter(document).Save(saved);
        saveSeconds += Seconds(Clock::now() - start);
        if (!written) state.SkipWithError("the save failed");

        start = Clock::now();
        {
            std::ofstream out(plain, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        plainSeconds += Seconds(Clock::now() - start);

        // The same bytes through the safe replacement alone: what reaching the disk costs.
        start = Clock::now();
        weft::SFile(plain).Create(text);
        safeSeconds += Seconds(Clock::now() - start);
    }
    fs::remove_all(folder);
    double const runs = static_cast<double>(state.iterations());
    state.counters["save_ms"] = 1000 * saveSeconds / runs;
    state.counters["plain_ms"] = 1000 * plainSeconds / runs;
    state.counters["safe_write_ms"] = 1000 * safeSeconds / runs;
    state.counters["ratio"] = plainSeconds > 0 ? saveSeconds / plainSeconds : 0;
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_SaveNextToPlainWriter)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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

}  // namespace

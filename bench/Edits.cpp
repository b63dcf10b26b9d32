// Edits of many notes in a flat document, each next to the plain way of doing the same work in
// the same run; "ratio" is the edit's time over the plain way's:
// - selecting all notes, next to inserting the same pointers into an absl::flat_hash_set;
// - pasting them into an empty document, next to reading the same notes (and their links) from a
//   document file into an empty document, both in CPU time of all threads, as an open is counted;
// - undoing their deletion, next to showing the same notes again directly;
// - copying them to a clip, next to writing the whole document.
// Per-note times beside each show whether the cost grows with the count.
#include <absl/container/flat_hash_set.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "actions/bundles/BundleDeleteAction.h"
#include "actions/notes/NodePasteAction.h"
#include "bench/EmptyDocument.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "foundation/files/SFile.h"
#include "model/collections/NodeVector.h"
#include "model/document/DocumentServices.h"
#include "model/document/HypertextSelection.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<weft::Veska> EmptyDocument() {
    weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
    return std::make_unique<weft::Veska>(std::make_shared<weft::bench::NoKeyring>());
}

// A flat document of that many notes, with a link from every other note to a random one.
struct FlatDocument {
    explicit FlatDocument(int count) : hypertext(EmptyDocument()) {
        weft::Node* elder = nullptr;
        for (int i = 0; i < count; ++i)
            notes.push_back(elder =
                                weft::Node::Create("Note " + std::to_string(i), hypertext->Root(), elder));
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(0, count - 1);
        for (int i = 0; i < count; i += 2)
            hypertext->CreateLink(weft::LinkRecord(notes.at(i), notes.at(pick(random))));
    }
    std::unique_ptr<weft::Veska> hypertext;
    weft::NodeVector notes;
};

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void Report(benchmark::State& state, Clock::duration edit, Clock::duration plain, char const* anchor) {
    double const notes = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["edit_us_per_note"] = 1e6 * Seconds(edit) / notes;
    state.counters["plain_us_per_note"] = 1e6 * Seconds(plain) / notes;
    state.counters["ratio"] = Seconds(edit) / Seconds(plain);
    state.SetLabel(std::string("ratio: the edit over ") + anchor);
}

void BM_SelectAll(benchmark::State& state) {
    FlatDocument document(static_cast<int>(state.range(0)));
    weft::HypertextSelection selection(document.hypertext.get());
    Clock::duration edit{};
    Clock::duration plain{};
    for (auto _ : state) {
        selection.Clear();
        auto start = Clock::now();
        selection.Select(document.notes);
        auto middle = Clock::now();
        absl::flat_hash_set<weft::Node*> set;
        for (weft::Node* note : document.notes) set.insert(note);
        benchmark::DoNotOptimize(set);
        edit += middle - start;
        plain += Clock::now() - middle;
        if (selection.SelectionCount() != document.notes.size()) {
            state.SkipWithError("not every note was selected");
            return;
        }
    }
    Report(state, edit, plain, "inserting the same pointers into an absl::flat_hash_set");
}
BENCHMARK(BM_SelectAll)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

std::string ClipOf(FlatDocument& document) {
    std::ostringstream clip;
    weft::VeskaWriter(document.hypertext.get()).ToClip(clip, document.notes);
    return clip.str();
}

// CPU time of all the process's threads: a document is read on a thread of its own.
Clock::duration CPUTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void BM_PasteNotes(benchmark::State& state) {
    FlatDocument source(static_cast<int>(state.range(0)));
    std::string const clip = ClipOf(source);
    std::string const path =
        (std::filesystem::temp_directory_path() / ("weft-bench-paste-" + std::to_string(getpid()) + ".xml"))
            .string();
    if (!weft::VeskaWriter(source.hypertext.get()).Save(path)) {
        state.SkipWithError("the document could not be written");
        return;
    }
    Clock::duration edit{};
    Clock::duration plain{};
    for (auto _ : state) {
        state.PauseTiming();
        auto pasteInto = EmptyDocument();
        auto readInto = EmptyDocument();
        state.ResumeTiming();
        auto start = CPUTime();
        weft::NodePasteAction paste(clip, pasteInto->Root(), nullptr);
        auto middle = CPUTime();
        weft::SFile file(path);
        bool const read = weft::VeskaReader(readInto->Root(), nullptr, true).Parse(file);
        edit += middle - start;
        plain += CPUTime() - middle;
        if (!read || static_cast<int>(paste.Pasted().size()) != source.notes.size() ||
            readInto->CellCount() < source.notes.size()) {
            state.SkipWithError("the paste or the read made other notes than the source holds");
            break;
        }
        state.PauseTiming();
        pasteInto.reset();
        readInto.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
    Report(state, edit, plain, "reading the same notes from a document file, in CPU time of all threads");
}
BENCHMARK(BM_PasteNotes)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UndoDeletion(benchmark::State& state) {
    FlatDocument document(static_cast<int>(state.range(0)));
    Clock::duration edit{};
    Clock::duration plain{};
    for (auto _ : state) {
        weft::BundleDeleteAction deletion(document.notes);
        deletion.Redo();
        auto start = Clock::now();
        deletion.Undo();
        edit += Clock::now() - start;
        for (weft::Node* note : document.notes) note->Hide(true);
        start = Clock::now();
        for (weft::Node* note : document.notes) note->Hide(false);
        plain += Clock::now() - start;
    }
    Report(state, edit, plain, "showing the same notes again directly");
}
BENCHMARK(BM_UndoDeletion)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_CopyToClip(benchmark::State& state) {
    FlatDocument document(static_cast<int>(state.range(0)));
    Clock::duration edit{};
    Clock::duration plain{};
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(ClipOf(document));
        auto middle = Clock::now();
        std::ostringstream whole;
        weft::VeskaWriter(document.hypertext.get()).Write(whole);
        benchmark::DoNotOptimize(whole.str());
        edit += middle - start;
        plain += Clock::now() - middle;
    }
    Report(state, edit, plain, "writing the whole document");
}
BENCHMARK(BM_CopyToClip)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

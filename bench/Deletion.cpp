// Deleting 10,000 notes through the undoable deletion and undoing it, next to hiding and
// showing the same notes directly, in one run; "ratio" is the deletion's time over the direct
// time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "actions/bundles/BundleDeleteAction.h"
#include "bench/BenchServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/collections/NodeVector.h"

namespace {

// Note i belongs to container i % kContainers. Build and the restoring loop in BM_DeleteAndUndo
// both rely on this rule, so neither has to store a note's parent.
constexpr int kContainers = 100;

struct Document {
    std::unique_ptr<weft::Hypertext> hypertext;
    std::vector<weft::Node*> containers;
    weft::NodeVector notes;
};

std::unique_ptr<Document> Build(int count) {
    using T = weft::AttributeType;
    weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
    attributes.insert(attributes.end(), {{"Width", T::kNumber}, {"Height", T::kNumber}});
    weft::DocumentServices::Install(
        std::make_shared<weft::bench::BenchServices>(std::move(attributes), true));
    auto document = std::make_unique<Document>();
    document->hypertext = std::make_unique<weft::Hypertext>();
    for (int c = 0; c < kContainers; ++c)
        document->containers.push_back(
            weft::Node::Create("Container " + std::to_string(c), document->hypertext->Root()));
    for (int i = 0; i < count; ++i) {
        weft::Node* parent = document->containers[i % kContainers];
        // YoungestSon is read anew for each note, so a note follows those already in its
        // container. Note 205 goes to container 5 after notes 5 and 105, with 205 % 50 = 5 and 205
        // / 50 = 4 as its last two arguments.
        document->notes.push_back(
            weft::Node::Create("Note " + std::to_string(i), parent, parent->YoungestSon(), i % 50, i / 50));
    }
    return document;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_DeleteAndUndo(benchmark::State& state) {
    auto document = Build(static_cast<int>(state.range(0)));
    double direct = 0;
    double action = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The document is built once for all iterations, so this pass must put back what it hides.
        // Adding the notes as youngest sons in index order restores each container's order: 5,
        // 105, 205 and so on in container 5.
        for (weft::Node* note : document->notes) note->Hide(true);
        for (int i = 0; i < document->notes.size(); ++i) {
            weft::Node* note = document->notes.at(i);
            document->containers[i % kContainers]->AddYoungestSon(note);
            note->Hide(false);
        }
        direct += Seconds(start);

        start = std::chrono::steady_clock::now();
        weft::BundleDeleteAction deletion(document->notes);
        deletion.Redo();
        deletion.Undo();
        // The time includes constructing the action; its destruction comes at the end of the loop
        // body, after this reading.
        action += Seconds(start);
    }
    // kAvgIterations divides the sum by the iterations: 0.2 s over 4 of them shows as 50 ms.
    state.counters["direct_ms"] = benchmark::Counter(1000 * direct, benchmark::Counter::kAvgIterations);
    state.counters["action_ms"] = benchmark::Counter(1000 * action, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = direct > 0 ? action / direct : 0;
    state.SetLabel("ratio: deleting and undoing over hiding and showing the same notes directly");
}

}  // namespace

BENCHMARK(BM_DeleteAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond);

// A document of 100,000 notes with a few values each: building it, finding notes by name and
// by identity, walking it, and the memory each note takes.
#include "model/nodes/Hypertext.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "model/attributes/Props.h"
#include "model/nodes/DocumentServices.h"
#include "model/nodes/HypertextConstructionHelp.h"
#include "model/nodes/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFinder.h"
#include "model/nodes/NodeIndex.h"

namespace {

constexpr int kNotes = 100000;
constexpr int kContainers = 100;

class BenchConstructionHelp : public weft::HypertextConstructionHelp {
public:
    void InitializeProperties(weft::Props& props) override {
        using T = weft::AttributeType;
        props.CreateBasicAttribute("General", props.Root(), false, T::kString);
        for (auto [name, type] : std::vector<std::pair<char const*, T::Type>>{{"Created", T::kDate},
                                                                              {"Modified", T::kDate},
                                                                              {"Xpos", T::kNumber},
                                                                              {"Ypos", T::kNumber},
                                                                              {"ID", T::kUnsigned},
                                                                              {"Creator", T::kString},
                                                                              {"Width", T::kNumber},
                                                                              {"Text", T::kString},
                                                                              {"Checked", T::kBoolean}})
            props.CreateBasicAttribute(name, "General", true, type);
    }
};

class BenchServices : public weft::DocumentServices {
public:
    std::shared_ptr<weft::HypertextConstructionHelp> MakeConstructionHelp(weft::Hypertext*) const override {
        return std::make_shared<BenchConstructionHelp>();
    }
};

std::unique_ptr<weft::Hypertext> Build(std::vector<weft::Node*>* made = nullptr) {
    weft::DocumentServices::Install(std::make_shared<BenchServices>());
    auto document = std::make_unique<weft::Hypertext>();
    std::vector<weft::Node*> containers;
    for (int c = 0; c < kContainers; ++c)
        containers.push_back(weft::Node::Create("Container " + std::to_string(c), document->Root()));
    for (int i = 0; i < kNotes - kContainers; ++i) {
        weft::Node* note = weft::Node::Create("Note " + std::to_string(i), containers[i % kContainers]);
        note->SetDouble("Width", i % 17);
        note->Set("Text", "Some words of note " + std::to_string(i));
        note->SetBoolean("Checked", i % 2 == 0);
        if (made != nullptr) made->push_back(note);
    }
    return document;
}

void BM_BuildDocument(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t before = mallinfo2().uordblks;
        auto document = Build();
        std::size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_note"] = static_cast<double>(after - before) / kNotes;
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindByName(benchmark::State& state) {
    auto document = Build();
    document->GetIndex()->RebuildNameCache();
    weft::NodeFinder finder(document.get());
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.FindNodeNamed("Note " + std::to_string(i++ % 90000)));
}
BENCHMARK(BM_FindByName);

void BM_FindByIdentity(benchmark::State& state) {
    std::vector<weft::Node*> notes;
    auto document = Build(&notes);
    std::vector<std::uint32_t> ids;
    for (weft::Node* note : notes) ids.push_back(note->GetWeftwanderID());
    weft::NodeFinder finder(document.get());
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(finder.Find(ids[i++ % ids.size()]));
}
BENCHMARK(BM_FindByIdentity);

void BM_WalkDocument(benchmark::State& state) {
    auto document = Build();
    weft::HypertextFacade facade(document.get());
    for (auto _ : state) {
        double total = 0;
        facade.Apply([&](weft::Node* note) { total += note->GetDouble("Width"); });
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_WalkDocument)->Unit(benchmark::kMillisecond);

// Destroying a 2,000-note subtree, some of whose notes serve as prototypes elsewhere, in a
// document of the given size: the cost should not grow with the document.
void BM_DeleteSubtree(benchmark::State& state) {
    constexpr int kDoomed = 2000;
    weft::DocumentServices::Install(std::make_shared<BenchServices>());
    auto document = std::make_unique<weft::Hypertext>();
    std::vector<weft::Node*> others;
    for (std::int64_t i = 0; i < state.range(0) - kDoomed; ++i)
        others.push_back(weft::Node::Create("Other", document->Root()));
    for (auto _ : state) {
        state.PauseTiming();
        weft::Node* subtree = weft::Node::Create("Subtree", document->Root());
        for (int i = 1; i < kDoomed; ++i) {
            weft::Node* note = weft::Node::Create("Doomed", subtree);
            if (i % 10 == 0) others[i % others.size()]->SetPrototype(note);
        }
        state.ResumeTiming();
        delete subtree;
    }
}
BENCHMARK(BM_DeleteSubtree)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

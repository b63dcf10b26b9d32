// One pass of 100 agents over 100,000 notes, next to a hand-written loop that makes the same
// matches over the same notes; the ratio of the two times is reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "language/Language.h"
#include "model/agents/Agent.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/changes/StChanges.h"
#include "platform/MainQueue.h"

namespace {

constexpr int kNotes = 100000;
constexpr int kAgents = 100;
constexpr char kQuery[] = "$Color==\"red\"";

struct Document {
    Document() {
        weft::platform::AdoptMainThread();
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        weft::InstallLanguage();
        hypertext = std::make_unique<weft::Hypertext>();
        // Built in one batch, so changes are not delivered note by note.
        weft::StChanges batch(hypertext.get());
        weft::NodeMaker maker(hypertext.get());
        std::vector<weft::Node*> containers;
        for (int c = 0; c < 100; ++c)
            containers.push_back(
                maker.Make("Container " + std::to_string(c), hypertext->Root(), nullptr, 0, 0));
        for (int i = 0; i < kNotes; ++i) {
            weft::Node* note = maker.Make("Note " + std::to_string(i), containers[i % 100], nullptr, 0, 0);
            if (i % 1000 == 0) note->Set("Color", "red");
        }
        for (int a = 0; a < kAgents; ++a) {
            auto* agent = static_cast<weft::Agent*>(
                maker.MakeAgent("Agent " + std::to_string(a), hypertext->Root(), nullptr));
            agent->Set("AgentQuery", kQuery);
            agent->Set("CleanupAction", "none");
            agents.push_back(agent);
        }
        // The first pass gathers; the passes measured find the same notes again.
        for (weft::Agent* agent : agents) agent->Do(false);
    }
    std::unique_ptr<weft::Hypertext> hypertext;
    std::vector<weft::Agent*> agents;
};

Document& TheDocument() {
    static Document document;
    return document;
}

void PassAll(Document& document) {
    for (weft::Agent* agent : document.agents) agent->Do(false);
}

// What each agent's pass decides for each note, written out by hand.
int MatchByHand(Document& document) {
    int matches = 0;
    std::vector<weft::Node*> notes;
    weft::HypertextFacade(document.hypertext.get()).Apply([&notes](weft::Node* note) {
        notes.push_back(note);
    });
    for (weft::Agent* agent : document.agents)
        for (weft::Node* note : notes) {
            if (note->Father() == nullptr || note->Father() == agent || note->IsHidden() ||
                !note->CanBeAliased())
                continue;
            if (!note->GetBoolean("Searchable")) continue;
            if (note->GetString("Color") == "red") ++matches;
        }
    return matches;
}

void BM_AgentPass(benchmark::State& state) {
    Document& document = TheDocument();
    for (auto _ : state) PassAll(document);
    state.SetItemsProcessed(state.iterations() * kAgents * kNotes);
}
BENCHMARK(BM_AgentPass)->Unit(benchmark::kMillisecond);

void BM_HandWrittenMatches(benchmark::State& state) {
    Document& document = TheDocument();
    for (auto _ : state) benchmark::DoNotOptimize(MatchByHand(document));
    state.SetItemsProcessed(state.iterations() * kAgents * kNotes);
}
BENCHMARK(BM_HandWrittenMatches)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; "ratio" is how many times longer the agents take.
void BM_AgentPassToHandWrittenRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Document& document = TheDocument();
    Clock::duration agents{};
    Clock::duration hand{};
    for (auto _ : state) {
        auto start = Clock::now();
        PassAll(document);
        auto middle = Clock::now();
        benchmark::DoNotOptimize(MatchByHand(document));
        agents += middle - start;
        hand += Clock::now() - middle;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(agents).count() / std::chrono::duration<double>(hand).count();
}
BENCHMARK(BM_AgentPassToHandWrittenRatio)->Unit(benchmark::kMillisecond);

}  // namespace

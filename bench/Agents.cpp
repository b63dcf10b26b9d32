// One pass of 100 agents over 100,000 notes, next to two hand-written loops that make the same
// matches: one through the notes' getters by attribute name, and one over plain structs holding
// the values read beforehand, which shows what reading an attribute costs. Both ratios are
// reported, and the agents' and the plain loop's time per agent and note, all in the thread's
// processor time, so a busy machine does not sway them. Nothing measured touches fresh memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/ContainedNotes.h"
#include "bench/ThreadClock.h"
#include "model/agents/Agent.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"

namespace {

constexpr int kNotes = 100000;
constexpr int kAgents = 100;
constexpr char kQuery[] = "$Color==\"red\"";

struct Document {
    Document() : hypertext(bench::LanguageDocument()) {
        // Built in one batch, so changes are not delivered note by note.
        weft::StChanges batch(hypertext.get());
        bench::MakeContainedNotes(hypertext.get(), kNotes, [](weft::Node* note, int i) {
            if (i % 1000 == 0) note->Set("Color", "red");
        });
        weft::NodeMaker maker(hypertext.get());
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

// The values each agent's test reads of a note, read once beforehand.
struct PlainNote {
    weft::Node const* father;
    bool hidden;
    bool aliasable;
    bool searchable;
    std::string color;
};

std::vector<PlainNote> ReadPlainNotes(Document& document) {
    std::vector<PlainNote> plain;
    weft::HypertextFacade(document.hypertext.get()).Apply([&plain](weft::Node* note) {
        plain.push_back({note->Father(), note->IsHidden(), note->CanBeAliased(),
                         note->GetBoolean("Searchable"), note->GetString("Color")});
    });
    return plain;
}

int MatchPlain(Document& document, std::vector<PlainNote> const& notes) {
    int matches = 0;
    for (weft::Agent* agent : document.agents)
        for (PlainNote const& note : notes) {
            if (note.father == nullptr || note.father == agent || note.hidden || !note.aliasable) continue;
            if (!note.searchable) continue;
            if (note.color == "red") ++matches;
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

// The three in turn in every iteration; "ratio", the headline, is how many times longer the
// agents take than the loop over plain structs, "ratio_to_getters" than the loop through the
// getters; "ns_per_note" and "plain_ns_per_note" are one agent's test of one note.
void BM_AgentPassToHandWrittenRatio(benchmark::State& state) {
    using Clock = weft::bench::ThreadClock;
    Document& document = TheDocument();
    std::vector<PlainNote> const plain = ReadPlainNotes(document);
    Clock::duration agents{};
    Clock::duration hand{};
    Clock::duration structs{};
    for (auto _ : state) {
        auto start = Clock::now();
        PassAll(document);
        auto middle = Clock::now();
        int const byGetters = MatchByHand(document);
        auto last = Clock::now();
        int const byStructs = MatchPlain(document, plain);
        agents += middle - start;
        hand += last - middle;
        structs += Clock::now() - last;
        if (byGetters != byStructs) {
            state.SkipWithError("the two hand-written loops match different notes");
            return;
        }
    }
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    state.counters["ratio"] = seconds(agents) / seconds(structs);
    state.counters["ratio_to_getters"] = seconds(agents) / seconds(hand);
    double const tests = static_cast<double>(state.iterations()) * kAgents * kNotes;
    state.counters["ns_per_note"] = 1e9 * seconds(agents) / tests;
    state.counters["plain_ns_per_note"] = 1e9 * seconds(structs) / tests;
    state.SetLabel("ratio: the agents over the same decisions on plain structs read beforehand, "
                   "in processor time");
}
BENCHMARK(BM_AgentPassToHandWrittenRatio)->Unit(benchmark::kMillisecond);

}  // namespace

// Making, moving and deleting notes deep in a chain of notes each inside the one before, at
// 1,000, 10,000 and 100,000 levels, next to the same edits among notes side by side under the
// root. Each edit is a change batch of its own, delivered as an edit's is. Making: the chain's
// notes one level below the last; moving: the deepest note up a level and back; deleting: the
// deepest notes, one at a time. "make_ratio", "move_ratio" and "delete_ratio" are the chain's
// time per edit over the flat document's; they stay the same at every depth while an edit's
// cost does not grow with the depth. They run twice: in a document where no note sorts, and in
// one where a note elsewhere sorts its children, so every change is looked at for sorting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/changes/StChanges.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodePosition.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMoves = 1000;
constexpr int kDeletions = 1000;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

struct Times {
    Clock::duration make{};
    Clock::duration move{};
    Clock::duration remove{};
};

// Makes `count` notes, each inside the one before when chained, else each under the root; then
// moves the last note made to its grandparent and back, and deletes the last notes made.
Times Edit(int count, bool chained, bool sorting) {
    Times times;
    auto hypertext = std::make_unique<weft::Hypertext>();
    if (sorting) {
        weft::Node* sorted = weft::Node::Create("Sorted", hypertext->Root());
        sorted->Set("Sort", "Name");
        weft::Node::Create("B", sorted);
        weft::Node::Create("A", sorted);
    }
    std::vector<weft::Node*> notes;
    notes.reserve(count);
    weft::Node* parent = hypertext->Root();
    auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        weft::StChanges batch(hypertext.get());
        weft::Node* note = weft::Node::Create("Note", parent);
        notes.push_back(note);
        if (chained) parent = note;
    }
    times.make = Clock::now() - start;

    weft::Node* moved = notes.back();
    weft::Node* home = moved->Father();
    weft::Node* away = chained ? home->Father() : notes.front();
    start = Clock::now();
    for (int i = 0; i < kMoves; ++i) {
        weft::Node* to = i % 2 == 0 ? away : home;
        weft::StChanges batch(hypertext.get());
        weft::NodePosition(moved).DoMoveToInternal(to, nullptr, 0, 0);
    }
    times.move = Clock::now() - start;

    start = Clock::now();
    for (int i = 0; i < kDeletions; ++i) {
        weft::StChanges batch(hypertext.get());
        weft::NodeDeleter(notes.back()).Delete();
        notes.pop_back();
    }
    times.remove = Clock::now() - start;
    return times;
}

void BM_EditsInAChain(benchmark::State& state) {
    // Every definition a document has, so sorting is as in the program.
    weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
    int const levels = static_cast<int>(state.range(0));
    bool const sorting = state.range(1) != 0;
    Times chain, flat;
    for (auto _ : state) {
        Times const flatTimes = Edit(levels, false, sorting);
        Times const chainTimes = Edit(levels, true, sorting);
        flat.make += flatTimes.make;
        flat.move += flatTimes.move;
        flat.remove += flatTimes.remove;
        chain.make += chainTimes.make;
        chain.move += chainTimes.move;
        chain.remove += chainTimes.remove;
    }
    double const rounds = static_cast<double>(state.iterations());
    state.counters["make_us"] = 1e6 * Seconds(chain.make) / rounds / levels;
    state.counters["move_us"] = 1e6 * Seconds(chain.move) / rounds / kMoves;
    state.counters["delete_us"] = 1e6 * Seconds(chain.remove) / rounds / kDeletions;
    state.counters["make_ratio"] = Seconds(chain.make) / Seconds(flat.make);
    state.counters["move_ratio"] = Seconds(chain.move) / Seconds(flat.move);
    state.counters["delete_ratio"] = Seconds(chain.remove) / Seconds(flat.remove);
    state.SetLabel(std::string(sorting ? "a note sorts; " : "nothing sorts; ") +
                   "ratios: the chain's edits over the same edits of notes side by side under the root");
}
BENCHMARK(BM_EditsInAChain)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"levels", "sorting"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

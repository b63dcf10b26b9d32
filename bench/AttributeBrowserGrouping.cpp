// Grouping 100,000 notes in the attribute browser, by a set and by a number attribute, next to
// a plain std::unordered_map grouping of the same values read beforehand, in one run; "ratio"
// is the browser's time over the plain time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchServices.h"
#include "browsers/KlxAttributeBrowserModel.h"
#include "model/document/Hypertext.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/ViewState.h"

namespace {

struct Document {
    std::unique_ptr<weft::Hypertext> hypertext;
    // In the order of making, which the value lists read from them follow index by index.
    std::vector<weft::Node*> notes;
};

std::unique_ptr<Document> Build(int count) {
    using T = weft::AttributeType;
    weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
    attributes.insert(attributes.end(), {{"Tags", T::kSet}, {"Score", T::kNumber}, {"Width", T::kNumber}});
    weft::DocumentServices::Install(std::make_shared<weft::bench::BenchServices>(std::move(attributes), true));
    auto document = std::make_unique<Document>();
    document->hypertext = std::make_unique<weft::Hypertext>();
    weft::Node* root = document->hypertext->Root();
    for (int i = 0; i < count; ++i) {
        weft::Node* note = weft::Node::Create("Note " + std::to_string(i), root, root->YoungestSon(), 0, 0);
        weft::NodeFacade const facade(note);
        // Note 40 gets "t3;t7", from 40 % 37 and 40 % 11. The second tag is always one of the
        // first's 37, so there are 37 different tags, and a note such as 5 names the same one
        // twice.
        facade.Set("Tags", "t" + std::to_string(i % 37) + ";t" + std::to_string(i % 11));
        // 7919 shares no factor with 1000, so every 1,000 notes in a row take each score from 0.0
        // to 99.9 once, in scattered order: note 1 gets 91.9, note 2 gets 83.8. At 100,000 notes
        // the product stays below 792 million, within an int.
        facade.SetDouble("Score", (i * 7919) % 1000 / 10.0);
        document->notes.push_back(note);
    }
    return document;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The plain way: a hash map from each member to its notes.
std::size_t GroupSets(std::vector<weft::Node*> const& notes, std::vector<std::string> const& values) {
    std::unordered_map<std::string, std::vector<weft::Node*>> groups;
    // values[i] belongs to notes[i], so both lists must have the same length and order.
    for (std::size_t i = 0; i < notes.size(); ++i)
        for (std::string const& member : weft::ArgList(values[i], ';')) groups[member].push_back(notes[i]);
    return groups.size();
}

// The plain way: a hash map from the number's tenth of the range to its notes.
std::size_t GroupNumbers(std::vector<weft::Node*> const& notes, std::vector<double> const& values) {
    // There must be at least one value, since the range starts from the first.
    double low = values.front();
    double high = values.front();
    for (double value : values) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // Scores from 0.0 to 99.9 give a width of 9.99, so 45.0 falls in group 4. When all values are
    // equal, 0.1 avoids dividing by zero and every note lands in group 0.
    double const width = high > low ? (high - low) / 10 : 0.1;
    std::unordered_map<long, std::vector<weft::Node*>> groups;
    for (std::size_t i = 0; i < notes.size(); ++i)
        groups[std::lround(std::floor((values[i] - low) / width))].push_back(notes[i]);
    return groups.size();
}

void Group(benchmark::State& state, std::string const& attribute) {
    // Built anew each time the benchmark function is called, before the timed loop.
    auto document = Build(static_cast<int>(state.range(0)));
    auto model = std::make_shared<weft::KlxAttributeBrowserModel>();
    weft::ViewState view;
    view.setParent(document->hypertext->Root());
    view.setAttribute(attribute);
    view.setSortAttribute("Score");
    model->bindTo(view);
    std::vector<std::string> texts;
    std::vector<double> numbers;
    // Both readings are taken whichever attribute is grouped; the loop below uses the texts for
    // Tags and the numbers for anything else. Taken here, they stay out of the plain time.
    for (weft::Node* note : document->notes) {
        texts.push_back(weft::NodeFacade(note).GetString(attribute));
        numbers.push_back(weft::NodeFacade(note).GetDouble(attribute));
    }
    double browser = 0;
    double plain = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The notes do not change between passes, so the sort is asked for again in each one.
        model->setNeedsSort(true);
        model->update();
        benchmark::DoNotOptimize(model->rows());
        browser += Seconds(start);

        // The clock starts afresh, so neither time includes the other. The plain time covers
        // freeing the map as well as filling it.
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(attribute == "Tags" ? GroupSets(document->notes, texts)
                                                     : GroupNumbers(document->notes, numbers));
        plain += Seconds(start);
    }
    // The totals are in seconds over all passes; kAvgIterations divides by their number, leaving
    // milliseconds per pass.
    state.counters["browser_ms"] = benchmark::Counter(1000 * browser, benchmark::Counter::kAvgIterations);
    state.counters["plain_ms"] = benchmark::Counter(1000 * plain, benchmark::Counter::kAvgIterations);
    // A quotient of two totals needs no averaging; 0 stands for no plain time measured.
    state.counters["ratio"] = plain > 0 ? browser / plain : 0;
    state.SetLabel("ratio: the browser's grouping over a hash map of the same values");
}

void BM_GroupBySet(benchmark::State& state) {
    Group(state, "Tags");
}

void BM_GroupByNumber(benchmark::State& state) {
    Group(state, "Score");
}

}  // namespace

// The argument is the number of notes, read through state.range(0).
BENCHMARK(BM_GroupBySet)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupByNumber)->Arg(100000)->Unit(benchmark::kMillisecond);

// 10,000 note names sorted by the notes' start dates with ".sort($StartDate)", next to
// std::sort over the same dates read beforehand; the ratio of the two times is reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchServices.h"
#include "foundation/time/STime.h"
#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace {

// Times a sort written in the document's own language against one written in C++. Document creates
// the dated notes and stores their shuffled names as one list in the context note, which the
// parsed expression reads each time it is evaluated. ReadDates gathers the same notes as pairs of
// date and name for SortByHand. Parsing and reading dates happen before the timed loops, so each
// iteration covers only evaluation, or copying, sorting and joining.
constexpr int kNotes = 10000;
constexpr char kExpression[] = "$Names.sort($StartDate)";

struct Document {
    Document() {
        using T = weft::AttributeType;
        weft::bench::AttributeList attributes = weft::bench::NoteAttributes();
        // The expression needs both attributes: Names holds the list on the context note,
        // StartDate the key on each note. They are added before the services are installed and the
        // document is made.
        attributes.insert(attributes.end(), {{"StartDate", T::kDate}, {"Names", T::kString}});
        weft::DocumentServices::Install(
            std::make_shared<weft::bench::BenchServices>(std::move(attributes), true));
        weft::InstallLanguage();
        hypertext = std::make_unique<weft::Hypertext>();
        context = weft::Node::Create("Sorter", hypertext->Root());
        // A fixed seed, so runs built with the same standard library get the same dates and the
        // same shuffle.
        std::mt19937 random(7);
        // Both ends are included, which makes 7,301 possible days from 1 January 2000 to 27
        // December 2019. With 10,000 notes some dates must repeat, so the sorts meet ties.
        std::uniform_int_distribution<int> day(0, 20 * 365);
        // A hundred containers, as in a document of this size, rather than one long row.
        std::vector<weft::Node*> containers;
        for (int c = 0; c < 100; ++c)
            containers.push_back(weft::Node::Create("Container " + std::to_string(c), hypertext->Root()));
        std::vector<std::string> names;
        for (int i = 0; i < kNotes; ++i) {
            std::string name = "Note " + std::to_string(i);
            // Deals the notes out in turn, a hundred to each container: note 250 goes to container
            // 50.
            weft::Node* note = weft::Node::Create(name, containers[i % 100]);
            note->Set("StartDate",
                      weft::STime(1, 1, 2000).AddSeconds(day(random) * 86400.0).ISO8601DateString());
            notes.push_back(note);
            names.push_back(std::move(name));
        }
        // Only the names are shuffled; the notes vector stays in order of creation.
        std::shuffle(names.begin(), names.end(), random);
        std::string list;
        for (std::string const& name : names) list += name + ";";
        context->Set("Names", list);
    }
    std::unique_ptr<weft::Hypertext> hypertext;
    // Like the pointers in notes, this refers to a node of the hypertext and must not be used
    // after it is gone.
    weft::Node* context = nullptr;
    std::vector<weft::Node*> notes;
};

Document& TheDocument() {
    static Document document;
    return document;
}

std::string SortByExpression(weft::AAValue& tree, weft::Node const* context) {
    // A fresh list for each evaluation, so no matches carry over while the tree itself is reused.
    weft::MatchList matches;
    return tree.Value(context, matches);
}

using Dated = std::vector<std::pair<double, std::string>>;

// The dates are read before the clock starts; only the sort and the joining are timed.
Dated ReadDates(std::vector<weft::Node*> const& notes) {
    Dated dated;
    for (weft::Node* note : notes)
        dated.emplace_back(weft::STime::For(note->GetString("StartDate")).Instant(), note->GetString("Name"));
    return dated;
}

// Takes its argument by value, so each call sorts a new copy in the original order and the
// caller's dates stay unsorted. The copy is included in the time.
std::string SortByHand(Dated dated) {
    // Compares dates alone, and std::sort does not keep the order of equal elements, so names that
    // share a date may come out in any order.
    std::sort(dated.begin(), dated.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    std::string joined;
    for (auto const& each : dated) joined += each.second + ";";
    return joined;
}

void BM_SortByExpression(benchmark::State& state) {
    Document& document = TheDocument();
    std::unique_ptr<weft::AAValue> tree = weft::Action::Parse(kExpression, false);
    for (auto _ : state) benchmark::DoNotOptimize(SortByExpression(*tree, document.context));
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_SortByExpression)->Unit(benchmark::kMillisecond);

void BM_SortByHand(benchmark::State& state) {
    Dated const dated = ReadDates(TheDocument().notes);
    for (auto _ : state) benchmark::DoNotOptimize(SortByHand(dated));
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_SortByHand)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; "ratio" is how many times longer the expression takes.
void BM_SortExpressionToHandRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Document& document = TheDocument();
    std::unique_ptr<weft::AAValue> tree = weft::Action::Parse(kExpression, false);
    Dated const dated = ReadDates(document.notes);
    Clock::duration expression{};
    Clock::duration hand{};
    for (auto _ : state) {
        auto start = Clock::now();
        std::string byExpression = SortByExpression(*tree, document.context);
        auto middle = Clock::now();
        std::string byHand = SortByHand(dated);
        expression += middle - start;
        hand += Clock::now() - middle;
        // SortByHand ends with a semicolon and the expression's list does not: "A;B" has 3
        // characters, "A;B;" has 4. Only lengths are compared, because names with equal dates may
        // be ordered differently by the two.
        if (byExpression.size() + 1 != byHand.size()) {
            state.SkipWithError("the expression and the loop sort different names");
            return;
        }
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(expression).count() / std::chrono::duration<double>(hand).count();
    state.SetLabel("ratio: .sort($StartDate) over std::sort of the same dates read beforehand");
}
BENCHMARK(BM_SortExpressionToHandRatio)->Unit(benchmark::kMillisecond);

}  // namespace

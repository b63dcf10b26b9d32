// The notes most similar to one note among 10,000, through the word index, next to a plain
// loop in the same run that sums the same terms from std::unordered_map counts of the same
// words; the ratio of the two is reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "model/reading/Lynx.h"

namespace {

constexpr int kNotes = 10'000;
constexpr int kVocabulary = 3'000;
constexpr int kWordsPerNote = 40;

using Counts = std::unordered_map<std::string, int>;

struct Corpus {
    std::unique_ptr<weft::Hypertext> document;
    weft::Node* query = nullptr;
    std::vector<Counts> counts;
    // For each word, the notes that hold it.
    Counts frequencies;
};

// Words drawn unevenly from the vocabulary, so that some are common and most are rare.
std::string WordAt(unsigned& seed) {
    seed = seed * 1103515245u + 12345u;
    unsigned const r = (seed >> 8) % kVocabulary;
    unsigned const skewed = r * r / kVocabulary;
    std::string word = "w";
    for (unsigned n = skewed + 1; n != 0; n /= 26) word += static_cast<char>('a' + n % 26);
    return word;
}

Corpus& Document() {
    static Corpus corpus = [] {
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        Corpus made{std::make_unique<weft::Hypertext>(), nullptr, {}, {}};
        unsigned seed = 7;
        weft::Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            std::string text;
            Counts counts;
            for (int w = 0; w < kWordsPerNote; ++w) {
                std::string word = WordAt(seed);
                text += word + " ";
                ++counts[word];
            }
            weft::Node* note = weft::Node::Create("", made.document->Root(), elder);
            weft::NodeText(note).SetText(text);
            if (made.query == nullptr) made.query = note;
            made.counts.push_back(std::move(counts));
            elder = note;
        }
        made.document->PrepareLynx();
        for (Counts const& counts : made.counts)
            for (auto const& [word, count] : counts) ++made.frequencies[word];
        return made;
    }();
    return corpus;
}

// The same scores summed directly: each of the query's words present in a note adds its
// weight, divided by the note's number of words; the best ten are kept.
std::vector<int> PlainLoop(Corpus const& corpus) {
    Counts const& frequencies = corpus.frequencies;
    double const n = corpus.document->CellCount();
    double const offset = n >= 12 ? 3.0 : 0.0;
    std::vector<std::pair<double, int>> scores;
    Counts const& query = corpus.counts[0];
    for (std::size_t i = 1; i < corpus.counts.size(); ++i) {
        Counts const& counts = corpus.counts[i];
        double sum = 0;
        for (auto const& [word, count] : query)
            if (counts.count(word) != 0) sum += std::log(n / (frequencies.at(word) + offset));
        double const score = sum / static_cast<double>(counts.size());
        if (score >= 0.001) scores.emplace_back(score, static_cast<int>(i));
    }
    std::size_t const kept = std::min<std::size_t>(10, scores.size());
    std::partial_sort(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(kept), scores.end(),
                      std::greater<>());
    std::vector<int> best;
    for (std::size_t i = 0; i < kept; ++i) best.push_back(scores[i].second);
    return best;
}

void BM_MostSimilarTo(benchmark::State& state) {
    Corpus& corpus = Document();
    std::shared_ptr<weft::Lynx> const lynx = corpus.query->GetLynx();
    double indexSeconds = 0;
    int found = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        found = lynx->MostSimilarTo(corpus.query, 10, false).size();
        indexSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    auto const start = std::chrono::steady_clock::now();
    std::size_t plainFound = 0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) plainFound = PlainLoop(corpus).size();
    double const plainSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["results"] = found;
    state.counters["plain_results"] = static_cast<double>(plainFound);
    state.counters["ratio_to_plain_loop"] = plainSeconds > 0 ? indexSeconds / plainSeconds : 0;
    state.SetLabel("ratio: the word index over a loop over std::unordered_map counts");
}
BENCHMARK(BM_MostSimilarTo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

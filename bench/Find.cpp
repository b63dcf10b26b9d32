// Finding a word in the names and texts of 100,000 notes through the find model, next to a
// plain ICU regex loop over the same texts in the same run; the ratio of the two is reported.
#include <benchmark/benchmark.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "textpane/FindViewModel.h"

namespace {

constexpr int kNotes = 100'000;

// The whole document is "elsewhere": the view shows an empty container.
class NoView : public weft::KlxLocatable {
public:
    explicit NoView(weft::Node* container) : container_(container) {}
    weft::Node* parent() const override { return container_; }
    bool canLocate(weft::Node const*) override { return false; }
    void locate(weft::Node*) override {}
    void setFindString(std::string) override {}
    void focusOnParentOf(weft::Node*) override {}
    void openTextWindow(weft::Node*) override {}
    std::vector<std::string> recentSearches() const override { return {}; }
    void setRecentSearches(std::vector<std::string>) override {}

private:
    weft::Node* container_;
};

struct Corpus {
    std::unique_ptr<weft::Hypertext> document;
    std::vector<std::string> names, texts;
};

// One note in a hundred holds the word in its text, one in a thousand in its name.
Corpus& Document() {
    static Corpus corpus = [] {
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        Corpus made{std::make_unique<weft::Hypertext>(), {}, {}};
        weft::Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            std::string name = "Note " + std::to_string(i) + (i % 1000 == 0 ? " lantern" : "");
            std::string text = "Some text of note " + std::to_string(i) + " with a few words" +
                               (i % 100 == 0 ? " and a lantern" : "") + " and more besides.";
            weft::Node* note = weft::Node::Create(name, made.document->Root(), elder);
            weft::NodeText(note).SetText(text);
            made.names.push_back(std::move(name));
            made.texts.push_back(std::move(text));
            elder = note;
        }
        return made;
    }();
    return corpus;
}

// The same question asked directly: does the name match, else does the text.
int PlainLoop(Corpus const& corpus) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile("lantern", UREGEX_CASE_INSENSITIVE, where, status));
    int found = 0;
    for (std::size_t i = 0; i < corpus.names.size(); ++i) {
        for (std::string const* text : {&corpus.names[i], &corpus.texts[i]}) {
            std::unique_ptr<icu::RegexMatcher> matcher(
                pattern->matcher(icu::UnicodeString::fromUTF8(*text), status));
            if (matcher->find(status)) {
                ++found;
                break;
            }
        }
    }
    return found;
}

void BM_FindInNamesAndTexts(benchmark::State& state) {
    Corpus& corpus = Document();
    auto view = std::make_shared<NoView>(corpus.document->Root()->Son());
    weft::FindViewModel model;
    model.findOptions().mapView = view;
    model.findOptions().findString = "lantern";
    double findSeconds = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        model.search();
        findSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(model.otherResults().size());
    }
    auto const start = std::chrono::steady_clock::now();
    int found = 0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) found = PlainLoop(corpus);
    double const plainSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["results"] = static_cast<double>(model.otherResults().size());
    state.counters["plain_results"] = found;
    state.counters["ratio_to_plain_loop"] = plainSeconds > 0 ? findSeconds / plainSeconds : 0;
    state.SetLabel("ratio: the find model over a plain ICU regex loop over the same texts");
}
BENCHMARK(BM_FindInNamesAndTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// 10,000 notes written through an export template note, as a site export writes each page,
// next to a plain loop writing the same bytes; the ratio of the two times is reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/ExportServices.h"
#include "export/HTMLExporter.h"
#include "formats/settings/Prefs.h"
#include "language/Language.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace {

constexpr int kNotes = 10000;
// PlainLoop spells out the same markup by hand, so the two must change together, or the ratio
// benchmark stops with an error.
constexpr char kTemplate[] = "<h1>^title</h1>\n<p>^text(plain)</p>\n";

struct Document {
    Document() {
        weft::InstallLanguage();
        weft::InstallExport();
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        hypertext = std::make_unique<weft::Hypertext>();
        hypertext->SetChangeablePreferences(std::make_shared<weft::Prefs>(hypertext.get(), nullptr));
        weft::Node* page = weft::Node::Create("page", hypertext->Root());
        weft::NodeText(page).SetText(kTemplate);
        // The template is named by path as the attribute's default, so the notes made below need
        // no value of their own.
        weft::AttributeInfo(hypertext.get()).SetDefault("HTMLExportTemplate", "/page");
        for (int i = 0; i < kNotes; ++i) {
            weft::Node* note = weft::Node::Create("Note " + std::to_string(i), hypertext->Root());
            weft::NodeText(note).SetText("Text of note " + std::to_string(i) + ", a line of plain words.");
            notes.push_back(note);
        }
    }
    std::unique_ptr<weft::Hypertext> hypertext;
    // The notes to export, in the order they were made. The template note is not among them, so no
    // page is written for it.
    std::vector<weft::Node*> notes;
};

// Built on the first call and then shared by the three benchmarks. Each calls this before its
// timing loop, so making the 10,000 notes is not measured; a benchmark that changed the notes
// would change what the later ones measure.
Document& TheDocument() {
    static Document document;
    return document;
}

std::string ThroughTemplate(weft::HTMLExporter& exporter, std::vector<weft::Node*> const& notes) {
    std::ostringstream out;
    for (weft::Node* note : notes) {
        // The exporter is told of each note before it writes that note. All pages go into one
        // stream, in the order of the list, so the result can be compared with PlainLoop's as a
        // single string.
        exporter.IsExporting(note);
        exporter.ExportOne(out, note, nullptr);
    }
    return out.str();
}

std::string PlainLoop(std::vector<weft::Node*> const& notes) {
    std::string out;
    for (weft::Node* note : notes) {
        out += "<h1>";
        out += note->Name();
        out += "</h1>\n<p>";
        out += weft::NodeText(note).GetText();
        out += "</p>\n";
    }
    return out;
}

void BM_NotesThroughATemplate(benchmark::State& state) {
    Document& document = TheDocument();
    weft::HTMLExporter exporter(document.hypertext.get());
    for (auto _ : state) benchmark::DoNotOptimize(ThroughTemplate(exporter, document.notes));
    // Counting notes rather than passes makes the reported rate notes per second: 3 iterations
    // count as 30,000 items.
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_NotesThroughATemplate)->Unit(benchmark::kMillisecond);

void BM_NotesThroughAPlainLoop(benchmark::State& state) {
    Document& document = TheDocument();
    for (auto _ : state) benchmark::DoNotOptimize(PlainLoop(document.notes));
    state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_NotesThroughAPlainLoop)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; "ratio" is how many times longer the template takes.
void BM_TemplateToPlainLoopRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Document& document = TheDocument();
    weft::HTMLExporter exporter(document.hypertext.get());
    Clock::duration templated{};
    Clock::duration loop{};
    for (auto _ : state) {
        auto start = Clock::now();
        std::string pages = ThroughTemplate(exporter, document.notes);
        auto middle = Clock::now();
        std::string plain = PlainLoop(document.notes);
        templated += middle - start;
        // The clock is read before the comparison below, so checking the bytes counts towards
        // neither time.
        loop += Clock::now() - middle;
        // A ratio means something only if both sides did the same work, so differing bytes end the
        // run before a ratio is reported.
        if (pages != plain) {
            state.SkipWithError("the template wrote other bytes than the loop");
            return;
        }
    }
    // Converting to double seconds first keeps the fraction; dividing integer tick counts would
    // turn 7 over 2 into 3.
    state.counters["ratio"] =
        std::chrono::duration<double>(templated).count() / std::chrono::duration<double>(loop).count();
    state.SetLabel("ratio: pages through a template over a plain loop writing the same bytes");
}
BENCHMARK(BM_TemplateToPlainLoopRatio)->Unit(benchmark::kMillisecond);

}  // namespace

// A 200 KB note with 5,000 style runs and 500 text links turned into HTML, next to escaping the
// same text with a plain loop; the ratio of the two times is reported.
#include "export/HTMLMarkup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportTemplate.h"
#include "export/Exporter.h"
#include "formats/settings/Prefs.h"
#include "foundation/richtext/AttributedString.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/links/CLink.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace {

// 204,800 bytes is the target; the text built from it is slightly shorter, because the length of a
// run is rounded down.
constexpr std::size_t kTextBytes = 200 * 1024;
constexpr int kRuns = 5000;
constexpr int kLinks = 500;
constexpr int kTargets = 50;

// Addresses by name; no files are written, as no two anchors overlap.
class PlainExporter : public weft::Exporter {
public:
    PlainExporter() : weft::Exporter(nullptr) {}
    std::string Host() const override { return {}; }
    // The second note is ignored, so an address doesn't depend on the page it is used from: the
    // note "Target 7" is always "Target 7.html".
    std::string RelativeURL(weft::Node const* note, weft::Node const*) const override {
        return note->Name() + ".html";
    }
    std::string FileNameFor(weft::Node const* note) const override { return note->Name() + ".html"; }
    std::string NameOfFile(weft::Node const* note) const override { return FileNameFor(note); }
    std::string AuxFileName(weft::Node const*) override { return {}; }
    std::string ImageFileName(weft::Node const*, int) const override { return {}; }
    std::string ImageLocalFileName(weft::Node const*, int) const override { return {}; }
    int OpenFileFor(std::string const&, weft::SFile&) override { return -1; }
    weft::SFile GetExportFolder() const override { return weft::SFile::NoFile(); }
    std::string RootPath() const override { return {}; }
    void RootPath(std::string const&) override {}
    weft::Node const* Exporting() const override { return nullptr; }
    bool UseHTML() const override { return true; }
    bool HasChildLinks() const override { return true; }
    bool HasTextLinks() const override { return true; }
    bool HasLinkNames() const override { return true; }
    bool HasBasicLinks() const override { return true; }
};

// The input of all three benchmarks: one long note with its styles and links, and the same
// characters unstyled in plain. The services are installed before the Hypertext is made, and note
// points into that document, so it is usable only while hypertext lives.
struct Document {
    Document() {
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        hypertext = std::make_unique<weft::Hypertext>();
        hypertext->SetChangeablePreferences(std::make_shared<weft::Prefs>(hypertext.get(), nullptr));
        note = weft::Node::Create("Long", hypertext->Root());
        std::vector<weft::Node*> targets;
        for (int i = 0; i < kTargets; ++i)
            targets.push_back(weft::Node::Create("Target " + std::to_string(i), hypertext->Root()));
        // Runs of equal length, bold, italic and plain in turn, with a line break every few runs.
        weft::platform::AttributedString rich;
        // 204,800 / 5,000 rounds down to 40 bytes, so the whole text comes to 200,000 bytes.
        std::size_t const runBytes = kTextBytes / kRuns;
        std::string const words = "lorem ipsum dolor sit amet & <consectetur> adipiscing elit ";
        for (int r = 0; r < kRuns; ++r) {
            std::string piece;
            while (piece.size() < runBytes) piece += words;
            // Keeps the first 39 bytes and leaves the last for the separator. As words is longer
            // than that, every run ends inside "<consectetur>" and holds one '&' and one '<' but
            // no '>'.
            piece.resize(runBytes - 1);
            piece += r % 8 == 7 ? '\n' : ' ';
            weft::platform::TextAttributes style;
            // Remainder 0 stays plain, 1 is bold and 2 italic, so neighbouring runs always differ
            // in style.
            style.bold = r % 3 == 1;
            style.italic = r % 3 == 2;
            rich.Append(piece, style);
            // Gathers the very bytes given to the note, so both sides of the ratio work on the
            // same text.
            plain += piece;
        }
        weft::NodeText(note).SetRTFD(rich);
        // Taken from the real length: 200,000 / 500 gives a link every 400 bytes.
        int const step = static_cast<int>(plain.size()) / kLinks;
        for (int i = 0; i < kLinks; ++i) {
            auto* link = new weft::CLink(hypertext.get(), "", "", note, targets[i % kTargets]);  // owned
            // Link 0 covers 2 to 202 and link 1 covers 402 to 602. Each starts and ends inside a
            // run and spans several styles, and the last ends at 199,802, within the text.
            link->SetSourceStart(i * step + 2);
            link->SetSourceLength(step / 2);
        }
    }
    std::unique_ptr<weft::Hypertext> hypertext;
    weft::Node* note = nullptr;
    std::string plain;
};

Document& TheDocument() {
    // Built on the first call and then kept, so repeated runs of a benchmark function share one
    // document and building it stays outside the timed loops.
    static Document document;
    return document;
}

// Replaces characters in a single pass, so the '&' of an entity it has just written is never
// escaped again. Each 40-byte run of the bench text grows to 47 bytes.
std::string Escape(std::string const& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Constructs a new HTMLMarkup on every call, so its construction is part of the measured time; the
// template is the caller's and is reused.
std::string Markup(weft::Node const* note, weft::ExportTemplate& page) {
    return weft::HTMLMarkup(note, note, &page, 0).ToString();
}

void BM_HTMLMarkupOfStyledLinkedText(benchmark::State& state) {
    Document& document = TheDocument();
    PlainExporter exporter;
    weft::ExportTemplate page("^text", &exporter, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(Markup(document.note, page));
    // Counts the bytes of the source text, not of the HTML, so the throughput can be compared with
    // that of the plain loop.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.plain.size()));
}
BENCHMARK(BM_HTMLMarkupOfStyledLinkedText)->Unit(benchmark::kMillisecond);

void BM_PlainEscapeLoop(benchmark::State& state) {
    Document& document = TheDocument();
    for (auto _ : state) benchmark::DoNotOptimize(Escape(document.plain));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.plain.size()));
}
BENCHMARK(BM_PlainEscapeLoop)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration; "ratio" is how many times longer the markup takes.
void BM_HTMLMarkupToPlainEscapeRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Document& document = TheDocument();
    PlainExporter exporter;
    weft::ExportTemplate page("^text", &exporter, nullptr);
    Clock::duration markup{};
    Clock::duration loop{};
    for (auto _ : state) {
        auto start = Clock::now();
        std::string html = Markup(document.note, page);
        // One clock reading ends the markup's share and starts the loop's. Both strings are freed
        // after the last reading, so neither share includes that.
        auto middle = Clock::now();
        std::string escaped = Escape(document.plain);
        markup += middle - start;
        loop += Clock::now() - middle;
        // Escaping alone gives 235,000 bytes, and tags only add to that; shorter HTML means text
        // was lost, and the run is reported as an error with no ratio.
        if (html.size() < escaped.size()) {
            state.SkipWithError("the markup is shorter than the escaped text");
            return;
        }
    }
    // Divides the summed times, so long iterations weigh more than in a mean of ratios: 30 ms over
    // 2 ms gives 15.
    state.counters["ratio"] =
        std::chrono::duration<double>(markup).count() / std::chrono::duration<double>(loop).count();
    state.SetLabel("ratio: the HTML markup over a plain loop escaping the same text");
}
BENCHMARK(BM_HTMLMarkupToPlainEscapeRatio)->Unit(benchmark::kMillisecond);

}  // namespace

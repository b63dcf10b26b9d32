// Drawing a strip of tabs whose labels are far too long: each label is shortened a character
// at a time, measuring the text once per dropped character. Set beside Pango laying out each
// full label once. Also a switch to the chart of many notes, set beside a loop reading their titles.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/QuietMapParts.h"
#include "bench/ThreadClock.h"
#include "foundation/graphics/DC.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "platform/Fonts.h"
#include "views/chart/ChartLayoutPolicy.h"
#include "views/framework/TitleMeasures.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"
#include "views/tabs/TabDrawing.h"
#include "views/tabs/TabStripHost.h"

namespace {

using namespace weft;

constexpr int kTabs = 20;
constexpr int kLabelLength = 200;

class Window : public TabStripHost {
public:
    explicit Window(Hypertext* document) : document_(document) {}
    void RestoreSavedViewState(ViewState const&) override {}
    void NewWindowFor(ViewState const&) override {}
    KlxMapView* GetMapView() const override { return nullptr; }
    Hypertext* GetHypertext() const override { return document_; }
    std::shared_ptr<platform::UndoManager> GetUndoManager() const override { return nullptr; }
    void SetHiddenTabBar(bool) override {}

private:
    Hypertext* document_;
};

struct Strip {
    Strip() {
        platform::PinFonts();
        DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
        document = std::make_unique<Hypertext>();
        window = std::make_shared<Window>(document.get());
        strip = CorvelView::Make(window);
        strip->SetSize(2 * CorvelView::kMargin + kTabs * 150.0, CorvelView::kShownHeight);
        for (int i = 0; i < kTabs; ++i) {
            std::string label = "Container " + std::to_string(i) + " ";
            while (label.size() < kLabelLength) label += "of notes gathered on a long walk ";
            label.resize(kLabelLength);
            labels.push_back(label);
            ViewState state;
            state.setParent(Node::Create(label, document->Root()));
            state.beOutline();
            strip->newTabForViewState(state, kTabs);
        }
    }
    ~Strip() {
        strip.reset();
        document.reset();
        DocumentServices::Install(nullptr);
    }

    std::unique_ptr<Hypertext> document;
    std::shared_ptr<Window> window;
    std::shared_ptr<CorvelView> strip;
    std::vector<std::string> labels;
};

// The "ratio" counter is how many times as long drawing the tabs takes as Pango laying out
// each full label once.
void BM_DrawTabsAgainstPango(benchmark::State& state) {
    Strip strip;
    SRect const frame = strip.strip->tab(0)->Frame();
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(frame.Width()), static_cast<int>(frame.Height()));
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFontDescription* description = pango_font_description_from_string("HelveticaNeue");
    pango_font_description_set_absolute_size(description, 14 * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);

    using Clock = std::chrono::steady_clock;
    Clock::duration drawing{}, direct{};
    for (auto _ : state) {
        auto const start = Clock::now();
        for (auto const& tab : strip.strip->tabs()) {
            QuartzDC dc(surface);
            TabDrawing::Draw(*tab, &dc);
        }
        auto const drawn = Clock::now();
        for (std::string const& label : strip.labels) {
            pango_layout_set_text(layout, label.data(), static_cast<int>(label.size()));
            int width = 0, height = 0;
            pango_layout_get_pixel_size(layout, &width, &height);
            benchmark::DoNotOptimize(width);
        }
        auto const end = Clock::now();
        drawing += drawn - start;
        direct += end - drawn;
    }
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    state.counters["ratio"] = seconds(drawing) / seconds(direct);
    state.SetLabel("ratio: the tab strip over Pango laying out each full label once");
    g_object_unref(layout);
    pango_font_description_free(description);
    g_object_unref(context);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawTabsAgainstPango)->Unit(benchmark::kMillisecond);

// A switch to the chart of the hundred-thousand-note benchmark document: the chart's layout pass
// over notes that have none yet, each title measured afresh ("first_ms", with "laid_out" titles
// Pango laid out) and again once measured ("again_ms"). Set beside a plain loop that reads each
// note's title; "ratio" is the first switch over that loop.
struct Chart {
    static constexpr int kNotes = 100000;

    Chart() {
        platform::PinFonts();
        // The document's own attributes, with the fonts a chart's titles take.
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
        for (int i = 0; i < kNotes; ++i) notes.push_back(Node::Create("Note " + std::to_string(i), document->Root()));
        view = std::make_shared<KlxMap>(bench::QuietParts(), MapServices{}, &surface);
        view->awake();
        view->setDocument(document.get());
        view->willSetParent(document->Root());
    }
    ~Chart() {
        view->willClose();
        view.reset();
        document.reset();
        DocumentServices::Install(nullptr);
    }

    // A pass as the view's layout driver runs it, from records the map's layout left.
    void Switch() {
        view->GetLayout().Clear();
        Node* root = document->Root();
        policy->Prepare(view, view, root);
        policy->Layout(view, view, root);
        policy->Finish(view, view, root);
    }

    bench::QuietMapParts surface;
    std::unique_ptr<Hypertext> document;
    std::vector<Node*> notes;
    std::shared_ptr<KlxMap> view;
    std::shared_ptr<ChartLayoutPolicy> policy = std::make_shared<ChartLayoutPolicy>();
};

void BM_SwitchToChart(benchmark::State& state) {
    Chart chart;
    TitleMeasures& measures = TitleMeasures::OnThisThread();
    using Clock = bench::ThreadClock;
    auto seconds = [](Clock::duration spent) { return std::chrono::duration<double>(spent).count(); };
    double first = 0, again = 0, loop = 0;
    std::size_t laidOut = 0, length = 0;
    for (auto _ : state) {
        measures.Forget();
        auto const start = Clock::now();
        chart.Switch();
        auto const measured = Clock::now();
        laidOut += measures.LaidOut();
        chart.Switch();
        auto const switched = Clock::now();
        for (Node const* note : chart.notes) length += NodeName(note).DisplayName().size();
        auto const end = Clock::now();
        first += seconds(measured - start);
        again += seconds(switched - measured);
        loop += seconds(end - switched);
        benchmark::DoNotOptimize(length);
    }
    double const switches = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first * 1000 / switches;
    state.counters["again_ms"] = again * 1000 / switches;
    state.counters["laid_out"] = static_cast<double>(laidOut) / switches;
    state.counters["ratio"] = loop > 0 ? first / loop : 0;
    state.SetLabel("ratio: the first switch over a plain loop reading each note's title");
}
BENCHMARK(BM_SwitchToChart)->Unit(benchmark::kMillisecond);

}  // namespace

// Drawing a strip of tabs whose labels are far too long: each label is shortened a character
// at a time, measuring the text once per dropped character. Set beside Pango laying out each
// full label once. Also a switch to each view of many notes, the attribute browser's grouping
// among them, set beside a loop reading their titles.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/QuietMapParts.h"
#include "bench/ThreadClock.h"
#include "browsers/AttributeBrowserTable.h"
#include "browsers/KlxAttributeBrowserController.h"
#include "browsers/KlxAttributeBrowserDataSource.h"
#include "controllers/StackIndex.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/SRect.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "platform/Fonts.h"
#include "views/chart/ChartPolicies.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/TitleMeasures.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapPolicies.h"
#include "views/outline/OutlinePolicies.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"
#include "views/tabs/TabDrawing.h"
#include "views/tabs/TabStripHost.h"
#include "views/timeline/TimelinePolicies.h"
#include "views/treemap/TreemapPolicies.h"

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

// A switch to each view of the hundred-thousand-note benchmark document, as the program makes it
// from the map, in a window-sized view at the top: the map's records, one for every note, let go;
// the pass; after it, the records near the view found in stacking order, as the view's items are
// given out. "first_ms" with every title measured afresh, "again_ms" once measured; "records" how
// many notes got a layout record and "laid_out" how many titles Pango laid out in the first switch. The anchor, "ratio", is the first switch over a plain loop that reads
// each note's title: what a pass over the notes costs.
struct Views {
    static constexpr int kNotes = 100000;
    static constexpr double kWidth = 1000;
    static constexpr double kHeight = 900;

    // Placed, the notes lie where the benchmark document's do, scattered over a square a
    // hundred map units wide; otherwise all at the map's first place.
    explicit Views(void (KlxMap::*become)(), bool placed = false) {
        platform::PinFonts();
        InstallMapPolicies();
        InstallOutlinePolicies();
        InstallChartPolicies();
        InstallTreemapPolicies();
        InstallTimelinePolicies();
        // The document's own attributes, with the fonts the views' titles take.
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
        for (int i = 0; i < kNotes; ++i) notes.push_back(Node::Create("Note " + std::to_string(i), document->Root()));
        std::mt19937 random(1);
        std::uniform_real_distribution<double> place(0, 100);
        for (Node* note : placed ? notes : std::vector<Node*>{}) {
            note->SetDouble("Xpos", place(random));
            note->SetDouble("Ypos", place(random));
        }
        view = std::make_shared<KlxMap>(bench::QuietParts(), MapServices{}, &surface);
        view->awake();
        view->setDocument(document.get());
        view->willSetParent(document->Root());
        view->setVisibleRect(SRect(0, 0, kWidth, kHeight));
        (view.get()->*become)();
        policy = view->layoutPolicy()->shared_from_this();
        // The first switch timed does not pay for the process's heap to grow.
        ShowAsMap();
        Switch();
    }
    ~Views() {
        view->willClose();
        view.reset();
        document.reset();
        DocumentServices::Install(nullptr);
    }

    // The records the map had before the switch, one for every note.
    void ShowAsMap() {
        LayoutMap& layout = view->GetLayout();
        layout.Clear();
        for (Node* note : notes) layout.CreateFor(note)->SetFrame(SRect(0, 0, 100, 50));
    }

    void Switch() {
        view->GetLayout().Reset();
        Pass();
    }

    // A pass as the view's layout driver runs it, and the item manager's question after it.
    void Pass() {
        view->GetLayout().Apply([](LayoutInfo* record) { record->SetInUse(false); });
        Node* root = document->Root();
        policy->Prepare(view, view, root);
        policy->Layout(view, view, root);
        policy->Finish(view, view, root);
        benchmark::DoNotOptimize(stack.Near(view->GetLayout(), root, SRect(0, 0, kWidth, kHeight), {}));
    }

    bench::QuietMapParts surface;
    std::unique_ptr<Hypertext> document;
    std::vector<Node*> notes;
    std::shared_ptr<KlxMap> view;
    std::shared_ptr<LayoutPolicy> policy;
    StackIndex stack;
};

void BM_SwitchTo(benchmark::State& state, void (KlxMap::*become)()) {
    Views views(become);
    TitleMeasures& measures = TitleMeasures::OnThisThread();
    using Clock = bench::ThreadClock;
    auto seconds = [](Clock::duration spent) { return std::chrono::duration<double>(spent).count(); };
    double first = 0, again = 0, loop = 0;
    std::size_t laidOut = 0, length = 0;
    std::uint64_t records = 0;
    for (auto _ : state) {
        measures.Forget();
        views.ShowAsMap();
        std::uint64_t const made = views.view->GetLayout().RecordsMade();
        auto const start = Clock::now();
        views.Switch();
        auto const measured = Clock::now();
        laidOut += measures.LaidOut();
        records += views.view->GetLayout().RecordsMade() - made;
        views.ShowAsMap();
        auto const back = Clock::now();
        views.Switch();
        auto const switched = Clock::now();
        for (Node const* note : views.notes) length += NodeName(note).DisplayName().size();
        auto const end = Clock::now();
        first += seconds(measured - start);
        again += seconds(switched - back);
        loop += seconds(end - switched);
        benchmark::DoNotOptimize(length);
    }
    double const switches = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first * 1000 / switches;
    state.counters["again_ms"] = again * 1000 / switches;
    state.counters["records"] = static_cast<double>(records) / switches;
    state.counters["laid_out"] = static_cast<double>(laidOut) / switches;
    state.counters["ratio"] = loop > 0 ? first / loop : 0;
    state.SetLabel("ratio: the first switch over a plain loop reading each note's title");
}
// The attribute browser's part of a switch to it: bound to the view's state, it groups and sorts
// the notes and the table asks how many rows there are, as the window's table does; the table's
// widgets are not made here. "first_ms" with a browser made for the switch, as the program makes
// it on the first; "again_ms" the same browser bound again; "rows" the table's rows. The anchor,
// "ratio", is the first switch over the same plain loop reading each note's title.
struct Attributes {};

class CountingTable : public AttributeBrowserTable {
public:
    explicit CountingTable(KlxAttributeBrowserController& controller) : controller_(controller) {}
    std::int64_t tableID() const override { return 1; }
    long selectedRow() const override { return -1; }
    void selectRow(long) override {}
    void clearSelection() override {}
    void reloadData() override { rows_ = controller_.dataSource().numberOfRows(); }
    long numberOfRows() const override { return rows_; }
    std::vector<BrowserColumn> columns() const override { return columns_; }
    void setColumns(std::vector<BrowserColumn> const& columns) override { columns_ = columns; }
    void editCell(long, long) override {}
    void revealLinkWidget(long) override {}

private:
    KlxAttributeBrowserController& controller_;
    long rows_ = 0;
    std::vector<BrowserColumn> columns_;
};

void BM_SwitchTo(benchmark::State& state, Attributes) {
    platform::PinFonts();
    DocumentServices::Install(std::make_shared<DocumentServices>());
    auto document = std::make_unique<Hypertext>();
    std::vector<Node*> notes;
    for (int i = 0; i < Views::kNotes; ++i) notes.push_back(Node::Create("Note " + std::to_string(i), document->Root()));
    ViewState view;
    view.setParent(document->Root());
    view.beAttributeBrowser();
    using Clock = bench::ThreadClock;
    auto seconds = [](Clock::duration spent) { return std::chrono::duration<double>(spent).count(); };
    double first = 0, again = 0, loop = 0;
    long rows = 0;
    std::size_t length = 0;
    for (auto _ : state) {
        auto const start = Clock::now();
        KlxAttributeBrowserController browser(nullptr, [] { return nullptr; });
        CountingTable table(browser);
        browser.setTable(&table);
        browser.forViewState(view);
        auto const bound = Clock::now();
        rows += table.numberOfRows();
        browser.forViewState(view);
        auto const switched = Clock::now();
        for (Node const* note : notes) length += NodeName(note).DisplayName().size();
        auto const end = Clock::now();
        first += seconds(bound - start);
        again += seconds(switched - bound);
        loop += seconds(end - switched);
        benchmark::DoNotOptimize(length);
    }
    double const switches = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first * 1000 / switches;
    state.counters["again_ms"] = again * 1000 / switches;
    state.counters["rows"] = static_cast<double>(rows) / switches;
    state.counters["ratio"] = loop > 0 ? first / loop : 0;
    state.SetLabel("ratio: the first switch over a plain loop reading each note's title");
    document.reset();
    DocumentServices::Install(nullptr);
}

// A return to the map from another view of the hundred-thousand-note document, its notes placed
// as the benchmark document's: the records the other view left let go, and the map's pass, which
// places every note and gives records to those near the view. "records" how many it made; the
// anchor, "ratio", is the return over a plain loop reading each note's place and size at the
// view's scale and counting those in the view: what the pass must read of every note.
void BM_ReturnToMap(benchmark::State& state) {
    Views views(&KlxMap::beMap, true);
    double const scale = views.view->MapScale();
    SRect const port(0, 0, Views::kWidth, Views::kHeight);
    using Clock = bench::ThreadClock;
    auto seconds = [](Clock::duration spent) { return std::chrono::duration<double>(spent).count(); };
    double returns = 0, loop = 0;
    std::uint64_t records = 0;
    std::size_t seen = 0;
    for (auto _ : state) {
        views.view->GetLayout().Clear();
        std::uint64_t const made = views.view->GetLayout().RecordsMade();
        auto const start = Clock::now();
        views.Switch();
        auto const returned = Clock::now();
        records += views.view->GetLayout().RecordsMade() - made;
        for (Node const* note : views.notes) {
            double const x = note->GetDouble("Xpos") * scale, y = note->GetDouble("Ypos") * scale;
            SRect const frame(x, y, x + note->GetDouble("Width") * scale, y + note->GetDouble("Height") * scale);
            seen += frame.Overlaps(port) ? 1 : 0;
        }
        auto const end = Clock::now();
        returns += seconds(returned - start);
        loop += seconds(end - returned);
        benchmark::DoNotOptimize(seen);
    }
    double const count = static_cast<double>(state.iterations());
    state.counters["return_ms"] = returns * 1000 / count;
    state.counters["records"] = static_cast<double>(records) / count;
    state.counters["ratio"] = loop > 0 ? returns / loop : 0;
    state.SetLabel("ratio: the return over a plain loop reading each note's place and size");
}

BENCHMARK(BM_ReturnToMap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchTo, Outline, &KlxMap::beOutline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchTo, Chart, &KlxMap::beChart)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchTo, Treemap, &KlxMap::beTreemap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchTo, Timeline, &KlxMap::beTimeline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SwitchTo, Attributes, Attributes{})->Unit(benchmark::kMillisecond);

}  // namespace

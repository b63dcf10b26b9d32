// Scrolling an outline of 100,000 notes a screen at a time: each step measures the rows that
// come into view with the outline's layout policy and draws them, disclosure triangles and
// titles, with its drawing policy. Beside it, in the same run, Pango lays out and draws the
// same visible titles alone. "ratio" is how many times longer the outline takes. And the
// outline shown after another view: every row prepared and laid out, no title measured before.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/RecordingMapView.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/PangoHandles.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "platform/MainQueue.h"
#include "views/framework/TitleMeasures.h"
#include "views/outline/VeskaOutlineDrawingPolicy.h"
#include "views/outline/VeskaOutlineLayoutPolicy.h"

namespace {

using namespace weft;

// 1,000 chapters and 99 sections in each give 1,000 + 99,000 = 100,000 notes.
constexpr int kContainers = 1000;
constexpr int kChildren = 99;
constexpr int kScreens = 100;
// The drawing surface in Scene repeats this size as plain numbers, so the two must change
// together.
SRect const kPort(0, 0, 1024, 768);

// The view the outline is laid out for: a port of one screen, records in a map.
class BenchOutlineView : public bench::RecordingMapView {
public:
    bool HasView() const override { return false; }
    SRect ViewBounds() const override { return kPort; }
    SRect PortRect() const override { return kPort; }
    SRect BoundingBox() const override { return layout.BoundingBox(); }
    void SetFrameWithOffset(SRect const&, SPoint const&) override {}
};

// The constructor's order matters: thread and services come before the document, and the rows are
// collected only after the layout has given them frames, then sorted, then paired with their
// titles.
struct Scene {
    Scene() {
        platform::AdoptMainThread();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Hypertext>();
        NodeMaker maker(document.get());
        for (int c = 0; c < kContainers; ++c) {
            Node* container = maker.Make("Chapter " + std::to_string(c), document->Root(), nullptr, 0, 0);
            for (int i = 0; i < kChildren; ++i)
                maker.Make("Section " + std::to_string(c) + "." + std::to_string(i) + " of the outline",
                           container, nullptr, 0, 0);
        }
        view->parent = document->Root();
        // Prepare runs twice because SetExpanded can reach only the records that the map holds
        // after the first pass. The second pass then works with those records expanded, and Layout
        // follows it.
        layout->Prepare(view, view, document->Root());
        view->layout.Apply([](LayoutInfo* record) { record->SetExpanded(true); });
        layout->Prepare(view, view, document->Root());
        layout->Layout(view, view, document->Root());
        view->layout.Apply([this](LayoutInfo* record) {
            if (record->Visible()) rows.push_back(record);
        });
        // Screen finds rows by binary search on their tops, so they must stand in ascending order
        // and keep it through any later layout.
        std::sort(rows.begin(), rows.end(), [](LayoutInfo const* a, LayoutInfo const* b) {
            return a->Frame().Top() < b->Frame().Top();
        });
        for (LayoutInfo* record : rows) {
            // The rectangle starts at 0, 0 because ShowScreen moves the origin to each row's
            // corner before drawing it.
            record->SetDrawingRect(SRect(0, 0, record->Frame().Width(), record->Frame().Height()));
            // Filled after the sort, so that titles[i] belongs to rows[i]; both drawing passes
            // index the two lists together.
            titles.push_back(NodeName(record->GetNode()).DisplayName());
        }
        drawing.WillDraw(kPort);
    }

    // The rows that overlap the screen starting at the top.
    std::pair<std::size_t, std::size_t> Screen(double top) const {
        // Only tops are searched, so the search begins 40 above the screen to catch a row that
        // starts above it and reaches into it. This relies on rows being no taller than 40. For
        // top = 768 it takes rows with tops from 728 up to, but not including, 1,536.
        auto first = std::lower_bound(rows.begin(), rows.end(), top - 40,
                                      [](LayoutInfo const* row, double y) { return row->Frame().Top() < y; });
        // Searching on from first means the range can be empty but never reversed. The row at last
        // is not part of the screen.
        auto last = std::lower_bound(first, rows.end(), top + kPort.Height(),
                                     [](LayoutInfo const* row, double y) { return row->Frame().Top() < y; });
        return {static_cast<std::size_t>(first - rows.begin()),
                static_cast<std::size_t>(last - rows.begin())};
    }

    std::unique_ptr<Hypertext> document;
    std::shared_ptr<BenchOutlineView> view = std::make_shared<BenchOutlineView>();
    std::shared_ptr<VeskaOutlineLayoutPolicy> layout = std::make_shared<VeskaOutlineLayoutPolicy>();
    VeskaOutlineDrawingPolicy drawing;
    // Points at records that belong to the view's layout; nothing here owns them.
    std::vector<LayoutInfo*> rows;
    std::vector<std::string> titles;
    CairoSurfaceOwner surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768),
                              cairo_surface_destroy};
};

Scene& TheScene() {
    // Both benchmarks share this one scene, so the second to run finds the records as the first
    // left them. Neither counts the building, which happens before its timed loop.
    static auto* scene = new Scene();
    return *scene;
}

// One screen as the outline shows it: measured afresh, drawn row by row with its title.
void ShowScreen(Scene& scene, QuartzDC& dc, double top) {
    auto const [first, last] = scene.Screen(top);
    cairo_t* cg = dc.GetCG();
    for (std::size_t i = first; i < last; ++i) {
        LayoutInfo* record = scene.rows[i];
        record->ResetTitleCache();
        scene.layout->Measure(record, record->Frame());
        // Read after Measure and not before, so that the drawing uses whatever frame the record
        // has once it is measured.
        SRect const frame = record->Frame();
        SRect const rect(0, 0, frame.Width(), frame.Height());
        record->SetDrawingRect(rect);
        cairo_save(cg);
        // A row with its top at 1,000 is drawn at y = 232 on the screen that starts at 768. The
        // save and restore around it keep the shifts from adding up from row to row.
        cairo_translate(cg, frame.Left(), frame.Top() - top);
        scene.drawing.SetDC(&dc);
        scene.drawing.Draw(record, rect, scene.view->layout, false, true);
        // The title is drawn in a step of its own, in the rectangle and style the drawing policy
        // chooses, and its cost counts as the outline's.
        scene.drawing.TitleDrawingRect(record, rect)
            .DrawP(&dc, scene.titles[i], 0, scene.drawing.ChooseStyleFor(record));
        cairo_restore(cg);
    }
}

// The same titles laid out and drawn by Pango alone, at the same places.
void TitlesAlone(Scene& scene, cairo_t* cg, double top) {
    auto const [first, last] = scene.Screen(top);
    // The font and layout are made once for each screen, and that cost counts in Pango's time.
    PangoFontDescriptionPtr font(pango_font_description_from_string("Sans 11"));
    PangoLayoutPtr title(pango_cairo_create_layout(cg));
    pango_layout_set_font_description(title.get(), font.get());
    for (std::size_t i = first; i < last; ++i) {
        SRect const frame = scene.rows[i]->Frame();
        // Pango takes widths in units of 1/PANGO_SCALE. The 100 taken off matches the 100 by which
        // the text is moved right, so a line still ends at the row's right edge.
        pango_layout_set_width(title.get(), static_cast<int>((frame.Width() - 100) * PANGO_SCALE));
        pango_layout_set_text(title.get(), scene.titles[i].c_str(), -1);
        int width = 0;
        int height = 0;
        // Asking for the size makes Pango lay the title out here, the counterpart of the outline's
        // measuring.
        pango_layout_get_pixel_size(title.get(), &width, &height);
        cairo_move_to(cg, frame.Left() + 100, frame.Top() - top);
        pango_cairo_show_layout(cg, title.get());
        benchmark::DoNotOptimize(height);
    }
}

void BM_OutlineScrollToPangoTitles(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene& scene = TheScene();
    // Both passes draw on the same surface through separate contexts, and nothing here clears it
    // between screens, as only the time counts.
    QuartzDC dc(scene.surface.get());
    CairoContextOwner cg(cairo_create(scene.surface.get()), cairo_destroy);
    Clock::duration outline{};
    Clock::duration pango{};
    std::size_t rows = 0;
    // The distance between stops, chosen so that the last would end at the bottom of the last row.
    // It needs at least one row.
    double const step = (scene.rows.back()->Frame().Bottom() - kPort.Height()) / (kScreens - 1);
    for (auto _ : state) {
        // Each stop is rounded down to a whole number of screens. With a step of 20,000, s = 1
        // gives floor(26.04) = 26 screens, a top of 19,968. In an outline shorter than 100 screens
        // some stops would coincide.
        for (int s = 0; s < kScreens; ++s) {
            // A screen at a time, spread over the whole outline.
            double const top = std::floor(s * step / kPort.Height()) * kPort.Height();
            auto const start = Clock::now();
            ShowScreen(scene, dc, top);
            auto const middle = Clock::now();
            TitlesAlone(scene, cg.get(), top);
            outline += middle - start;
            pango += Clock::now() - middle;
            // Looked up again after both clocks are read, so that counting the rows adds to
            // neither time.
            auto const [first, last] = scene.Screen(top);
            rows += last - first;
        }
    }
    double const screens = static_cast<double>(state.iterations()) * kScreens;
    state.counters["rows_per_screen"] = static_cast<double>(rows) / screens;
    state.counters["outline_ms_per_screen"] =
        std::chrono::duration<double, std::milli>(outline).count() / screens;
    state.counters["pango_ms_per_screen"] =
        std::chrono::duration<double, std::milli>(pango).count() / screens;
    state.counters["ratio"] =
        std::chrono::duration<double>(outline).count() / std::chrono::duration<double>(pango).count();
    state.SetLabel("ratio: the outline over Pango laying out and drawing the same titles alone");
}
BENCHMARK(BM_OutlineScrollToPangoTitles)->Unit(benchmark::kMillisecond);

void BM_OutlineShownAfterAnotherView(benchmark::State& state) {
    Scene& scene = TheScene();
    Node* const root = scene.document->Root();
    for (auto _ : state) {
        // Forgotten in every iteration, or all but the first would find the titles already
        // measured.
        TitleMeasures::OnThisThread().Forget();
        scene.layout->Prepare(scene.view, scene.view, root);
        scene.layout->Layout(scene.view, scene.view, root);
    }
    // Read once after the loop and not divided by the iterations. It is meant to be read beside
    // the number of rows.
    state.counters["titles_laid_out"] = static_cast<double>(TitleMeasures::OnThisThread().LaidOut());
    state.counters["rows"] = static_cast<double>(scene.rows.size());
}
// The loop holds only the outline's work, so here the library's own time is the result.
BENCHMARK(BM_OutlineShownAfterAnotherView)->Unit(benchmark::kMillisecond);

}  // namespace

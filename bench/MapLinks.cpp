// One frame of a map of 5,000 notes and 5,000 links drawn into one image: the notes through
// the map's drawing policy (bodies, borders, titles), then the link passes as the map runs them
// at every drawing (neighbourhood, layout, lines, labels), set beside Cairo and Pango drawing
// the same boxes, titles (with one reused layout), lines, curves and arrowheads raw. The
// counter "ratio" is the median map frame over the median raw frame of alternating rounds, in
// the drawing thread's processor time so that a busy machine does not blur it;
// "link_ms" is the map's link drawing time per drawing, to be read against the 1/30 s
// ("gate_ms") above which the dashes pause.
#include "views/map/links/MapLinks.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/Median.h"
#include "bench/RecordingMapView.h"
#include "bench/ThreadClock.h"
#include "foundation/graphics/Arrow.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PangoHandles.h"
#include "model/collections/NodeVector.h"
#include "model/document/Hypertext.h"
#include "model/links/CLink.h"
#include "model/links/Link.h"
#include "model/nodes/Node.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/links/LinkInfo.h"
#include "views/map/links/MapLayout.h"
#include "views/map/links/Neighborhood.h"

namespace {

using namespace weft;

constexpr int kNotes = 5000;
constexpr int kColumns = 100;
constexpr double kWidth = 60;
constexpr double kHeight = 30;
constexpr double kGap = 40;
// The whole map, drawn a quarter size so the image stays small.
constexpr double kShrink = 0.25;

class BenchMap : public bench::RecordingMapView {
public:
    bool HasView() const override { return false; }
    SRect ViewBounds() const override { return port; }
    SRect PortRect() const override { return port; }
    SRect BoundingBox() const override { return port; }
    void SetFrameWithOffset(SRect const&, SPoint const&) override {}

    SRect port;
};

struct Scene {
    Scene() {
        DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
        document = std::make_unique<Hypertext>();
        map.parent = document->Root();
        std::vector<Node*> notes;
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            double const x = (i % kColumns) * (kWidth + kGap);
            double const y = (i / kColumns) * (kHeight + kGap);
            LayoutInfo* record = map.InfoFor(note, true);
            record->SetFrame(SRect(x, y, x + kWidth, y + kHeight));
            record->SetVisible(true);
            // Drawn as inside a container, where the scribes draw titles themselves.
            record->SetDrawingRect(record->Frame());
            record->SetInside(true);
            boxes.push_back(record->BodyFrame());
            records.push_back(record);
            titles.push_back(note->Name());
            notes.push_back(note);
        }
        // Mostly to the right-hand neighbour (straight), every third one to the note below (curved).
        for (int i = 0; i < kNotes; ++i) {
            int const to = i % 3 == 0 ? (i + kColumns) % kNotes : (i + 1) % kNotes;
            auto* link = new CLink(document.get(), i % 5 == 0 ? "because" : "", "", notes[i], notes[to]);
            if (i % 3 != 0) link->SetStyle(LinkStyle(LinkStyle::kLinear));
        }
        map.port = SRect(0, 0, kColumns * (kWidth + kGap), (kNotes / kColumns) * (kHeight + kGap));
        links = MapLayout(map, map).LinksFor(map.parent);
        MapLayout(map, map).Layout(links);
        width = static_cast<int>(map.port.Width() * kShrink);
        height = static_cast<int>(map.port.Height() * kShrink);
    }

    std::unique_ptr<Hypertext> document;
    BenchMap map;
    MapLinks links;
    std::vector<SRect> boxes;
    std::vector<LayoutInfo*> records;
    std::vector<std::string> titles;
    MapDrawingPolicy policy;
    int width = 0;
    int height = 0;
};

Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

CairoSurfaceOwner Image(Scene const& scene) {
    return CairoSurfaceOwner(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height),
                             cairo_surface_destroy);
}

void DrawBoxes(cairo_t* cg, std::vector<SRect> const& boxes) {
    cairo_set_source_rgb(cg, 0.8, 0.85, 0.9);
    for (SRect const& box : boxes) cairo_rectangle(cg, box.Left(), box.Top(), box.Width(), box.Height());
    cairo_fill(cg);
}

constexpr char kAnchor[] =
    "anchor: raw Cairo fills and strokes the same boxes, lines, curves and arrowheads and Pango draws the "
    "same titles with one reused PangoLayout";

// The titles, each wrapped to its box by one layout made once.
void DrawTitles(cairo_t* cg, Scene const& scene, PangoLayout* title) {
    cairo_set_source_rgb(cg, 0, 0, 0);
    for (std::size_t i = 0; i < scene.boxes.size(); ++i) {
        SRect const& box = scene.boxes[i];
        pango_layout_set_width(title, static_cast<int>((box.Width() - 4) * PANGO_SCALE));
        pango_layout_set_text(title, scene.titles[i].c_str(), -1);
        cairo_move_to(cg, box.Left() + 2, box.Top() + 2);
        pango_cairo_show_layout(cg, title);
    }
}

// What the map draws, drawn by hand from the laid-out geometry.
void DrawRaw(cairo_t* cg, Scene const& scene, PangoLayout* title) {
    DrawBoxes(cg, scene.boxes);
    cairo_set_source_rgb(cg, 0.1, 0.1, 0.1);
    for (SRect const& box : scene.boxes)
        cairo_rectangle(cg, box.Left(), box.Top(), box.Width(), box.Height());
    cairo_stroke(cg);
    DrawTitles(cg, scene, title);
    cairo_set_line_width(cg, 1);
    scene.links.Apply([cg](LinkInfo* record) {
        cairo_set_source_rgba(cg, 0, 0, 0, 0.5);
        SPoint const from = record->line.StartPoint();
        SPoint const to = record->line.EndPoint();
        cairo_move_to(cg, from.x, from.y);
        if (record->IsLinear()) {
            cairo_line_to(cg, to.x, to.y);
        } else {
            auto const& c = record->curve.GetControlPoints();
            cairo_curve_to(cg, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        }
        cairo_stroke(cg);
        SPoint const base = record->IsLinear() ? from : to + record->endPad.ArrowBase() * record->arrowSize;
        double const angle = std::atan2(to.y - base.y, to.x - base.x);
        double const size = record->arrowSize;
        cairo_move_to(cg, to.x, to.y);
        cairo_line_to(cg, to.x - size * std::cos(angle - 0.4), to.y - size * std::sin(angle - 0.4));
        cairo_line_to(cg, to.x - size * 0.7 * std::cos(angle), to.y - size * 0.7 * std::sin(angle));
        cairo_line_to(cg, to.x - size * std::cos(angle + 0.4), to.y - size * std::sin(angle + 0.4));
        cairo_close_path(cg);
        cairo_fill(cg);
    });
}

using weft::bench::Median;

void BM_MapLinksBesideRawCairo(benchmark::State& state) {
    using Clock = bench::ThreadClock;
    Scene& scene = TheScene();
    std::vector<double> mapMs;
    std::vector<double> linkMs;
    std::vector<double> rawMs;
    for (auto _ : state) {
        CairoSurfaceOwner mapImage = Image(scene);
        CairoSurfaceOwner rawImage = Image(scene);
        auto const start = Clock::now();
        {
            QuartzDC dc(mapImage.get());
            cairo_scale(dc.GetCG(), kShrink, kShrink);
            scene.policy.SetDC(&dc);
            for (LayoutInfo* record : scene.records)
                scene.policy.Draw(record, record->DrawingRect(), scene.map.layout, false, true);
            auto const links = Clock::now();
            Neighborhood(NodeVector(), scene.links.Records()).UpdateView(scene.map);
            MapLayout layout(scene.map, scene.map);
            layout.Layout(scene.links);
            layout.Draw(&dc, scene.links);
            linkMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - links).count());
            cairo_surface_flush(mapImage.get());
        }
        auto const middle = Clock::now();
        {
            cairo_t* cg = cairo_create(rawImage.get());
            cairo_scale(cg, kShrink, kShrink);
            PangoLayoutPtr title(pango_cairo_create_layout(cg));
            PangoFontDescriptionPtr font(pango_font_description_from_string("Sans 11"));
            pango_layout_set_font_description(title.get(), font.get());
            pango_layout_set_wrap(title.get(), PANGO_WRAP_WORD_CHAR);
            DrawRaw(cg, scene, title.get());
            title.reset();
            cairo_destroy(cg);
            cairo_surface_flush(rawImage.get());
        }
        auto const end = Clock::now();
        mapMs.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
        rawMs.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
    }
    double const map = Median(mapMs);
    double const raw = Median(rawMs);
    state.counters["map_ms"] = map;
    state.counters["raw_ms"] = raw;
    state.counters["link_ms"] = Median(linkMs);
    state.counters["gate_ms"] = 1000.0 / 30;
    state.counters["ratio"] = raw > 0 ? map / raw : 0;
    state.SetLabel(kAnchor);
}
// Nine rounds, so that the median is a steady frame and not the first, which lays out every title.
BENCHMARK(BM_MapLinksBesideRawCairo)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

// The pass that gives the notes near the view their items, at each step of a scroll over a map
// as crowded as the hundred-thousand-note benchmark document: most notes in view lie wholly
// under others, and get none. Set beside a plain loop testing the same frames against the same
// zones; the ratio of the two is reported as the counter "ratio" (pass time over loop time).
// "pass_cpu_ms_per_step" is the pass in the thread's processor time, which other work on the
// machine does not stretch.
// A step also draws the items it brought into view, as their widgets draw them, into an image:
// "draw_ms_per_step", beside raw Cairo and Pango filling the same bodies and showing the same
// titles with one reused layout ("anchor_draw_ms_per_step", "draw_ratio"); "step_ms" is the pass
// and the drawing together.
// The argument spreads the same notes that many times as far each way: at 1 the crowd of the
// benchmark document, at 32 notes that seldom touch, as in a map laid out by hand.
// Also the layout a switch to the map runs over the same crowd, with how many item passes it
// makes.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/QuietMapParts.h"
#include "bench/ThreadClock.h"
#include "controllers/map/KlxMapLayout.h"
#include "controllers/KlxMapItemManager.h"
#include "controllers/StackIndex.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PangoHandles.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "platform/MainQueue.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/TChangeable.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/MapLayoutPolicy.h"
#include "views/map/drawing/MapPolicies.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemView.h"

namespace {

using namespace weft;

constexpr int kNotes = 100000;
// Notes of the default size, margin included, scattered over a hundred units each way.
constexpr double kSpread = 3200;
constexpr double kWidth = 192 + 64;
constexpr double kHeight = 112 + 64;
constexpr int kSteps = 20;
// Points per unit of a note's position and size, at the map's default scale.
constexpr double kScale = 32;
SRect const kPort(400, 400, 2000, 1350);
// The wheel moves the view by the two-thirds power of its height a step: not a whole number of
// points, so the view lies elsewhere against any grid of the map at each step.
double const kStep = std::cbrt(kPort.Height() * kPort.Height());

struct Scene {
    explicit Scene(double spread) {
        platform::AdoptMainThread();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        InstallMapPolicies();
        document = std::make_unique<Hypertext>();
        MapParts parts;
        auto manager = std::make_unique<KlxMapItemManager>([] { return MapItemController::Make({}, nullptr); });
        items = manager.get();
        parts.itemManager = std::move(manager);
        parts.layoutDriver = std::make_unique<bench::QuietMapParts>();
        parts.valet = std::make_unique<bench::QuietMapParts>();
        parts.selector = std::make_unique<bench::QuietMapParts>();
        parts.guides = std::make_unique<bench::QuietMapParts>();
        parts.textTabs = std::make_unique<bench::QuietMapParts>();
        parts.linkAnimator = std::make_unique<bench::QuietMapParts>();
        parts.highlighter = std::make_unique<bench::QuietMapParts>();
        parts.scale = std::make_unique<bench::QuietMapParts>();
        parts.agents = std::make_unique<bench::QuietMapParts>();
        parts.changes = std::make_shared<bench::QuietMapParts>();
        view = std::make_shared<KlxMap>(std::move(parts), MapServices{}, &surface);
        items->initForMap(view);
        view->awake();
        view->setDocument(document.get());
        view->willSetParent(document->Root());
        view->beMap();
        std::mt19937 random(1);
        std::uniform_real_distribution<double> at(0, kSpread * spread);
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            // The benchmark document's colours: opaque, from red to orange.
            char colour[8];
            std::snprintf(colour, sizeof colour, "#ff%02x00", i % 256);
            note->Set("Color", colour);
            double const x = at(random), y = at(random);
            LayoutInfo* record = view->InfoFor(note, true);
            record->SetFrame(SRect(x, y, x + kWidth, y + kHeight));
            record->SetVisible(true);
            record->SetInUse(true);
            frames.push_back(record->Frame());
        }
        for (int step = 0; step < kSteps; ++step) {
            SRect port = kPort;
            port.Offset(0, step * kStep);
            ports.push_back(port);
        }
        view->manageViews(ports.front());
    }
    ~Scene() { view->willClose(); }

    bench::QuietMapParts surface;
    KlxMapItemManager* items = nullptr;
    std::unique_ptr<Hypertext> document;
    std::shared_ptr<KlxMap> view;
    std::vector<SRect> frames;
    std::vector<SRect> ports;
};

Scene& TheScene(int spread) {
    static std::map<int, Scene*> scenes;
    Scene*& scene = scenes[spread];
    if (scene == nullptr) scene = new Scene(spread);
    return *scene;
}

// The items a step brought into the port: those reaching into it that did not at the last step,
// or that show another note now.
std::vector<MapItemView*> NewlyShown(KlxMap const& view, SRect const& port,
                                     std::unordered_set<LayoutInfo const*>& shown) {
    std::unordered_set<LayoutInfo const*> now;
    std::vector<MapItemView*> fresh;
    for (ItemView* item : view.subviews()) {
        auto* drawn = dynamic_cast<MapItemView*>(item);
        if (drawn == nullptr || drawn->Info() == nullptr || !drawn->Frame().Overlaps(port)) continue;
        now.insert(drawn->Info());
        if (!shown.contains(drawn->Info())) fresh.push_back(drawn);
    }
    shown = std::move(now);
    return fresh;
}

// The anchor: each item's body filled and stroked and its title shown with one reused layout.
void DrawRaw(cairo_t* cg, PangoLayout* title, std::vector<MapItemView*> const& items) {
    for (MapItemView const* item : items) {
        SRect const body = item->bodyRect();
        cairo_save(cg);
        cairo_rectangle(cg, body.Left(), body.Top(), body.Width(), body.Height());
        cairo_set_source_rgb(cg, 1, 0.5, 0);
        cairo_fill_preserve(cg);
        cairo_set_source_rgb(cg, 0.2, 0.2, 0.2);
        cairo_stroke(cg);
        pango_layout_set_width(title, static_cast<int>((body.Width() - 8) * PANGO_SCALE));
        pango_layout_set_text(title, item->Info()->Name().c_str(), -1);
        cairo_move_to(cg, body.Left() + 4, body.Top() + 2);
        pango_cairo_show_layout(cg, title);
        cairo_restore(cg);
    }
}

// Both in each iteration, timed apart, so the ratio compares like with like; the scroll goes
// down and back, so each iteration starts where the last ended.
void BM_ItemPassPerWheelStep(benchmark::State& state) {
    Scene& scene = TheScene(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    auto const seconds = [](Clock::duration spent) { return std::chrono::duration<double>(spent).count(); };
    CairoSurfaceOwner const image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512), cairo_surface_destroy);
    CairoContextOwner const cg(cairo_create(image.get()), cairo_destroy);
    PangoLayoutPtr const title(pango_cairo_create_layout(cg.get()));
    PangoFontDescriptionPtr const font(pango_font_description_from_string("Sans 12"));
    pango_layout_set_font_description(title.get(), font.get());
    pango_layout_set_wrap(title.get(), PANGO_WRAP_WORD_CHAR);
    std::unordered_set<LayoutInfo const*> shown;
    double passSeconds = 0;
    double passCpuSeconds = 0;
    double drawSeconds = 0;
    double rawSeconds = 0;
    double loopSeconds = 0;
    std::size_t drawn = 0;
    std::size_t seen = 0;
    bool down = true;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            SRect const& port = scene.ports[down ? i : kSteps - 1 - i];
            auto const start = Clock::now();
            auto const startCpu = bench::ThreadClock::now();
            scene.view->manageViews(port);
            passCpuSeconds += std::chrono::duration<double>(bench::ThreadClock::now() - startCpu).count();
            auto const passed = Clock::now();
            std::vector<MapItemView*> const fresh = NewlyShown(*scene.view, port, shown);
            auto const found = Clock::now();
            for (MapItemView* item : fresh) {
                QuartzDC dc(cg.get());
                item->draw(dc);
            }
            auto const painted = Clock::now();
            DrawRaw(cg.get(), title.get(), fresh);
            auto const end = Clock::now();
            passSeconds += seconds(passed - start);
            drawSeconds += seconds(painted - found);
            rawSeconds += seconds(end - painted);
            drawn += fresh.size();
        }
        auto const middle = Clock::now();
        for (SRect const& port : scene.ports)
            for (SRect const& frame : scene.frames) seen += frame.Overlaps(port) ? 1 : 0;
        loopSeconds += seconds(Clock::now() - middle);
        down = !down;
        benchmark::DoNotOptimize(seen);
    }
    double const steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["pass_ms_per_step"] = passSeconds * 1000 / steps;
    state.counters["pass_cpu_ms_per_step"] = passCpuSeconds * 1000 / steps;
    state.counters["loop_ms_per_step"] = loopSeconds * 1000 / steps;
    state.counters["ratio"] = loopSeconds > 0 ? passSeconds / loopSeconds : 0;
    state.counters["draw_ms_per_step"] = drawSeconds * 1000 / steps;
    state.counters["anchor_draw_ms_per_step"] = rawSeconds * 1000 / steps;
    state.counters["draw_ratio"] = rawSeconds > 0 ? drawSeconds / rawSeconds : 0;
    state.counters["step_ms"] = (passSeconds + drawSeconds) * 1000 / steps;
    state.counters["drawn_per_step"] = static_cast<double>(drawn) / steps;
    state.counters["items"] = static_cast<double>(scene.view->subviews().size());
    state.SetLabel(
        "ratio: the pass over a plain loop testing the same frames against the same zones; draw_ratio: the items "
        "newly in view drawn as their widgets draw them over raw Cairo filling their bodies and Pango showing "
        "their titles with one reused layout");
}
BENCHMARK(BM_ItemPassPerWheelStep)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

// A surface that keeps the notes where they stand on screen as the view grows, as the window's
// does: each new size of the view tells it of the part shown.
struct FollowingSurface : bench::QuietMapParts {
    void layoutNow() override {
        if (auto map = view.lock()) map->scrolled(map->portRect());
    }
    std::weak_ptr<KlxMap> view;
};

// Counts the passes that decide which notes have items: each visits every note of the map.
class CountingItemManager : public KlxMapItemManager {
public:
    using KlxMapItemManager::KlxMapItemManager;
    void manageViewsForNode(Node* note, SRect const& port) override {
        ++passes;
        KlxMapItemManager::manageViewsForNode(note, port);
    }
    void installViewsIfVisible(std::span<LayoutInfo* const> records, SRect const& rect) override {
        ++passes;
        KlxMapItemManager::installViewsIfVisible(records, rect);
    }
    int passes = 0;
};

// The same crowd of notes, placed by their attributes and laid out by the map's own policy and
// layout driver, as a switch to the map lays them out.
struct LaidOutScene {
    LaidOutScene() {
        platform::AdoptMainThread();
        auto attributes = bench::NoteAttributes();
        for (char const* name : {"Width", "Height", "InteriorScale"})
            attributes.emplace_back(name, AttributeType::kNumber);
        DocumentServices::Install(std::make_shared<bench::BenchServices>(attributes, true));
        InstallMapPolicies();
        document = std::make_unique<Hypertext>();
        std::mt19937 random(1);
        std::uniform_real_distribution<double> at(0, kSpread / kScale);
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            note->SetDouble("Xpos", at(random));
            note->SetDouble("Ypos", at(random));
            note->SetDouble("Width", 6);
            note->SetDouble("Height", 4);
            notes.push_back(note);
        }
        MapParts parts = bench::QuietParts();
        auto manager = std::make_unique<CountingItemManager>([] { return MapItemController::Make({}, nullptr); });
        items = manager.get();
        parts.itemManager = std::move(manager);
        auto driver = std::make_unique<KlxMapLayout>();
        KlxMapLayout* layout = driver.get();
        parts.layoutDriver = std::move(driver);
        view = std::make_shared<KlxMap>(std::move(parts), MapServices{}, &surface);
        surface.view = view;
        items->initForMap(view);
        layout->initForMap(view);
        view->awake();
        view->setDocument(document.get());
        view->setVisibleRect(kPort);
        view->setParent(document->Root());
        view->beMap();
        view->doLayoutAndRedraw();
    }
    ~LaidOutScene() { view->willClose(); }

    FollowingSurface surface;
    CountingItemManager* items = nullptr;
    std::unique_ptr<Hypertext> document;
    std::vector<Node*> notes;
    std::shared_ptr<KlxMap> view;
};

LaidOutScene& TheLaidOutScene() {
    static auto* scene = new LaidOutScene();
    return *scene;
}

// The layout a switch to the map runs, in the thread's processor time, beside a plain loop that
// works each note's frame out of its attributes and tests it against the view. "item_passes" is
// how many passes over every note one switch makes; "ratio" the switch over the loop.
void BM_SwitchToMap(benchmark::State& state) {
    LaidOutScene& scene = TheLaidOutScene();
    using Clock = bench::ThreadClock;
    auto seconds = [](Clock::duration spent) { return std::chrono::duration<double>(spent).count(); };
    double switchSeconds = 0;
    double loopSeconds = 0;
    int passes = 0;
    std::size_t seen = 0;
    for (auto _ : state) {
        auto const start = Clock::now();
        int const before = scene.items->passes;
        scene.view->doLayoutAndRedraw();
        passes += scene.items->passes - before;
        auto const middle = Clock::now();
        for (Node const* note : scene.notes) {
            double const x = note->GetDouble("Xpos") * kScale, y = note->GetDouble("Ypos") * kScale;
            SRect const frame(x, y, x + note->GetDouble("Width") * kScale, y + note->GetDouble("Height") * kScale);
            seen += frame.Overlaps(kPort) ? 1 : 0;
        }
        auto const end = Clock::now();
        switchSeconds += seconds(middle - start);
        loopSeconds += seconds(end - middle);
        benchmark::DoNotOptimize(seen);
    }
    double const switches = static_cast<double>(state.iterations());
    state.counters["switch_ms"] = switchSeconds * 1000 / switches;
    state.counters["loop_ms"] = loopSeconds * 1000 / switches;
    state.counters["item_passes"] = passes / switches;
    state.counters["ratio"] = loopSeconds > 0 ? switchSeconds / loopSeconds : 0;
    state.counters["items"] = static_cast<double>(scene.view->subviews().size());
    state.SetLabel("ratio: the switch's layout over a plain loop placing each note and testing it against the view");
}
BENCHMARK(BM_SwitchToMap)->Unit(benchmark::kMillisecond);

// A long scroll over the same crowd in a view of the window's size, as the program scrolls it:
// sixty wheel steps down, then forty right. Before each step's item pass the view asks the layout
// for the records near it and the stacking index for them; once the view leaves the zone of
// records, that grows the zone and makes the index afresh. While the view rests after a step,
// the item manager makes what a step as long the same way would ask for, in slices of a few
// milliseconds. "worst_step_ms" is the longest step's asking and "worst_slice_ms" the longest
// slice, in the thread's processor time (medians over the scrolls): each must fit in a frame.
// "growths" counts the steps or slices that made records, "records" how many they made. The
// anchor, "ratio": the longest of both over a plain loop that keeps the places lying in the zone
// the first growth asks for, as plain structs, in stacking order.
SRect const kWindowPort(0, 0, 448, 690);
constexpr int kDownSteps = 60;
constexpr int kRightSteps = 40;
// As far beyond the view as an item pass asks for records: its zone near the view and the reach
// of the notes that may cover it.
constexpr double kAskedReach = 200 + 256;
// As long as the item manager's slices ahead of a step, and as far as it looks ahead after a
// pass that was no step.
constexpr std::chrono::milliseconds kSliceAhead(4);
constexpr double kStepAhead = 200;

void BM_ZoneGrowthWhileScrolling(benchmark::State& state) {
    LaidOutScene& scene = TheLaidOutScene();
    KlxMap& view = *scene.view;
    LayoutMap& layout = view.GetLayout();
    Node* const root = scene.document->Root();
    using Clock = bench::ThreadClock;
    auto const ms = [](Clock::duration spent) {
        return std::chrono::duration<double, std::milli>(spent).count();
    };
    auto const asked = [](SRect port) {
        port.Inflate(kAskedReach, kAskedReach);
        return port;
    };
    double const down = std::cbrt(kWindowPort.Height() * kWindowPort.Height());
    double const across = std::cbrt(kWindowPort.Width() * kWindowPort.Width());
    struct Plain {
        Node* note;
        SRect frame;
    };
    std::vector<SRect> frames;
    std::vector<double> worst, worstSlice;
    double loop = 0, growths = 0, records = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A layout lets the records go and gives them to the notes near the view only; the
        // first finds where the notes lie in a view of this size.
        view.setVisibleRect(kWindowPort);
        view.doLayoutAndRedraw();
        SRect const box = view.BoundingBox();
        SRect port = kWindowPort;
        port.Offset(box.Left(), box.Top());
        view.setVisibleRect(port);
        view.doLayoutAndRedraw();
        StackIndex stack;
        benchmark::DoNotOptimize(stack.Near(layout, root, asked(port), {}));
        SRect const bounds = view.bounds();
        state.ResumeTiming();
        double longest = 0, longestSlice = 0;
        // At rest, the slices ahead of the next step, as the item manager works them: after the
        // layout's pass, for a step any way.
        auto const rest = [&](SRect const& next) {
            for (bool done = false; !done;) {
                std::uint64_t const before = layout.RecordsMade();
                auto const begun = Clock::now();
                auto const until = std::chrono::steady_clock::now() + kSliceAhead;
                done = layout.MakeSomeNear(next, until) && stack.Prepare(layout, root, until);
                longestSlice = std::max(longestSlice, ms(Clock::now() - begun));
                growths += layout.RecordsMade() != before ? 1 : 0;
                records += static_cast<double>(layout.RecordsMade() - before);
            }
        };
        SRect beyond = asked(port);
        beyond.Inflate(kStepAhead, kStepAhead);
        rest(beyond);
        for (int step = 0; step < kDownSteps + kRightSteps; ++step) {
            SPoint const by = step < kDownSteps ? SPoint(0, down) : SPoint(across, 0);
            port.Offset(std::min(by.x, bounds.Right() - port.Right()),
                        std::min(by.y, bounds.Bottom() - port.Bottom()));
            std::uint64_t const made = layout.RecordsMade();
            auto const start = Clock::now();
            layout.MakeNear(asked(port));
            benchmark::DoNotOptimize(stack.Near(layout, root, asked(port), {}));
            longest = std::max(longest, ms(Clock::now() - start));
            growths += layout.RecordsMade() != made ? 1 : 0;
            records += static_cast<double>(layout.RecordsMade() - made);
            SRect next = port;
            next.Offset(by.x, by.y);
            rest(asked(next));
        }
        worst.push_back(longest);
        worstSlice.push_back(longestSlice);
        state.PauseTiming();
        // The plain way: the places in the first zone grown, found by one walk and kept in order.
        SRect zone = asked(kWindowPort);
        zone.Offset(box.Left(), box.Top() + down);
        zone.Inflate(3 * std::max(kWindowPort.Width(), 512.0), 3 * std::max(kWindowPort.Height(), 512.0));
        SPoint const offset = view.Offset();
        double const margin = MapLayoutPolicy::kViewMargin;
        frames.clear();
        for (Node* note : scene.notes) {
            double const x = note->GetDouble("Xpos") * kScale - margin / 2 + offset.x;
            double const y = note->GetDouble("Ypos") * kScale - margin / 2 + offset.y;
            frames.emplace_back(x, y, x + margin + note->GetDouble("Width") * kScale - 4,
                                y + margin + note->GetDouble("Height") * kScale - 4);
        }
        // Room made first: fresh pages cost this machine more than the loop, and by how much varies.
        std::vector<Plain> plain;
        plain.reserve(frames.size());
        auto const start = Clock::now();
        for (std::size_t place = 0; place < frames.size(); ++place)
            if (frames[place].Overlaps(zone)) plain.push_back({scene.notes[place], frames[place]});
        loop += ms(Clock::now() - start);
        kept += plain.size();
        state.ResumeTiming();
    }
    double const scrolls = static_cast<double>(state.iterations());
    auto const median = [](std::vector<double> figures) {
        std::sort(figures.begin(), figures.end());
        return figures[figures.size() / 2];
    };
    state.counters["worst_step_ms"] = median(worst);
    state.counters["worst_slice_ms"] = median(worstSlice);
    state.counters["loop_ms"] = loop / scrolls;
    state.counters["ratio"] = loop > 0 ? std::max(median(worst), median(worstSlice)) * scrolls / loop : 0;
    state.counters["growths"] = growths / scrolls;
    state.counters["records"] = records / scrolls;
    state.counters["kept_by_loop"] = static_cast<double>(kept) / scrolls;
    // As the other benchmarks found the scene.
    view.setVisibleRect(kPort);
    view.doLayoutAndRedraw();
    state.SetLabel(
        "ratio: the longest step's asking over a plain loop keeping the places in the first zone grown");
}
BENCHMARK(BM_ZoneGrowthWhileScrolling)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

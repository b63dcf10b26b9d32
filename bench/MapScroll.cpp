// Scrolling a map of many notes: the view's item management at each step, set beside a plain
// loop testing the same frames against the same visible rectangles. The ratio of the two is
// reported as the counter "ratio" (view time over plain loop time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/QuietMapParts.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/TChangeable.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

namespace {

using namespace weft;

// The notes fill a grid of 100 columns by 50 rows. With the gap, each cell is 160 by 100, so the
// last frame ends at x = 99 * 160 + 120 = 15,960 and y = 49 * 100 + 60 = 4,960.
constexpr int kNotes = 5000;
constexpr int kColumns = 100;
constexpr double kWidth = 120;
constexpr double kHeight = 60;
constexpr double kGap = 40;
// Must stay above 1, since the scroll position is a step divided by kSteps - 1.
constexpr int kSteps = 200;
SRect const kPort(0, 0, 1024, 768);

// Keeps a frame and nothing else, so the cost of an item view here is that of managing it and not
// of drawing it.
class BenchItemView : public ItemView {
public:
    SRect Frame() const override { return frame; }
    void SetFrame(SRect const& rect) override { frame = rect; }
    SRect Bounds() const override { return SRect(0, 0, frame.Width(), frame.Height()); }
    double Alpha() const override { return 1; }
    void SetAlpha(double) override {}
    ItemView& Animator() override { return *this; }
    void RemoveFromSuperview() override {}
    void SetNeedsDisplay() override {}
    void ValuesHaveChanged() override {}
    KeyView* NameField() override { return nullptr; }

    SRect frame;
};

// Installs an item view, from a pool, for each record in the rectangle and takes back the others.
class BenchItemManager : public MapItemManager {
public:
    // Ignores the node and walks every record in the layout, so a step costs one overlap test for
    // each note, as in the plain loop, plus the installing and recycling.
    void manageViewsForNode(Node*, SRect const& port) override {
        layout->Apply([&](LayoutInfo* record) {
            if (record->Frame().Overlaps(port))
                install(record);
            else
                recycle(record);
        });
    }
    void install(LayoutInfo* record) override {
        // The reference is to the map's own slot, so the assignment at the end records the
        // installation. A record seen for the first time gets a null slot, and null means not
        // installed.
        ItemView*& view = installed_[record];
        if (view != nullptr) return;
        // A view is made only when the pool is dry, so the number of views never exceeds the most
        // that were installed at one time.
        if (pool_.empty()) pool_.push_back(std::make_unique<BenchItemView>());
        owned_.push_back(std::move(pool_.back()));
        pool_.pop_back();
        view = owned_.back().get();
        view->SetFrame(record->Frame());
    }
    void installViewIfVisible(LayoutInfo* record, SRect const& port) override {
        if (record->Frame().Overlaps(port)) install(record);
    }
    void recycle(LayoutInfo* record) override {
        // Looks the record up without operator[], so that records which were never shown get no
        // slot.
        auto found = installed_.find(record);
        if (found == installed_.end() || found->second == nullptr) return;
        for (auto& view : owned_) {
            if (view.get() != found->second) continue;
            pool_.push_back(std::move(view));
            // The last view fills the gap, which keeps the list dense without shifting it. The
            // loop must stop after the pop, because the pop invalidates the end it is running
            // towards.
            view = std::move(owned_.back());
            owned_.pop_back();
            break;
        }
        // The slot is emptied and not erased, so a record that scrolls back in finds it again.
        found->second = nullptr;
    }

    // Not owned. It must be set before manageViewsForNode is called, which uses it without a
    // check.
    LayoutMap* layout = nullptr;

private:
    // Each pointer that is not null refers to a view held in owned_; idle views are held in pool_
    // alone.
    std::unordered_map<LayoutInfo*, ItemView*> installed_;
    std::vector<std::unique_ptr<ItemView>> owned_;
    std::vector<std::unique_ptr<ItemView>> pool_;
};

// The surface is declared before the view, which is given its address, and the document too comes
// first, so both outlive the view when members are destroyed in reverse order.
struct Scene {
    Scene() {
        DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
        document = std::make_unique<Hypertext>();
        MapParts parts = bench::QuietParts();
        auto manager = std::make_unique<BenchItemManager>();
        // Taken before the manager is moved into the parts. The object itself stays where it is,
        // so the pointer still serves to set the layout once the view exists.
        items = manager.get();
        parts.itemManager = std::move(manager);
        view = std::make_shared<KlxMap>(std::move(parts), MapServices{}, &surface);
        items->layout = &view->GetLayout();
        view->awake();
        view->setDocument(document.get());
        view->willSetParent(document->Root());
        for (int i = 0; i < kNotes; ++i) {
            Node* note = Node::Create("Note " + std::to_string(i), document->Root());
            // Note 250, for example, falls in column 50 and row 2, at x = 8,000 and y = 200.
            double const x = (i % kColumns) * (kWidth + kGap);
            double const y = (i / kColumns) * (kHeight + kGap);
            LayoutInfo* record = view->InfoFor(note, true);
            record->SetFrame(SRect(x, y, x + kWidth, y + kHeight));
            record->SetVisible(true);
            record->SetInUse(true);
            // Read back from the record, so the plain loop tests the very frame the record holds.
            frames.push_back(record->Frame());
        }
        SRect const box = view->BoundingBox();
        // The rectangles run down the diagonal: t is 0 at the first step and 1 at step 199, where
        // the far corner of the port lies at the width and height of the bounding box.
        for (int step = 0; step < kSteps; ++step) {
            double const t = static_cast<double>(step) / (kSteps - 1);
            double const x = t * (box.Width() - kPort.Width());
            double const y = t * (box.Height() - kPort.Height());
            ports.emplace_back(x, y, x + kPort.Width(), y + kPort.Height());
        }
    }
    ~Scene() { view->willClose(); }

    bench::QuietMapParts surface;
    BenchItemManager* items = nullptr;
    std::unique_ptr<Hypertext> document;
    std::shared_ptr<KlxMap> view;
    std::vector<SRect> frames;
    std::vector<SRect> ports;
};

Scene& TheScene() {
    // Built once and never freed, because the library may call the benchmark function several
    // times while it settles the number of iterations.
    static auto* scene = new Scene();
    return *scene;
}

// Both passes in each iteration, timed apart, so the ratio compares like with like.
void BM_ScrollManagingViews(benchmark::State& state) {
    Scene& scene = TheScene();
    double viewSeconds = 0;
    double loopSeconds = 0;
    std::size_t seen = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        for (SRect const& port : scene.ports) scene.view->manageViews(port);
        auto const middle = std::chrono::steady_clock::now();
        for (SRect const& port : scene.ports)
            for (SRect const& frame : scene.frames) seen += frame.Overlaps(port) ? 1 : 0;
        auto const end = std::chrono::steady_clock::now();
        viewSeconds += std::chrono::duration<double>(middle - start).count();
        loopSeconds += std::chrono::duration<double>(end - middle).count();
        // Makes the count observable, so the compiler cannot drop the plain loop.
        benchmark::DoNotOptimize(seen);
    }
    // One scroll is the whole pass over 200 rectangles, so divide by 200 for the cost of a step.
    state.counters["view_ms_per_scroll"] = viewSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["loop_ms_per_scroll"] = loopSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = loopSeconds > 0 ? viewSeconds / loopSeconds : 0;
    state.SetLabel("ratio: the view over a plain loop testing the same frames against the same rectangles");
}
// The time the library prints covers both passes together; the counters tell them apart.
BENCHMARK(BM_ScrollManagingViews)->Unit(benchmark::kMillisecond);

}  // namespace

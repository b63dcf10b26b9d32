// Laying out a treemap of 100,000 notes (a container of 100 groups of 999 notes each) through
// the treemap's layout policy (weighing and pivot partition), from a map without records as a
// view that becomes a treemap has, set beside the same pivot
// partition written out over plain structs holding the weights the policy gave each note, with
// the same nesting, insets and title bands. The ratio of the two is reported as the counter
// "ratio" (policy time over plain partition time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchServices.h"
#include "bench/RecordingMapView.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace {

using namespace weft;

// The two counts make 100 groups plus 99,900 notes below them, 100,000 in all. The container comes
// on top, so the counter "notes" reads 100,001.
constexpr int kGroups = 100;
constexpr int kPerGroup = 999;
SRect const kPort(0, 0, 1024, 768);

// A view without items that keeps its records in a layout map.
class BenchView : public bench::RecordingMapView {
public:
    bool HasView() const override { return true; }
    SRect ViewBounds() const override { return SRect(0, 0, frame.Width(), frame.Height()); }
    SRect PortRect() const override { return kPort; }
    SRect BoundingBox() const override { return layout.BoundingBox(); }
    void SetFrameWithOffset(SRect const& rect, SPoint const&) override { frame = rect; }

    // Written by SetFrameWithOffset, which drops the offset, and read back by ViewBounds as a
    // rectangle of the same size moved to the origin.
    SRect frame;
};

struct Scene {
    Scene() {
        DocumentServices::Install(std::make_shared<bench::BenchServices>(bench::NoteAttributes(), true));
        document = std::make_unique<Hypertext>();
        Node* container = Node::Create("Container", document->Root());
        for (int g = 0; g < kGroups; ++g) {
            Node* group = Node::Create("Group " + std::to_string(g), container, container->YoungestSon());
            for (int i = 0; i < kPerGroup; ++i)
                Node::Create("Note " + std::to_string(i), group, group->YoungestSon());
        }
        view->parent = container;
    }

    // The view and the policy have initializers here, so both exist before the constructor's body
    // runs and sets the view's parent.
    std::unique_ptr<Hypertext> document;
    std::shared_ptr<BenchView> view = std::make_shared<BenchView>();
    std::shared_ptr<TreemapLayoutPolicy> policy = std::make_shared<TreemapLayoutPolicy>();
};

// The tree is built on the first call and shared by every later one, as the benchmark function may
// be entered several times while the iteration count is settled. The scene is never destroyed, so
// exit spends no time taking it down.
Scene& TheScene() {
    static auto* scene = new Scene();
    return *scene;
}

// The same tree as plain structs: each note's weight as the policy weighed it and its kids' places.
struct PlainTree {
    // The three vectors run in parallel: one index names the same note in each, and the entries of
    // kids are such indexes.
    std::vector<double> weights;
    std::vector<std::vector<std::size_t>> kids;
    std::vector<SRect> frames;
};

// The treemap's pivot partition written out over the plain tree, with the policy's indent and
// title band; frames are written into the tree.
class PlainPartition {
public:
    explicit PlainPartition(PlainTree& tree) : tree_(tree) {}

    // Frame and Divide call each other down the tree. A note gets its frame even when it is too
    // small to open, but its kids are then not reached and keep whatever frame they had.
    void Frame(std::size_t note, SRect const& rect) {
        tree_.frames[note] = rect;
        std::vector<std::size_t> const& kids = tree_.kids[note];
        // The limits match the margins taken below: 4 on both sides makes 8 across, and 4 + 4 + 12
        // makes 20 down. Anything larger leaves an inner rectangle with some area.
        if (rect.Width() <= 8 || rect.Height() <= 20 || kids.empty()) return;
        SRect inner = rect;
        inner.Inset(4, 4);
        inner.SetTop(inner.Top() + 12);
        Divide(kids, 0, kids.size(), inner);
    }

private:
    static double Aspect(SRect const& pivot) {
        if (pivot.Width() == 0) return 0;
        // The squared distance of height over width from 0.6: a pivot 100 wide and 60 high scores
        // 0, a square one 0.16.
        double const off = pivot.Height() / pivot.Width() - 0.6;
        return off * off;
    }

    // Places the kids in the half-open range from begin to end. The pivot belongs to none of the
    // three ranges passed on, so each is shorter than this one and the recursion ends.
    void Divide(std::vector<std::size_t> const& kids, std::size_t begin, std::size_t end, SRect const& rect) {
        if (begin >= end) return;
        // The middle note, or the earlier of two middle ones: 999 notes give 499, with 499 on
        // either side, and two notes give the first.
        std::size_t const pivot = begin + (end - begin - 1) / 2;
        if (begin == pivot && end == pivot + 1) {
            Frame(kids[pivot], rect);
            return;
        }
        double left = 0;
        for (std::size_t i = begin; i < pivot; ++i) left += tree_.weights[kids[i]];
        double const pivotWeight = tree_.weights[kids[pivot]];
        std::size_t const most = end - pivot - 1;
        // Running sums let a trial look up its weights instead of adding them again. For weights
        // 1, 2, 3, 4, 5 the pivot weighs 3 and most is 2: centre_ becomes 3, 7, 12 and right_
        // becomes 9, 5, 0, indexed by how many notes follow the pivot in the centre.
        centre_.assign(most + 1, pivotWeight);
        for (std::size_t k = 1; k <= most; ++k) centre_[k] = centre_[k - 1] + tree_.weights[kids[pivot + k]];
        right_.assign(most + 1, 0);
        for (std::size_t k = most; k-- > 0;) right_[k] = right_[k + 1] + tree_.weights[kids[pivot + 1 + k]];
        // Stands unless a branch below changes it; with two notes the second then falls in the
        // centre range and the right range is empty.
        std::size_t centreEnd = end;
        Regions regions;
        // Two notes that both weigh nothing go on to Trial instead, as the share here would divide
        // by zero.
        if (begin == pivot && most == 1 && centre_[1] != 0) {
            regions = TwoNotes(rect, pivotWeight / centre_[1]);
        } else if (pivot == begin + 1 && most == 1) {
            // The third note goes to the right range and the centre range is empty, so the centre
            // region, which ThreeNotes leaves unset, is never used.
            centreEnd = pivot + 1;
            regions = ThreeNotes(rect, left, centre_[0], right_[0]);
        } else {
            regions = Trial(rect, left, pivotWeight, most);
            for (std::size_t count = most; count >= 2;) {
                --count;
                double const before = Aspect(regions.pivot);
                regions = Trial(rect, left, pivotWeight, count);
                if (before > Aspect(regions.pivot)) {
                    ++count;
                    regions = Trial(rect, left, pivotWeight, count);
                    centreEnd = pivot + 1 + count;
                    break;
                }
                centreEnd = pivot + 1 + count;
            }
        }
        // From here on the calls overwrite centre_ and right_, so everything needed from them must
        // already be in regions and centreEnd.
        Frame(kids[pivot], regions.pivot);
        Divide(kids, begin, pivot, regions.left);
        Divide(kids, pivot + 1, centreEnd, regions.centre);
        Divide(kids, centreEnd, end, regions.right);
    }

    struct Regions {
        SRect left, centre, right, pivot;
    };

    // The regions when `count` notes follow the pivot in the centre.
    Regions Trial(SRect const& rect, double left, double pivotWeight, std::size_t count) const {
        double const centre = centre_[count], right = right_[count];
        double total = left + centre + right;
        // With no weight at all the shares become 0 rather than not-a-number, and the right region
        // takes the whole rectangle.
        if (total == 0) total = 1;
        double const pivotPart = centre != 0 ? pivotWeight / centre : 0;
        Regions r;
        if (rect.IsHorizontal()) {
            // With weights 3, 7 and 5 across a width of 150, left gets 30, centre 70 and right the
            // remaining 50. A pivot weighing 3 of the centre's 7 then takes the top 3/7 of that
            // column.
            double const leftRight = rect.Left() + left / total * rect.Width();
            double const centreRight = leftRight + centre / total * rect.Width();
            r.left = SRect(rect.Left(), rect.Top(), leftRight, rect.Bottom());
            r.centre = SRect(leftRight, rect.Top(), centreRight, rect.Bottom());
            // Ends at the rectangle's own edge rather than at a computed one, so rounding leaves
            // no gap.
            r.right = SRect(centreRight, rect.Top(), rect.Right(), rect.Bottom());
            r.pivot = r.centre;
            r.pivot.SetHeight(rect.Height() * pivotPart);
            r.centre.SetTop(r.pivot.Bottom());
        } else {
            double const leftBottom = rect.Top() + left / total * rect.Height();
            double const centreBottom = leftBottom + centre / total * rect.Height();
            r.left = SRect(rect.Left(), rect.Top(), rect.Right(), leftBottom);
            r.centre = SRect(rect.Left(), leftBottom, rect.Right(), centreBottom);
            r.right = SRect(rect.Left(), centreBottom, rect.Right(), rect.Bottom());
            r.pivot = r.centre;
            r.pivot.SetWidth(rect.Width() * pivotPart);
            r.centre.SetLeft(r.pivot.Right());
        }
        return r;
    }

    // Weights 3 and 1 over a width of 100 give the pivot 75 and the other note the remaining 25.
    // Left and right stay unset, as their ranges are empty.
    static Regions TwoNotes(SRect const& rect, double pivotPart) {
        Regions r;
        r.pivot = r.centre = rect;
        if (rect.IsHorizontal()) {
            r.pivot.SetWidth(rect.Width() * pivotPart);
            r.centre.SetLeft(r.pivot.Right());
        } else {
            r.pivot.SetHeight(rect.Height() * pivotPart);
            r.centre.SetTop(r.pivot.Bottom());
        }
        return r;
    }

    static Regions ThreeNotes(SRect const& rect, double left, double centre, double right) {
        double total = left + centre + right;
        if (total == 0) total = 1;
        Regions r;
        r.left = r.pivot = r.right = rect;
        // A rectangle 160 wide and 100 high is stacked in rows; at 200 by 100 the limit is 125, so
        // the notes stand side by side.
        if (rect.Height() >= rect.Width() / 1.6) {
            r.left.SetHeight(left / total * rect.Height());
            r.pivot.SetTop(r.left.Bottom());
            r.pivot.SetHeight(centre / total * rect.Height());
            r.right.SetTop(r.pivot.Bottom());
        } else {
            r.left.SetWidth(left / total * rect.Width());
            r.pivot.SetLeft(r.left.Right());
            r.pivot.SetWidth(centre / total * rect.Width());
            r.right.SetLeft(r.pivot.Right());
        }
        return r;
    }

    PlainTree& tree_;
    std::vector<double> centre_;
    std::vector<double> right_;
};

// The container's tree in plain structs, with the weights the policy gave the records; the
// container is at 0.
PlainTree ReadPlainTree(Scene& scene, std::vector<LayoutInfo*>& records) {
    // Needs a finished layout, since the weights are read from the view's records.
    PlainTree tree;
    records.clear();
    std::vector<Node*> notes{scene.view->parent};
    // Breadth first over a list that grows during the walk, hence the index: an iterator would not
    // survive push_back. The groups land at 1 to 100 and the first group's notes at 101 to 1099.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        records.push_back(scene.view->InfoFor(notes[i]));
        tree.weights.push_back(records.back()->TreemapWeight());
        tree.kids.emplace_back();
        for (Node* child = notes[i]->Son(); child != nullptr; child = child->Brother()) {
            if (child->IsAdornment()) continue;
            // The size before the push is the index the child is about to get, so these two lines
            // must keep their order.
            tree.kids[i].push_back(notes.size());
            notes.push_back(child);
        }
    }
    tree.frames.assign(notes.size(), SRect());
    return tree;
}

// Both in each iteration, timed apart, so the ratio compares like with like.
void BM_LayOutTreemap(benchmark::State& state) {
    Scene& scene = TheScene();
    Node* container = scene.view->parent;
    // This untimed run supplies the weights for the plain tree, the container's bounds and the
    // frames to check against.
    scene.policy->Prepare(scene.view, scene.view, container);
    scene.policy->Layout(scene.view, scene.view, container);
    std::vector<LayoutInfo*> records;
    PlainTree tree = ReadPlainTree(scene, records);
    SRect const bounds = records.front()->Frame();
    PlainPartition(tree).Frame(0, bounds);
    // Frames must match exactly, so the plain arithmetic has to follow the policy's step by step.
    // Notes the plain partition did not reach still have an empty frame and are passed over.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (tree.frames[i] != SRect() && tree.frames[i] != records[i]->Frame()) {
            state.SkipWithError("the plain partition frames a note differently");
            return;
        }
    double policySeconds = 0;
    double loopSeconds = 0;
    for (auto _ : state) {
        // Done before the clock is read, so clearing the records counts in neither sum. After this
        // only the number of records is used, not the pointers.
        scene.view->layout.Reset();
        auto const start = std::chrono::steady_clock::now();
        scene.policy->Prepare(scene.view, scene.view, container);
        scene.policy->Layout(scene.view, scene.view, container);
        auto const middle = std::chrono::steady_clock::now();
        PlainPartition(tree).Frame(0, bounds);
        // Keeps the compiler from dropping the frame writes, which nothing reads afterwards.
        benchmark::DoNotOptimize(tree.frames.data());
        auto const end = std::chrono::steady_clock::now();
        policySeconds += std::chrono::duration<double>(middle - start).count();
        loopSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["notes"] = static_cast<double>(records.size());
    state.counters["policy_ms_per_layout"] = policySeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["loop_ms_per_layout"] = loopSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = loopSeconds > 0 ? policySeconds / loopSeconds : 0;
    state.SetLabel("ratio: the policy over the same pivot partition of plain structs with its weights");
}
// The time the library itself reports covers the whole loop body, both layouts and the reset; the
// separate costs are in the counters.
BENCHMARK(BM_LayOutTreemap)->Unit(benchmark::kMillisecond);

}  // namespace

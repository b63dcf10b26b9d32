#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/bundles/BundleMoveMaker.h"
#include "model/nodes/NodeSelection.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "views/framework/AnimationContext.h"

namespace weft::test {

// Names drawn at 12 points for a text size of 100; the expansions widen a note by one unit or
// heighten it by one and remember the drawing rectangle they were given.
class ArrangingPolicy : public PlacedPartsPolicy {
public:
    std::shared_ptr<DrawingPolicy> Clone() const override { return std::make_shared<ArrangingPolicy>(*this); }
    double TextSize() const override { return 12; }
    std::string FontSizeAttribute() const override { return map ? "MapTextSize" : "OutlineTextSize"; }
    bool ExpandHorizontal(LayoutInfo* record) override { return Grow(record, "Width", "expandHorizontal"); }
    bool ExpandVertical(LayoutInfo* record) override { return Grow(record, "Height", "expandVertical"); }
    bool ExpandProportionately(LayoutInfo* record) override {
        return Grow(record, "Height", "expandProportional");
    }
    bool ShrinkToFit(LayoutInfo* record) override {
        record->SetDouble("MapTextSize", 50);
        calls.push_back("shrinkToFit");
        return true;
    }

    std::vector<std::string> calls;
    std::vector<SRect> drawingRects;

private:
    bool Grow(LayoutInfo* record, char const* extent, char const* call) {
        record->SetDouble(extent, record->GetDouble(extent) + 1);
        calls.push_back(call);
        drawingRects.push_back(record->DrawingRect());
        return true;
    }
};

// Frames at 32 pixels a unit from the notes' places and sizes.
class ArrangingLayoutPolicy : public IndentingLayoutPolicy {
public:
    ArrangingLayoutPolicy() : IndentingLayoutPolicy(false) {}
    std::shared_ptr<LayoutPolicy> Clone() const override {
        return std::make_shared<ArrangingLayoutPolicy>(*this);
    }
    SRect CalculateSize(LayoutInfo* record) override {
        double const x = record->GetDouble("Xpos") * 32;
        double const y = record->GetDouble("Ypos") * 32;
        return SRect(x, y, x + record->GetDouble("Width") * 32, y + record->GetDouble("Height") * 32);
    }
};

// A map of notes with items, run by the command runner; moves are undoable and immediate.
class ArrangingTest : public CommandsTest {
protected:
    ArrangingTest() {
        MoveActionMaker::Install(std::make_shared<BundleMoveMaker>());
        for (auto type : {ViewState::kMap, ViewState::kOutline})
            ViewState::InstallPolicyMaker(type, [type] {
                auto policy = std::make_shared<ArrangingPolicy>();
                policy->map = type == ViewState::kMap;
                return ViewState::Policies{policy, std::make_shared<ArrangingLayoutPolicy>()};
            });
    }
    ~ArrangingTest() override { MoveActionMaker::Install(nullptr); }

    ArrangingPolicy& Drawing() { return *static_cast<ArrangingPolicy*>(map->drawingPolicy()); }

    // A note at the place with the size, in map units, shown by an item.
    Node* Note(char const* name, double x, double y, double width, double height) {
        Node* note = Node::Create(name, document->Root());
        NodeFacade const facade(note);
        facade.SetDouble("Xpos", x);
        facade.SetDouble("Ypos", y);
        facade.SetDouble("Width", width);
        facade.SetDouble("Height", height);
        Item(note, SRect(0, 0, 100, 100));
        return note;
    }
    // Selects the notes in the order given.
    static void Select(std::vector<Node*> const& notes) {
        for (std::size_t i = 0; i < notes.size(); ++i) NodeSelection(notes[i]).Select(i > 0);
    }
    static double Get(Node const* note, char const* name) { return NodeFacade(note).GetDouble(name); }

    StAnimationDuration immediate{0};
};

}  // namespace weft::test

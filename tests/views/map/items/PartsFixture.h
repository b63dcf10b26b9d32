#pragma once

#include <functional>
#include <memory>
#include <string>

#include "actions/bundles/BundleMoveMaker.h"
#include "model/edits/MoveActionMaker.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"
#include "platform/UndoManager.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/map/items/MapItemPartBody.h"
#include "views/map/items/MapItemView.h"

namespace weft::test {

// Map units are view points over the scale, from the view's origin; the notes under a point
// and the container that would receive a note are whatever the test says.
class FakeGeometry : public MapGeometry {
public:
    explicit FakeGeometry(double const* scale) : scale_(scale) {}
    SPoint mapPointFor(SPoint const& p) const override {
        if (askedForMapPoint) askedForMapPoint();
        return SPoint(p.x / *scale_, p.y / *scale_);
    }
    SPoint screenPointFor(SPoint const& p) const override { return SPoint(p.x * *scale_, p.y * *scale_); }
    Node* nodeAtScreen(SPoint const&, NodeVector const&) const override { return under; }
    Node* linkableNodeAtScreen(SPoint const&, Node*) const override { return nullptr; }
    Node* potentialContainerAt(SPoint const&, NodeVector const&) const override { return container; }

    Node* under = nullptr;
    Node* container = nullptr;
    // Runs as a point is turned into map units: where a release's move begins.
    std::function<void()> askedForMapPoint;

private:
    double const* scale_;
};

// Lays out by running the test's block, as the real driver places the items from the notes.
class PlacingLayoutDriver : public MapLayoutDriver {
public:
    explicit PlacingLayoutDriver(std::function<void()> place) : place_(std::move(place)) {}
    void resetLayout() override {}
    void updateGeometry() override { place_(); }

private:
    std::function<void()> place_;
};

// Presses, drags and releases on items of a map whose moves are the bundle edits; an item's
// body lies 64 points inside its frame, which the map's margin of 128 gives it.
class PartsTest : public ItemsTest {
protected:
    PartsTest() {
        MoveActionMaker::Install(std::make_shared<BundleMoveMaker>());
        document->AttributeStorage()->CreateBasicAttribute("InteriorScale", "General", true,
                                                           AttributeType::kNumber);
        MapParts parts;
        auto geometry = std::make_unique<FakeGeometry>(&scale);
        fakeGeometry = geometry.get();
        parts.geometry = std::move(geometry);
        parts.layoutDriver = std::make_unique<PlacingLayoutDriver>([this] { PlaceItems(); });
        MakeMap(std::move(parts));
    }
    ~PartsTest() override { MoveActionMaker::Install(nullptr); }

    // A note at the map position of its frame's body, of the body's size.
    MapItemController& Note(char const* name, SRect const& frame, Node* parent = nullptr) {
        Node* note = Node::Create(name, parent != nullptr ? parent : document->Root());
        Place(note, frame);
        return Item(note, frame);
    }
    // The frame of a note's item, from its map position and size.
    SRect FrameOf(Node const* note) const {
        NodePosition const position(note);
        return SRect(position.GetDouble("Xpos") * scale - 64, position.GetDouble("Ypos") * scale - 64,
                     (position.GetDouble("Xpos") + position.GetWidth()) * scale + 64,
                     (position.GetDouble("Ypos") + position.GetHeight()) * scale + 64);
    }
    // The items of the shown container's notes go where their notes are.
    void PlaceItems() {
        map->GetLayout().Apply([this](LayoutInfo* record) {
            if (record->Father() != map->parent() || record->View() == nullptr) return;
            record->SetFrame(FrameOf(record->GetNode()));
            record->View()->SetFrame(record->Frame());
        });
    }
    void Place(Node* note, SRect const& frame) const {
        note->SetDouble("Xpos", (frame.Left() + 64) / scale);
        note->SetDouble("Ypos", (frame.Top() + 64) / scale);
        note->SetDouble("Width", (frame.Width() - 128) / scale);
        note->SetDouble("Height", (frame.Height() - 128) / scale);
    }

    // Events at points of the map view, as the item's widget reports them.
    static ItemMouseEvent At(MapItemController& item, SPoint const& inMap, Modifiers held = {},
                             int clicks = 1) {
        SRect const frame = item.itemView()->Frame();
        return {SPoint(inMap.x - frame.Left(), inMap.y - frame.Top()), held, clicks};
    }
    bool Press(MapItemController& item, SPoint const& inMap, Modifiers held = {}, int clicks = 1) {
        return item.itemView()->mouseDown(At(item, inMap, held, clicks));
    }
    void Drag(MapItemController& item, SPoint const& inMap, Modifiers held = {}) {
        item.itemView()->mouseDragged(At(item, inMap, held));
    }
    void Release(MapItemController& item, SPoint const& inMap) { item.itemView()->mouseUp(At(item, inMap)); }

    static MapItemPartBody* Body(MapItemController& item) {
        return dynamic_cast<MapItemPartBody*>(item.itemView()->draggedPart());
    }
    static SPoint Position(Node* note) { return NodePosition(note).GetPosition(); }
    static void Select(std::initializer_list<MapItemController*> items) {
        for (MapItemController* item : items) NodeSelection(item->info()->GetNode()).Select(true);
    }
    platform::UndoManager& Undo() const { return *map->undoManager(); }
    // Closes the open undo group, as the end of a main-loop turn does.
    void EndTurn() const {
        Undo().BeginGroup();
        Undo().EndGroup();
    }

    double scale = 32;
    FakeGeometry* fakeGeometry = nullptr;
};

}  // namespace weft::test

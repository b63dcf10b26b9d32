#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/notes/KlxActor.h"
#include "actions/undo/UndoableSelection.h"
#include "controllers/commands/Actionable.h"
#include "controllers/commands/KlxMapViewActions.h"
#include "foundation/menus/Menu.h"
#include "platform/UndoManager.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/framework/AnimationContext.h"
#include "views/map/KlxMap.h"

namespace weft::test {

// Runs commands over a map view as the view's controller does, with its own undo manager.
class MapRunner : public Actionable {
public:
    explicit MapRunner(KlxMap* map) : map_(map) {}

    Hypertext* hypertext() const override { return map_->document(); }
    Node* selectedNote() const override { return map_->selectedNote(); }
    NodeVector selectedNotes() const override { return map_->selectedNotes(); }
    SPoint menuPos() const override { return menuPos_; }
    void setMenuPos(SPoint const& point) override { menuPos_ = point; }
    bool usingContextualMenu() const override { return contextual; }
    Node* parent() const override { return map_->parent(); }
    LayoutInfo* infoFor(Node const* note) const override { return map_->InfoFor(note); }
    KlxMap* mapView() const override { return map_; }
    std::shared_ptr<platform::UndoManager> undoManager() const override { return undo; }
    double margin() const override { return map_->margin(); }
    // Selecting is undoable, as the controller's is.
    void select(Node* note) override {
        UndoableSelection::UndoFor(selectedNotes(), NodeVector(note), undo, "Select");
        map_->select(note);
    }
    void clearSelection() override { map_->clearSelection(); }
    std::shared_ptr<KlxActor> mapViewController() const override { return actor; }

    bool contextual = false;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    // Told of the notes the commands make; none by default.
    std::shared_ptr<KlxActor> actor;

private:
    KlxMap* map_;
    SPoint menuPos_;
};

// Animations advance on the test's clock: once their time has passed they have ended.
class ServicesClock : public AnimationClock {
public:
    explicit ServicesClock(FakeServices* services) : clock_(services->Make().clock) {}
    void Run(double seconds, std::function<void(double)> step, std::function<void()> done) override {
        step(0);
        clock_->schedule(seconds, [step = std::move(step), done = std::move(done)] {
            step(1);
            done();
        });
    }

private:
    std::shared_ptr<platform::MainClock> clock_;
};

// A map view with recording helpers and a runner of its commands.
class CommandsTest : public ItemsTest {
protected:
    void SetUp() override {
        MakeMap();
        runner = std::make_unique<MapRunner>(map.get());
        actions.registerActions(runner.get());
    }

    // Runs the command answering the selector, as the controller's dispatch does.
    void Run(char const* selector, CommandSender const* sender = nullptr) {
        if (auto* command = actions.actionFor(Selector::Named(selector))) command->doCommand(sender);
    }
    bool Enabled(char const* selector) {
        MenuItem item;
        auto* command = actions.actionFor(Selector::Named(selector));
        return command && command->validateMenuItem(item);
    }

    std::string UndoName() const { return runner->undo->UndoActionName(); }
    // Closes the undo group of the current turn, as the main loop does.
    void EndTurn() const {
        runner->undo->BeginGroup();
        runner->undo->EndGroup();
    }
    // The shown children of the container, by name.
    static std::vector<std::string> Names(Node* container) {
        std::vector<std::string> names;
        for (Node* child = container->Son(); child != nullptr; child = child->Brother())
            if (!child->IsHidden()) names.push_back(child->Name());
        return names;
    }

    std::unique_ptr<MapRunner> runner;
    KlxMapViewActions actions;
};

}  // namespace weft::test

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "model/nodes/Node.h"
#include "platform/UndoManager.h"
#include "tests/views/ViewsFixture.h"
#include "views/framework/ViewState.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"
#include "views/tabs/TabStripHost.h"

namespace weft::test {

// A window that records what its tab strip asks of it.
class FakeStripHost : public TabStripHost {
public:
    explicit FakeStripHost(Hypertext* document) : document(document) {}
    void RestoreSavedViewState(ViewState const& state) override { shown.push_back(state.copy()); }
    void NewWindowFor(ViewState const&) override { ++windows; }
    KlxMapView* GetMapView() const override { return view.get(); }
    Hypertext* GetHypertext() const override { return document; }
    std::shared_ptr<platform::UndoManager> GetUndoManager() const override { return undo; }
    void SetHiddenTabBar(bool hidden) override { hiddenTabBar = hidden; }

    Hypertext* document;
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
    std::vector<std::unique_ptr<ViewState>> shown;
    int windows = 0;
    std::unique_ptr<FakeMapView> view = std::make_unique<FakeMapView>();
    bool hiddenTabBar = false;
};

// The tabs whose settings were edited, with the view each editor opened over.
using SettingsEdits = std::vector<std::pair<CorvelTab*, KlxMapView*>>;

// A drawing policy that, like the real map, outline and treemap ones, offers a settings widget,
// and records what its editor is asked to edit.
struct SettingsDrawing : NoDrawingPolicy {
    explicit SettingsDrawing(SettingsEdits* edits) : edits(edits) {}
    std::shared_ptr<DrawingPolicy> Clone() const override { return std::make_shared<SettingsDrawing>(edits); }
    bool IsNoDrawingPolicy() const override { return false; }
    bool HasSettingsWidget() const override { return true; }
    void EditSettings(CorvelTab& tab, KlxMapView& view) override { edits->push_back({&tab, &view}); }

    SettingsEdits* edits;
};

// A strip in a window over a small document: Notes with two children.
class TabsTest : public ViewsTest {
protected:
    TabsTest() {
        for (auto type : kWithSettings)
            ViewState::InstallPolicyMaker(type, [this] {
                return ViewState::Policies{std::make_shared<SettingsDrawing>(&edits), {}};
            });
    }
    ~TabsTest() override {
        for (auto type : kWithSettings) ViewState::InstallPolicyMaker(type, {});
    }

    std::unique_ptr<ViewState> MapOf(Node* shown) const {
        auto state = std::make_unique<ViewState>();
        state->setParent(shown);
        state->beMap();
        return state;
    }
    // n tabs showing the given containers (Notes by default), none marked, laid out in slots
    // of the given width.
    void Fill(int count, double slot, std::vector<Node*> shown = {}) {
        strip->SetSize(2 * CorvelView::kMargin + count * slot, CorvelView::kShownHeight);
        for (int i = 0; i < count; ++i)
            strip->newTabForViewState(*MapOf(i < static_cast<int>(shown.size()) ? shown[i] : container),
                                      count);
    }
    // Where the strip's tab i stands, for points given inside it.
    SPoint At(int index, double x, double y) const {
        SRect const frame = strip->tab(index)->Frame();
        return SPoint(frame.Left() + x, frame.Top() + y);
    }

    static constexpr ViewState::ViewType kWithSettings[] = {
        ViewState::kMap, ViewState::kOutline, ViewState::kChart, ViewState::kTimeline, ViewState::kTreemap};

    SettingsEdits edits;
    Node* container = Node::Create("Notes", document->Root());
    Node* first = Node::Create("first", container);
    Node* second = Node::Create("second", container);
    std::shared_ptr<FakeStripHost> host = std::make_shared<FakeStripHost>(document.get());
    std::shared_ptr<CorvelView> strip = CorvelView::Make(host);
};

}  // namespace weft::test

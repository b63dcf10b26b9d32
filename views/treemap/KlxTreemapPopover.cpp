/*
 * Carries a treemap tab's settings between its view state and a pop-over shell built by the
 * installed maker. Make creates the object with its shell, For copies the view state into the
 * fields and shows the shell, and each change method writes one field back through Change, which
 * then updates the map. While shown, the object owns itself through self_, until closed drops that
 * reference.
 */
#include "views/treemap/KlxTreemapPopover.h"

#include <mutex>

#include "views/framework/ViewState.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"

namespace weft {

namespace {

std::mutex gShellLock;
// The maker is allocated once and never destroyed, so it stays usable while other statics are torn
// down at exit.
KlxTreemapPopover::ShellMaker& Maker() {
    static auto* maker = new KlxTreemapPopover::ShellMaker();
    return *maker;
}

}  // namespace

void KlxTreemapPopover::InstallShellMaker(ShellMaker maker) {
    std::lock_guard guard(gShellLock);
    Maker() = std::move(maker);
}

std::shared_ptr<KlxTreemapPopover> KlxTreemapPopover::Make() {
    ShellMaker maker;
    {
        // The maker is copied under the lock but run outside it, so a maker that itself installs
        // or makes something does not block on the mutex.
        std::lock_guard guard(gShellLock);
        maker = Maker();
    }
    auto made = std::make_shared<KlxTreemapPopover>();
    if (maker) made->shell_ = maker(*made);
    return made;
}

void KlxTreemapPopover::For(CorvelTab& tab) {
    // Finds the strip's shared pointer for this tab, to be held weakly. A tab found in no strip
    // leaves tab_ empty, and later changes then do nothing.
    tab_.reset();
    if (auto strip = tab.strip())
        for (auto const& each : strip->tabs())
            if (each.get() == &tab) tab_ = each;
    ViewState const* state = tab.viewState();
    if (state == nullptr) return;
    fields_.hypertext = tab.hypertext();
    fields_.treemapExpression = state->treemapExpression();
    fields_.colorExpression = state->treemapColorExpression();
    fields_.borderColorExpression = state->treemapBorderColorExpression();
    fields_.startColor = state->treemapColorStart();
    fields_.endColor = state->treemapColorEnd();
    if (!shell_) return;
    shell_->refresh();
    if (shell_->isShown()) return;
    // Taken before showing, since the caller may drop its pointer as soon as this returns.
    self_ = shared_from_this();
    shell_->showFor(tab);
}

void KlxTreemapPopover::Change(std::function<void(ViewState&)> const& change) {
    // The local pointer keeps the tab alive through both the change and the update.
    std::shared_ptr<CorvelTab> tab = mapTab();
    if (tab == nullptr || tab->viewState() == nullptr) return;
    change(*tab->viewState());
    tab->updateMap();
}

void KlxTreemapPopover::changeTreemapExpression() {
    Change([this](ViewState& state) { state.setTreemapExpression(fields_.treemapExpression); });
}

void KlxTreemapPopover::changeColorExpression() {
    Change([this](ViewState& state) { state.setTreemapColorExpression(fields_.colorExpression); });
}

void KlxTreemapPopover::changeBorderColorExpression() {
    Change(
        [this](ViewState& state) { state.setTreemapBorderColorExpression(fields_.borderColorExpression); });
}

void KlxTreemapPopover::changeStartColor() {
    Change([this](ViewState& state) { state.setTreemapColorStart(fields_.startColor); });
}

void KlxTreemapPopover::changeEndColor() {
    Change([this](ViewState& state) { state.setTreemapColorEnd(fields_.endColor); });
}

}  // namespace weft

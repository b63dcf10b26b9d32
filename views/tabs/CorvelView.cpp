/*
 * Keeps a row of tabs in two lists at once: tabs_ owns them in left-to-right order, and stack_
 * holds bare pointers from front to back for clicks and drawing, so a method that adds or drops a
 * tab has to update both. Selecting goes through selectTab, which moves the marks and the
 * stacking; clicked adds the step of handing the tab's state to the host. State comes back through
 * updateViewState, which copies what the view now shows into the selected tab. The host is held
 * weakly, and once it has gone the calls meant for it are skipped.
 */
#include "views/tabs/CorvelView.h"

#include <algorithm>

#include "model/collections/NodeFinder.h"
#include "model/changes/StChanges.h"
#include "views/framework/MapViews.h"
#include "views/framework/ViewState.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/TabElement.h"
#include "views/tabs/TabStripHost.h"
#include "views/tabs/UndoableCloseTab.h"

namespace weft {
namespace {

// Every laid-out tab reaches this far beyond its slot on both sides.
constexpr double kSlotInflation = CorvelView::kTabOverlap + 5;

// Whether a tab draws the two states alike: its label, picture and settings widget come from
// these, and never from where the view is scrolled to.
bool DrawnAlike(ViewState const& a, ViewState const& b) {
    // Containers are compared by pointer: two with equal titles still count as different, because
    // the picture takes its colours from the container itself.
    return a.viewType() == b.viewType() && a.parent() == b.parent() && a.title() == b.title() &&
           a.shortTitle() == b.shortTitle() && a.tabHasSettingsWidget() == b.tabHasSettingsWidget();
}

}  // namespace

std::shared_ptr<CorvelView> CorvelView::Make(std::weak_ptr<TabStripHost> host) {
    // The constructor is private, so a strip is owned by a shared_ptr from the start. MakeTab and
    // RegisterTabUndo rely on that, since weak_from_this would otherwise give an empty pointer.
    return std::shared_ptr<CorvelView>(new CorvelView(std::move(host)));
}

CorvelView::CorvelView(std::weak_ptr<TabStripHost> host) : host_(std::move(host)) {}

bool CorvelView::SetSize(double width, double height) {
    // True for a narrower strip as well as a wider one. After a change of height alone the tabs
    // keep their old height until the next layout.
    bool const wider = width != width_;
    width_ = width;
    height_ = height;
    if (wider) setTabWidth(tabCount());
    return wider;
}

int CorvelView::IndexOf(CorvelTab const* tab) const {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].get() == tab) return static_cast<int>(i);
    return -1;
}

CorvelTab* CorvelView::tab(int index) const {
    return index >= 0 && index < tabCount() ? tabs_[static_cast<std::size_t>(index)].get() : nullptr;
}

CorvelTab* CorvelView::selectedTab() const {
    for (auto const& tab : tabs_)
        if (tab->selected()) return tab.get();
    // With no tab marked the last one stands in, so the result can be a tab whose selected() is
    // false.
    return tabs_.empty() ? nullptr : tabs_.back().get();
}

CorvelTab* CorvelView::TabAt(SPoint const& point) const {
    // The search runs from front to back, so where two tabs overlap the one in front is asked
    // first.
    for (CorvelTab* tab : stack_)
        if (tab->HitTest(point)) return tab;
    return nullptr;
}

double CorvelView::tabWidth(int count) const {
    // A count of 0 is taken as 1 to avoid dividing by zero. With a width of 474 and margins of 37,
    // 400 is left, and four tabs get slots of 100.
    return (width_ - (leftMargin_ + rightMargin_)) / (count == 0 ? 1 : count);
}

SRect CorvelView::tabFrame(int index, int count) const {
    if (index < 0) return {};
    double const slot = tabWidth(count);
    // With those numbers tab 1 of 4 runs from 37 + 100 - 15 = 122 to 122 + 100 + 30 = 252, and tab
    // 2 starts at 222, so neighbours share 30.
    double const left = leftMargin_ + index * slot - kSlotInflation;
    return SRect(left, 0, left + slot + 2 * kSlotInflation, height_);
}

SRect CorvelView::frameForTabAtIndex(int index) const {
    double const slot = tabWidth();
    double const left = leftMargin_ + index * (slot - kTabOverlap);
    return SRect(left, 0, left + slot, height_);
}

SRect CorvelView::frameForTab(CorvelTab const* tab) const {
    int const index = IndexOf(tab);
    return index < 0 ? SRect() : frameForTabAtIndex(index);
}

void CorvelView::setTabWidth(int count) {
    // The count may be larger than the number of tabs present: newTab and insertTab pass one more,
    // to make room before the newcomer joins the list.
    for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->SetFrame(tabFrame(static_cast<int>(i), count));
}

void CorvelView::orderTabs() {
    // Where laid-out tabs overlap, the left one covers the right one.
    std::vector<CorvelTab*> order;
    for (auto const& tab : tabs_)
        if (std::find(stack_.begin(), stack_.end(), tab.get()) != stack_.end()) order.push_back(tab.get());
    // Entries of the stack that are not in the list are kept, behind the others.
    for (CorvelTab* view : stack_)
        if (std::find(order.begin(), order.end(), view) == order.end()) order.push_back(view);
    stack_ = std::move(order);
    setNeedsDisplay();
}

void CorvelView::BringToFront(CorvelTab* tab) {
    auto at = std::find(stack_.begin(), stack_.end(), tab);
    if (at == stack_.end()) return;
    stack_.erase(at);
    stack_.insert(stack_.begin(), tab);
    setNeedsDisplay();
}

void CorvelView::selectTab(CorvelTab* tab) {
    if (tab == nullptr || tab->selected()) return;
    // Putting the stacking back to left over right first keeps the tab that was in front until now
    // from staying above its left neighbour.
    orderTabs();
    for (auto const& other : tabs_) {
        if (other.get() == tab || !other->selected()) continue;
        other->setSelected(false);
        other->redraw();
    }
    BringToFront(tab);
    tab->setSelected(true);
    tab->redraw();
}

void CorvelView::clicked(CorvelTab* tab) {
    // selectTab returns early for a tab that is already selected, but the next line still restores
    // its state in the view.
    selectTab(tab);
    if (tab != nullptr && tab->viewState() != nullptr) updateMapWith(*tab->viewState());
}

void CorvelView::nextTab() {
    if (tabs_.empty()) return;
    // With no tab marked, selectedTabIndex gives the last tab, so the step wraps round to the
    // first.
    int index = selectedTabIndex() + 1;
    if (index >= tabCount()) index = 0;
    clicked(tab(index));
}

void CorvelView::previousTab() {
    if (tabs_.empty()) return;
    int index = selectedTabIndex() - 1;
    if (index < 0) index = tabCount() - 1;
    clicked(tab(index));
}

void CorvelView::selectAnotherTab(CorvelTab* tab) {
    int const index = IndexOf(tab);
    if (index < 0) return;
    // The right neighbour is preferred: of three tabs, index 1 leads to 2, and index 2, having
    // none to its right, leads to 1. A lone tab leads to itself.
    clicked(this->tab(index + 1 <= tabCount() - 1 ? index + 1 : std::max(index - 1, 0)));
}

bool CorvelView::openTab(std::string const& viewType, Node const* container) {
    for (auto const& tab : tabs_) {
        ViewState const* state = tab->viewState();
        if (state == nullptr || state->parent() != container || !state->hasViewType(viewType)) continue;
        clicked(tab.get());
        return true;
    }
    return false;
}

void CorvelView::updateMapWith(ViewState const& state) {
    if (auto host = host_.lock()) host->RestoreSavedViewState(state);
}

void CorvelView::updateViewState(ViewState const& state) {
    if (state.invalid()) return;
    if (tabs_.empty()) initialTabs(state);
    CorvelTab* tab = selectedTab();
    // Every scroll of the view comes here; the strip is drawn again only for what it shows.
    bool const alike = tab->viewState() != nullptr && DrawnAlike(*tab->viewState(), state);
    // The comparison above has to come first, because this call replaces the state it reads. The
    // tab is then selected with selectTab and not clicked, as the state has just come from the
    // view and need not be sent back.
    tab->setViewState(&state);
    selectTab(tab);
    if (!alike) tab->redraw();
}

void CorvelView::initialTabs(ViewState const& state) {
    auto map = state.copy();
    // The tabs remember the first note for when they are chosen; the window opens with nothing
    // selected, so that a note covered by the notes stacked above it has no item at the start.
    Node* first = HypertextFacade(state.parent()).FirstNode();
    NodeVector const selection = first != nullptr ? NodeVector(first) : NodeVector();
    map->setSelection(selection);
    // The strip must be empty here, since the two new tabs are addressed below as 0 and 1;
    // updateViewState checks this before it calls.
    newTab();
    newTab();
    map->beMap();
    tabs_[0]->setViewState(map.get());
    auto outline = map->copy();
    outline->beOutline();
    tabs_[1]->setViewState(outline.get());
    selectTab(tabs_[0].get());
    tabs_[0]->redraw();
    tabs_[1]->redraw();
}

std::shared_ptr<CorvelTab> CorvelView::MakeTab(SRect const& slot, ViewState const* state) {
    // The tab starts one slot height below its place, so that the caller's SetFrame moves it up
    // into view. It is in neither list yet; the caller adds it to both.
    SRect below = slot;
    below.Offset(0, slot.Height());
    auto tab = std::make_shared<CorvelTab>(below, weak_from_this());
    tab->setViewState(state);
    return tab;
}

void CorvelView::newTab() {
    int const count = tabCount();
    SRect const slot = tabFrame(count, count + 1);
    setTabWidth(count + 1);
    CorvelTab const* current = selectedTab();
    auto tab = MakeTab(slot, current != nullptr ? current->viewState() : nullptr);
    // The tab is in neither list at this point, so this clears the old mark and resets the
    // stacking among the tabs already there; the insert below then gives the new tab the front
    // place.
    selectTab(tab.get());
    stack_.insert(stack_.begin(), tab.get());
    tabs_.push_back(tab);
    tab->SetFrame(slot);  // slides up into its slot
    RegisterTabUndo(tab, "New Tab");
    tab->redraw();
}

CorvelTab* CorvelView::newTabForViewState(ViewState const& state, int expected) {
    SRect const slot = tabFrame(tabCount(), expected);
    // The expected count is the final number of tabs, so tabs added in a row get their final
    // frames at once. Selection and undo are left alone.
    setTabWidth(expected);
    auto tab = MakeTab(slot, &state);
    stack_.insert(stack_.begin(), tab.get());
    tabs_.push_back(tab);
    tab->SetFrame(slot);
    return tab.get();
}

void CorvelView::insertTab(std::shared_ptr<CorvelTab> const& tab) {
    // The method works as a switch: a tab in the strip is taken out, and one that is out is put
    // back.
    if (hasTab(tab.get())) {
        doClose(tab.get());
        return;
    }
    // This runs before the tab joins the list, so its own frame is not touched. doClose moved that
    // frame down by its height, say from 0..28 to 28..56, and the shift up below reverses it.
    setTabWidth(tabCount() + 1);
    stack_.insert(stack_.begin(), tab.get());
    tabs_.push_back(tab);
    // Back up from below the strip into the place it had when it was closed.
    SRect frame = tab->Frame();
    frame.Offset(0, -frame.Height());
    tab->SetFrame(frame);
}

void CorvelView::close(CorvelTab* tab) {
    int const index = IndexOf(tab);
    // The last remaining tab stays. doClose has no such limit and records no undo.
    if (tabCount() <= 1 || index < 0) return;
    RegisterTabUndo(tabs_[static_cast<std::size_t>(index)], "Close Tab");
    doClose(tab);
}

void CorvelView::doClose(CorvelTab* tab) {
    if (!hasTab(tab)) return;
    // The tab must still be in the list here, because its neighbour is found from its index.
    if (tab->selected()) selectAnotherTab(tab);
    // Keeps the tab alive while it slides out, even when no undo record holds it.
    std::shared_ptr<CorvelTab> const kept = tabs_[static_cast<std::size_t>(IndexOf(tab))];
    // Leaving the list before the move down keeps setTabWidth below from putting the tab back into
    // a slot.
    tabs_.erase(tabs_.begin() + IndexOf(tab));
    SRect frame = tab->Frame();
    frame.Offset(0, frame.Height());  // slides down out of the strip
    tab->SetFrame(frame);
    // The stack does not own its tabs: a pointer left in it would dangle once the last owner let
    // go.
    stack_.erase(std::remove(stack_.begin(), stack_.end(), tab), stack_.end());
    setTabWidth(tabCount());
    setNeedsDisplay();
}

void CorvelView::removeAllTabs() {
    stack_.clear();
    tabs_.clear();
    setNeedsDisplay();
}

void CorvelView::dragging(CorvelTab* tab) {
    int const index = IndexOf(tab);
    if (index < 0) return;
    // The slots begin after the left margin, so the slot under the centre is counted from there.
    SRect const frame = tab->Frame();
    double const centre = (frame.Left() + frame.Right()) / 2;
    // With a left margin of 37 and slots of 100, a centre at 250 gives 2.13, hence slot 2. The
    // cast cuts toward zero, so a centre less than one slot left of the margin still counts as
    // slot 0.
    int const target = static_cast<int>((centre - leftMargin_) / tabWidth());
    if (target == index || target < 0 || target >= tabCount()) return;
    std::swap(tabs_[static_cast<std::size_t>(index)], tabs_[static_cast<std::size_t>(target)]);
    // After the swap this index holds the displaced tab, which moves to the place given up. The
    // dragged tab's own frame is not changed here.
    tabs_[static_cast<std::size_t>(index)]->SetFrame(frameForTabAtIndex(index));
}

void CorvelView::show() {
    heightConstant_ = kShownHeight;
    shouldBeHidden_ = false;
    if (auto host = host_.lock()) host->SetHiddenTabBar(false);
    setNeedsDisplay();
}

void CorvelView::hide() {
    heightConstant_ = kHiddenHeight;
    shouldBeHidden_ = false;
    if (auto host = host_.lock()) host->SetHiddenTabBar(true);
    setNeedsDisplay();
}

void CorvelView::PointerEntered() {
    if (!isHidden()) return;
    show();
    // This has to follow show(), which clears the flag. The flag marks a strip opened just by the
    // pointer, so PointerLeft collapses it again; another show() in between clears it and the
    // strip stays open.
    shouldBeHidden_ = true;
}

void CorvelView::PointerLeft() {
    if (shouldBeHidden_) hide();
}

SPoint CorvelView::currentScrollPosition() const {
    CorvelTab const* tab = selectedTab();
    return tab != nullptr && tab->viewState() != nullptr ? tab->viewState()->scrollPos() : SPoint();
}

void CorvelView::newWindowFor(ViewState const& state) {
    if (auto host = host_.lock()) host->NewWindowFor(state);
}

void CorvelView::EditSettings(CorvelTab& tab) {
    auto host = host_.lock();
    KlxMapView* view = host != nullptr ? host->GetMapView() : nullptr;
    if (view != nullptr && tab.viewState() != nullptr) tab.viewState()->tabSettingsFor(tab, *view);
}

Hypertext* CorvelView::hypertext() const {
    auto host = host_.lock();
    return host != nullptr ? host->GetHypertext() : nullptr;
}

void CorvelView::willDelete(Node* note) {
    for (auto const& tab : tabs_) tab->willDelete(note);
}

void CorvelView::willClose() {
    for (auto const& tab : tabs_) tab->willClose();
}

void CorvelView::redrawTabs() {
    for (auto const& tab : tabs_) tab->redraw();
}

std::vector<TabRequest> CorvelView::toXML() const {
    std::vector<TabRequest> elements;
    // A tab without a state is left out, so there can be fewer elements than tabs.
    for (auto const& tab : tabs_)
        if (ViewState const* state = tab->viewState())
            elements.push_back(TabElement::Write(*state, tab->selected()));
    return elements;
}

void CorvelView::tabFromXML(std::vector<TabRequest> const& elements) {
    Hypertext* document = hypertext();
    // Returning before removeAllTabs leaves the present tabs in place when there is no document.
    if (document == nullptr) return;
    NodeFinder const finder(document);
    StChanges const batch(finder.GetChangeHolder());
    removeAllTabs();
    int const expected = static_cast<int>(elements.size());
    CorvelTab* candidate = nullptr;
    for (TabRequest const& element : elements) {
        TabElement::Read const read = TabElement::FromRequest(element, document);
        CorvelTab* tab = newTabForViewState(*read.state, expected);
        // If several elements are marked as selected, the last one wins.
        if (read.selected) candidate = tab;
    }
    // Each added tab went to the front, so the stack now runs from right to left. Both branches
    // put it right, selectTab by calling orderTabs itself.
    if (candidate != nullptr)
        selectTab(candidate);
    else
        orderTabs();
    // With no element marked this is the last tab, whose state is then shown although the tab
    // carries no mark.
    if (CorvelTab* shown = selectedTab(); shown != nullptr && shown->viewState() != nullptr)
        updateMapWith(*shown->viewState());
}

void CorvelView::RegisterTabUndo(std::shared_ptr<CorvelTab> const& tab, char const* name) {
    auto host = host_.lock();
    if (host == nullptr) return;
    UndoableCloseTab::UndoFor(tab, weak_from_this(), host->GetUndoManager(), name);
}

}  // namespace weft

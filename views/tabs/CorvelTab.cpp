/*
 * Models one tab of a strip: its rectangles, its mouse gestures, its menu and its own copy of a
 * view state. Mouse events come in strip coordinates and are turned into tab coordinates; a press
 * then ends as a click, a sideways reorder or a new window. The tab holds the strip weakly, so
 * each method that needs it locks it first and falls back to doing nothing or to a neutral answer.
 * Menu choices change the state, and the strip's view follows only if this tab is selected.
 */
#include "views/tabs/CorvelTab.h"

#include <algorithm>
#include <cmath>

#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/Clipboard.h"
#include "views/framework/URLMaker.h"
#include "views/map/drawing/SShape.h"
#include "views/tabs/CorvelView.h"

namespace weft {
namespace {

// A pointer that has moved less than this sideways has not started a reorder.
constexpr double kDragSlop = 15;
// Narrower tab rectangles carry the short title.
constexpr double kShortTitleWidth = 200;

// SRect takes four edges; this takes a corner and a size, so left 14 and width 10 give a right
// edge of 24.
SRect Sized(double left, double top, double width, double height) {
    return SRect(left, top, left + width, top + height);
}

}  // namespace

CorvelTab::CorvelTab(SRect const& frame, std::weak_ptr<CorvelView> strip)
    : frame_(frame), strip_(std::move(strip)) {}

// Each inner list is one group of the menu, in display order.
std::vector<std::vector<CorvelTab::MenuItem>> const& CorvelTab::Menu() {
    static std::vector<std::vector<MenuItem>> const menu{
        {MenuItem::kNewWindow, MenuItem::kCopyURL},
        {MenuItem::kMap, MenuItem::kOutline, MenuItem::kChart, MenuItem::kAttributeBrowser,
         MenuItem::kTimeline, MenuItem::kTreemap}};
    return menu;
}

char const* CorvelTab::MenuTitle(MenuItem item) {
    switch (item) {
        case MenuItem::kNewWindow:
            return "New Window";
        case MenuItem::kCopyURL:
            return "Copy URL Of This Tab";
        case MenuItem::kMap:
            return "Map";
        case MenuItem::kOutline:
            return "Outline";
        case MenuItem::kChart:
            return "Chart";
        case MenuItem::kAttributeBrowser:
            return "Attribute Browser";
        case MenuItem::kTimeline:
            return "Timeline";
        case MenuItem::kTreemap:
            return "Treemap";
    }
    // Reached only by a value outside the enumeration. Having no default case lets the compiler
    // warn when a new item lacks a title.
    return "";
}

void CorvelTab::SetFrame(SRect const& frame) {
    // An unchanged frame asks for no redraw, so callers may set frames freely.
    if (frame == frame_) return;
    frame_ = frame;
    redraw();
}

void CorvelTab::redraw() {
    // The strip is redrawn as a whole; a tab has no surface of its own to invalidate.
    if (auto strip = strip_.lock()) strip->setNeedsDisplay();
}

void CorvelTab::setViewState(ViewState const* state) {
    // The tab keeps a copy, so its menu changes that copy and not the caller's state. Null clears
    // the tab.
    state_ = state != nullptr ? state->copy() : nullptr;
}

bool CorvelTab::isEnabled() const {
    auto strip = strip_.lock();
    return strip != nullptr && strip->isEnabled();
}

bool CorvelTab::stripIsHidden() const {
    auto strip = strip_.lock();
    return strip != nullptr && strip->isHidden();
}

int CorvelTab::stripTabCount() const {
    auto strip = strip_.lock();
    return strip != nullptr ? strip->tabCount() : 0;
}

Hypertext* CorvelTab::hypertext() const {
    auto strip = strip_.lock();
    return strip != nullptr ? strip->hypertext() : nullptr;
}

std::string CorvelTab::title() const {
    if (state_ == nullptr) return {};
    // The width tested is that of tabRect, not of the frame: 199 gets the short title, 200 the
    // full one.
    return tabRect().Width() < kShortTitleWidth ? state_->shortTitle() : state_->title();
}

SRect CorvelTab::tabRect() const {
    SRect rect = Bounds();
    rect.Inset(5, 0);
    return rect;
}

SRect CorvelTab::imageRect() const {
    SRect const tab = tabRect();
    // A square as wide as the tab is high, shrunk by 2 on each side; the title starts 4 to the
    // right of it.
    SRect rect = Sized(tab.Left() + 14, tab.Top(), tab.Height(), tab.Height());
    rect.Inset(2, 2);
    return rect;
}

SRect CorvelTab::titleRect() const {
    SRect const tab = tabRect();
    return SRect(imageRect().Right() + 4, tab.Bottom() - 24, tab.Right(), tab.Bottom());
}

SRect CorvelTab::closeRect() const {
    SRect const tab = tabRect();
    return Sized(tab.Left() + 14, tab.Top() + 2, 10, 10);
}

SRect CorvelTab::settingsRect() const {
    // The rectangle is empty unless the tab is selected and has settings. MouseUp checks for that
    // before it tests the point.
    if (!selected_ || !hasSettingsWidget()) return {};
    SRect const tab = tabRect();
    // The close box spans 14 to 24 from the tab's left edge, so this box at 30 leaves a gap of 6.
    return Sized(tab.Left() + 30, tab.Top() + 2, 10, 10);
}

SPoint CorvelTab::InTab(SPoint const& inStrip) const {
    // The result depends on the present frame, so the same strip point gives another tab point
    // once the tab has moved. MouseDragged relies on this.
    return SPoint(inStrip.x - frame_.Left(), inStrip.y - frame_.Top());
}

void CorvelTab::MouseDown(SPoint const& inStrip) {
    auto strip = strip_.lock();
    if (strip == nullptr || !strip->isEnabled()) return;
    active_ = true;
    isBeingDragged_ = false;
    isMakingWindow_ = false;
    redraw();
    // The grab point within the tab and the frame at the press are what the later drag and release
    // are measured against.
    clickPos_ = InTab(inStrip);
    oldFrame_ = frame_;
    strip->BringToFront(this);
}

void CorvelTab::MouseDragged(SPoint const& inStrip) {
    auto strip = strip_.lock();
    // Once a press has opened a window, its further moves are ignored until the release clears the
    // flag.
    if (strip == nullptr || !strip->isEnabled() || isMakingWindow_) return;
    SPoint const p = InTab(inStrip);
    double const dx = std::fabs(p.x - clickPos_.x);
    double const dy = std::fabs(p.y - clickPos_.y);
    // Leaving mostly up or down opens a window: 5 sideways and 20 down does it. A reorder that has
    // begun can no longer turn into one.
    if (dx < kDragSlop && dy > kDragSlop && !isBeingDragged_) isMakingWindow_ = true;
    if (isMakingWindow_) {
        newWindow();
        active_ = false;
        redraw();
        return;
    }
    // The flag must be tested as well, since the tab follows the pointer and dx falls back to
    // small values during a reorder.
    if (dx < kDragSlop && !isBeingDragged_) return;
    isBeingDragged_ = true;
    if (strip->tabCount() < 2) return;
    SRect moved = frame_;
    // The shift is counted from the current frame. Grabbed at 30 with its left edge at 100, a tab
    // whose pointer goes to 150 sees 50 and moves by 20; a repeat of the same point then gives 30
    // and no move.
    double shift = p.x - clickPos_.x;
    // Both limits keep the tab inside the strip: with edges 100 and 300 in a strip 500 wide, the
    // shift stays within -100 and 200.
    shift = std::max(shift, -moved.Left());
    shift = std::min(shift, strip->Width() - moved.Right());
    moved.Offset(shift, 0);
    SetFrame(moved);
    // Called after the frame is set, so the strip can work from the tab's new position.
    strip->dragging(this);
}

void CorvelTab::MouseUp(SPoint const& inStrip) {
    auto strip = strip_.lock();
    if (strip == nullptr || !strip->isEnabled()) return;
    active_ = false;
    bool const dragged = isBeingDragged_;
    isBeingDragged_ = false;
    // The gesture already did its work by opening a window, so the release must not count as a
    // click.
    if (isMakingWindow_) {
        isMakingWindow_ = false;
        return;
    }
    // A tab that has moved since the press settles and is not clicked: after a reorder in the
    // place the strip assigns, otherwise back where it was.
    if (frame_ != oldFrame_) {
        SetFrame(dragged ? strip->frameForTab(this) : oldFrame_);
        return;
    }
    redraw();
    SPoint const p = InTab(inStrip);
    // The small boxes lie within the tab's rectangle, so they are tested before it; otherwise a
    // press on them would just select the tab. Nothing of the tab is touched after these calls, as
    // the strip may drop it on close.
    if (closeRect().PtInRect(p))
        strip->close(this);
    else if (settingsRect() && settingsRect().PtInRect(p))
        strip->EditSettings(*this);
    else if (tabRect().PtInRect(p))
        strip->clicked(this);
}

void CorvelTab::PointerEntered() {
    canBeClosed_ = true;
    redraw();
}

void CorvelTab::PointerLeft() {
    canBeClosed_ = false;
    redraw();
}

bool CorvelTab::HitTest(SPoint const& inStrip) const {
    SPoint const p = InTab(inStrip);
    SRect const tab = tabRect();
    if (!tab.PtInRect(p)) return false;
    SRect inner = tab;
    inner.Inset(8, 0);
    // Points well inside are accepted at once; just the outer 8 units on the left and right, where
    // the outline slants or curves, need the shape's own test.
    return inner.PtInRect(p) || STabShape(tab).HitBy(p);
}

bool CorvelTab::ValidateMenuItem(MenuItem item) const {
    switch (item) {
        case MenuItem::kNewWindow:
        case MenuItem::kCopyURL:
            return true;
        default:
            break;
    }
    // The view type is the item's distance from kMap, which itself gives 0. The view items must
    // therefore keep the order of the view type numbers. The type already shown is not offered.
    std::int32_t const type = static_cast<std::int32_t>(item) - static_cast<std::int32_t>(MenuItem::kMap);
    return state_ == nullptr || state_->viewType() != type;
}

void CorvelTab::Perform(MenuItem item, Clipboard& clipboard) {
    switch (item) {
        case MenuItem::kNewWindow:
            return newWindow();
        case MenuItem::kCopyURL:
            return copyURL(clipboard);
        case MenuItem::kMap:
            return beMap();
        case MenuItem::kOutline:
            return beOutline();
        case MenuItem::kChart:
            return beChart();
        case MenuItem::kAttributeBrowser:
            return beAttributeBrowser();
        case MenuItem::kTimeline:
            return beTimeline();
        case MenuItem::kTreemap:
            return beTreemap();
    }
}

void CorvelTab::ChangeViewType(void (ViewState::*change)()) {
    if (state_ == nullptr) return;
    (state_.get()->*change)();
    redraw();
    updateView();
}

void CorvelTab::beMap() {
    ChangeViewType(&ViewState::beMap);
}
void CorvelTab::beOutline() {
    ChangeViewType(&ViewState::beOutline);
}
void CorvelTab::beChart() {
    ChangeViewType(&ViewState::beChart);
}
void CorvelTab::beAttributeBrowser() {
    ChangeViewType(&ViewState::beAttributeBrowser);
}
void CorvelTab::beTimeline() {
    ChangeViewType(&ViewState::beTimeline);
}
void CorvelTab::beTreemap() {
    ChangeViewType(&ViewState::beTreemap);
}

void CorvelTab::newWindow() {
    auto strip = strip_.lock();
    if (strip != nullptr && state_ != nullptr) strip->newWindowFor(*state_);
}

void CorvelTab::copyURL(Clipboard& clipboard) const {
    if (state_ == nullptr) return;
    clipboard.SetText(URLMaker::Installed()->forViewState(*state_));
}

void CorvelTab::updateView() {
    // A tab that is not selected changes only its own state and leaves the shown view alone.
    if (selected_) updateMap();
}

void CorvelTab::updateMap() {
    auto strip = strip_.lock();
    if (strip != nullptr && state_ != nullptr) strip->updateMapWith(*state_);
}

// To be called while the note is still in the tree, since its ancestors and father are read here.
// With C inside B inside A, a tab showing C moves to A when B is deleted; deleting a sibling of C
// changes nothing.
void CorvelTab::willDelete(Node* note) {
    if (state_ == nullptr || note == nullptr) return;
    Node* container = state_->parent();
    if (container == nullptr) return;
    if (container != note && !NodeFacade(container).IsDescendedFrom(note)) return;
    state_->setParent(NodeFacade(note).Father());
    redraw();
}

}  // namespace weft

/*
 * Carries out the steps that view-type policies share: moving a finish to the main thread,
 * changing expansion, measuring titles, and showing or dropping item views. Prepare stores weak
 * pointers that the other methods lock, so it must come before anything that needs records; once
 * the view or holder has gone, they fall back to neutral answers such as the null map.
 * DisplayVisibleNotes then uses the visibility and frames left on the records to choose Remove,
 * Present or FadeIn.
 */
#include "views/framework/LayoutPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/nodes/Node.h"
#include "model/collections/NodeFinder.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeSelection.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/framework/TitleMeasures.h"

namespace weft {

LayoutMap* const LayoutPolicy::NullLayoutMap = new NoLayoutMap();

void LayoutPolicy::ForView(std::shared_ptr<KlxMapView> view) {
    view_ = view;
}

void LayoutPolicy::Prepare(std::shared_ptr<KlxMapView> view, std::shared_ptr<LayoutHolder> holder,
                           Node* container) {
    view_ = view;
    holder_ = holder;
    DoPrepare(container);
}

// The view and holder passed here are ignored: DoLayout works with those that Prepare stored.
void LayoutPolicy::Layout(std::shared_ptr<KlxMapView>, std::shared_ptr<LayoutHolder>, Node* container) {
    DoLayout(container);
}

void LayoutPolicy::Finish(std::shared_ptr<KlxMapView> view, std::shared_ptr<LayoutHolder> holder,
                          Node* container) {
    if (platform::IsMainThread()) {
        DoFinish(container);
        return;
    }
    if (!view || container == nullptr) return;
    // Empty when no shared_ptr owns this policy, as for one on the stack; nothing could then keep
    // it alive until the posted call runs.
    std::shared_ptr<LayoutPolicy> self = weak_from_this().lock();
    if (!self) {
        platform::Log(platform::LogLevel::Error,
                      "A layout policy finished from another thread is not shared");
        return;
    }
    // The container may be destroyed before the main thread gets to it: only its identity
    // crosses, and it is looked up again in the document the view shows.
    platform::RunOnMain([self = std::move(self), view = std::move(view), holder = std::move(holder),
                         number = container->GetID().GetID(), creator = container->GetID().GetCreator()] {
        // The captured holder is not read here, but holding it keeps the weak holder_ usable in
        // DoFinish when it is the one Prepare was given.
        if (view->IsClosed()) return;
        Node* shown = view->Parent();
        if (shown == nullptr) return;
        Node* found = NodeFinder(shown->GetHypertext()).Find(number, creator);
        if (found == nullptr || found->IsHidden()) return;
        self->DoFinish(found);
    });
}

// Expand, Collapse, ExpandAll and CollapseAll end here. A record that is invalid or has no
// children keeps its state.
void LayoutPolicy::SetExpansion(LayoutHolder& holder, Node const* note, bool expanded) const {
    LayoutInfo* record = holder.InfoFor(note);
    if (record->IsValid() && record->HasChildren()) record->SetExpanded(expanded);
}

void LayoutPolicy::Expand(KlxMapView*, LayoutHolder& holder, NodeVector const& notes) {
    notes.Apply([&](Node* note) { SetExpansion(holder, note, true); });
}

void LayoutPolicy::Collapse(KlxMapView*, LayoutHolder& holder, NodeVector const& notes) {
    notes.Apply([&](Node* note) { SetExpansion(holder, note, false); });
}

void LayoutPolicy::ToggleExpand(KlxMapView*, LayoutHolder& holder, NodeVector const& notes) {
    notes.Apply([&](Node* note) {
        LayoutInfo* record = holder.InfoFor(note);
        if (!record->IsValid()) return;
        if (record->HasChildren()) {
            record->SetExpanded(!record->Expanded());
            return;
        }
        Node* parent = note->Father();
        LayoutInfo* parentRecord = holder.InfoFor(parent);
        if (parent == nullptr || !parentRecord->IsValid()) return;
        parentRecord->SetExpanded(!parentRecord->Expanded());
        // Expanded is read back after the toggle, so the selection moves only on a collapse.
        if (!parentRecord->Expanded()) NodeSelection(parent).Select();
    });
}

void LayoutPolicy::ExpandAll(KlxMapView*, LayoutHolder& holder, Node const* container) {
    NodeFacade(container).Enumerate([&](Node* note) { SetExpansion(holder, note, true); });
}

void LayoutPolicy::CollapseAll(KlxMapView*, LayoutHolder& holder, Node const* container) {
    NodeFacade(container).Enumerate([&](Node* note) { SetExpansion(holder, note, false); });
}

LayoutMap& LayoutPolicy::GetLayout() const {
    auto holder = Holder();
    return holder ? holder->GetLayout() : *NullLayoutMap;
}

void LayoutPolicy::Recycle(LayoutInfo* record) {
    if (auto view = MapView()) view->RecycleView(record);
}

void LayoutPolicy::AssertMainThread() const {
    if (platform::IsMainThread()) return;
    platform::Log(platform::LogLevel::Error, "Assertion failed: item animations run on the main thread");
    std::abort();
}

Node* LayoutPolicy::GetParent() const {
    auto view = MapView();
    return view ? view->Parent() : nullptr;
}

// Only real view bounds are widened: with a MinimumWidth of 300, bounds 250 wide come back 300
// wide, while a port 250 wide stays as it is.
SRect LayoutPolicy::Bounds() const {
    auto view = MapView();
    if (!view) return {};
    if (!view->HasView()) return view->PortRect();
    SRect bounds = view->ViewBounds();
    if (bounds.Width() < MinimumWidth()) bounds.SetWidth(MinimumWidth());
    return bounds;
}

// 0 means that the view has gone, so test the result before dividing by it.
double LayoutPolicy::Scale() const {
    auto view = MapView();
    return view ? view->MapScale() : 0;
}

void LayoutPolicy::UpdateBounds() {
    auto view = MapView();
    SRect const port = view ? view->PortRect() : SRect();
    SRect box = view ? view->BoundingBox() : SRect();
    box = AdjustMargins(box, port);
    // Margins come first because the offset is worked out from the adjusted box.
    SPoint const offset = AdjustOffset(box, port);
    if (view) view->SetFrameWithOffset(box, offset);
}

void LayoutPolicy::RemoveUnusedNode(LayoutInfo* record) {
    if (record->InUse()) return;
    if (ItemView* view = record->View()) {
        // Parks the item view above the top edge before recycling: one 200 wide and 24 high gets
        // top -24 and bottom 0.
        SRect const frame = view->Frame();
        view->SetFrame(SRect(0, -frame.Height(), frame.Width(), 0));
    }
    Recycle(record);
}

// Unused records are collected first, so that none is recycled while Apply is still walking the
// map.
void LayoutPolicy::RemoveUnusedNodes() {
    std::vector<LayoutInfo*> unused;
    GetLayout().Apply([&unused](LayoutInfo* record) {
        if (!record->InUse()) unused.push_back(record);
    });
    for (LayoutInfo* record : unused) RemoveUnusedNode(record);
}

bool LayoutPolicy::ReadyForAnimation(LayoutInfo const* record) const {
    return record->View() != nullptr;
}

void LayoutPolicy::Present(LayoutInfo* record) {
    if (ReadyForAnimation(record)) {
        ItemView* view = record->View();
        AnimationContext::RunGroup(AnimationContext::Timing::kEaseIn,
                                   [&] { view->Animator().SetFrame(record->Frame()); }, {});
    } else if (auto view = MapView(); view && !record->Installed()) {
        view->InstallViewIfVisible(record);
    }
}

// The item starts transparent at its parent's top and moves to its own place: with the parent at
// 40 and the record at 100, its top goes from 40 to 100. The start values are set directly, not
// through the animator, to give the animation a fixed beginning.
void LayoutPolicy::FadeIn(LayoutInfo* record) {
    AssertMainThread();
    ItemView* view = record->View();
    if (view == nullptr) return;
    SRect start = record->Frame();
    if (auto holder = Holder()) {
        LayoutInfo* parent = holder->InfoFor(record->Father());
        if (parent->IsValid()) start.SetTop(parent->Frame().Top());
    }
    view->SetFrame(start);
    view->SetAlpha(0);
    AnimationContext::RunGroup(AnimationContext::Timing::kEaseIn,
                               [&] {
                                   view->Animator().SetAlpha(1);
                                   view->Animator().SetFrame(record->Frame());
                               },
                               {});
}

void LayoutPolicy::Remove(LayoutInfo* record) {
    if (record->Installed()) Recycle(record);
}

// The note `stop` is not handled itself; a null `stop` lets the walk run until Next gives no more
// notes.
void LayoutPolicy::DisplayVisibleNotes(Node const* from, Node const* stop) {
    auto holder = Holder();
    if (!holder) return;
    for (Node const* note = from; note != nullptr && note != stop; note = note->Next()) {
        LayoutInfo* record = holder->InfoFor(note);
        if (!record->IsValid()) continue;
        if (!record->Visible())
            Remove(record);
        else if (record->WasVisible())
            Present(record);
        else
            FadeIn(record);
    }
}

SFont LayoutPolicy::GetFont(LayoutInfo const* record) const {
    SFont font = record->NameFont();
    int style = SFont::kPlain;
    if (record->GetBoolean("NameBold")) style |= SFont::kBold;
    if (record->IsAlias()) style |= SFont::kItalic;
    font.SetStyle(style);
    return font;
}

LayoutPolicy::TitleMetrics LayoutPolicy::MeasureTitle(SFont const& font, std::string const& title,
                                                      SRect const& rect, bool wantWidth) const {
    TitleMetrics metrics;
    metrics.lineHeight = font.LineHeight();
    TitleMeasures& measures = TitleMeasures::OnThisThread();
    metrics.neededHeight = measures.NeededHeight(font, title, rect);
    if (wantWidth) metrics.width = measures.Width(font, title, rect);
    return metrics;
}

// A title gets at least one line, and one under 24 high gets a quarter line more. With a line of
// 16, a single line gives 16 + 0.5 + 4 = 20.5, rounded to 21; two lines give 32.5, rounded to 33.
double LayoutPolicy::DoMeasure(LayoutInfo* record, SRect const& area) {
    SFont const font = GetFont(record);
    SRect const rect = TitleRect(record, area);
    std::string const title = NodeName(record->GetNode()).DisplayName();
    TitleMetrics metrics = MeasureTitle(font, title, rect, false);
    double const line = metrics.lineHeight;
    double const height = std::max(line, metrics.neededHeight);
    // Cleared first, so that a width from an earlier measurement does not survive when none is
    // needed now.
    record->SetRecordedTitleWidth(0);
    if (NeedToRecordTextWidth(height, line))
        record->SetRecordedTitleWidth(MeasureTitle(font, title, rect, true).width + 6);
    return std::round(height + 0.5 + (height < 24 ? line / 4 : 0));
}

// More than a query: on a hit it also sets the record's frame from the area and the stored height.
// A stored height of 0 or less counts as not cached.
bool LayoutPolicy::TitleHeightIsCached(LayoutInfo* record, SRect const& area) const {
    if (record->TitleHeight() <= 0) return false;
    SRect frame = area;
    frame.SetHeight(record->TitleHeight());
    record->SetFrame(frame);
    return true;
}

// With columns the height goes into the frame only and is not stored for TitleHeightIsCached.
void LayoutPolicy::FinishMeasurement(LayoutInfo* record, double height, SRect const& area) {
    if (!HasColumns()) record->SetTitleHeight(height);
    SRect frame = area;
    frame.SetHeight(std::max(6.0, height));
    record->SetFrame(frame);
}

// For A with children B and C and a following sibling D, the list is B, C, A, D; with `only` it
// ends at A. A note that CanLayout refuses is left out with its descendants, but the walk goes on
// to its siblings.
void LayoutPolicy::ListPostOrder(Node const* note, NodeVector& list, bool only) const {
    if (note == nullptr || !note->IsValid() || note->IsHidden()) return;
    bool const lays = CanLayout(note);
    if (lays && note->Son() != nullptr) ListPostOrder(note->Son(), list, false);
    if (lays) list.Add(const_cast<Node*>(note));
    if (only) return;
    // Siblings are listed with `only` set because this loop visits them all; otherwise each would
    // list its later siblings again.
    for (Node* sibling = note->Brother(); sibling != nullptr; sibling = sibling->Brother())
        ListPostOrder(sibling, list, true);
}

}  // namespace weft

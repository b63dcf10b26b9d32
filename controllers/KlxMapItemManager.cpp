#include "controllers/KlxMapItemManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "controllers/NoteCover.h"
#include "foundation/graphics/SameSize.h"
#include "foundation/trees/TreeRelinks.h"
#include "model/nodes/Node.h"
#include "platform/Log.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemFormatter.h"

namespace weft {

namespace {

constexpr double kNearZone = 200;
constexpr double kFarZone = 400;
// How far beyond a zone the notes that may hide its notes are looked at: as far as a note's
// frame may reach beyond the zone while it touches it.
constexpr double kCoverReach = 256;
// How far beyond its frame a note's item may draw: its caption and its shadow.
constexpr double kDrawnReach = 100;
// How far a step goes at most, as far as the work ahead of one is concerned: a wheel's goes less.
constexpr double kStepAhead = 200;
// How long a slice of the work ahead of a step may hold the main thread.
constexpr std::chrono::milliseconds kSliceAhead(4);

SRect Grown(SRect rect, double by) {
    if (!rect.IsEmpty()) rect.Inflate(by, by);
    return rect;
}

bool IsRecord(LayoutInfo const* record) {
    return record != nullptr && record != LayoutInfo::NullObject;
}

// Only a map's notes lie over one another, and only while their items stack as their notes do:
// once the order was sorted the other way round, the stack is not known.
bool MayHide(KlxMap const& map) {
    return map.isMap() && map.stacksInSiblingOrder();
}

// The cells a pass at the port cuts the zone it looks at into.
double CellSideAt(SRect const& port) {
    return NoteCover::CellSide(Grown(Grown(port, kNearZone), kCoverReach));
}

}  // namespace

KlxMapItemManager::KlxMapItemManager(ControllerMaker maker, std::weak_ptr<RecyclingPool> documentPool)
    : maker_(std::move(maker)), documentPool_(std::move(documentPool)) {}

KlxMapItemManager::~KlxMapItemManager() {
    for (auto const& [note, item] : aside_) item.controller->itemView()->willClose();
}

RecyclingPool& KlxMapItemManager::recyclingPool() {
    // Main thread only: the document lets its pool go no sooner than its windows.
    if (std::shared_ptr<RecyclingPool> pool = documentPool_.lock()) return *pool;
    if (localPool_ == nullptr) localPool_ = std::make_unique<RecyclingPool>();
    return *localPool_;
}

std::shared_ptr<MapItemController> KlxMapItemManager::controllerFor(LayoutInfo* record) {
    if (!IsRecord(record)) return nullptr;
    auto map = mapView();
    std::shared_ptr<MapItemController> controller =
        map != nullptr ? takenFromAside(*map, record->GetNode()) : nullptr;
    bool const returned = controller != nullptr;
    if (!returned) controller = recyclingPool().recycledController();
    // The items set aside are left for the map's return: another view's are made, once.
    if (controller == nullptr && maker_) controller = maker_();
    record->SetController(controller);
    record->SetMapView(map);
    if (controller == nullptr || map == nullptr) return controller;
    if (returned) {
        controller->willReturnTo(map, record);
    } else {
        controller->itemView()->SetFrame(record->Frame());
        controller->willInstallIn(map, record);
    }
    return controller;
}

std::shared_ptr<MapItemController> KlxMapItemManager::takenFromAside(KlxMap& map, Node const* note) {
    if (aside_.empty() || !map.isMap()) return nullptr;
    if (asideWith_.changes != changes_ || asideWith_.top != map.parent() || asideWith_.scale != map.MapScale() ||
        asideWith_.margin != map.Margin() || !selectedAsLeft(map)) {
        recycleSetAside();
        return nullptr;
    }
    auto const found = aside_.find(note);
    if (found == aside_.end()) return nullptr;
    std::shared_ptr<MapItemController> controller = std::move(found->second.controller);
    returned_[found->second.stacked] = controller->itemView();
    returnedAt_[controller->itemView()] = found->second.stacked;
    aside_.erase(found);
    return controller;
}

bool KlxMapItemManager::selectedAsLeft(KlxMap const& map) {
    if (asideWith_.selectedSeen == passes_) return true;
    if (asideWith_.selected != map.selectedNotes()) return false;
    asideWith_.selectedSeen = passes_;
    return true;
}

void KlxMapItemManager::keepItemsAside() {
    auto map = mapView();
    if (map == nullptr || !map->isMap()) return;
    recycleSetAside();
    std::unordered_map<ItemView const*, std::size_t> stacked;
    for (ItemView* view : map->subviews()) stacked.emplace(view, stacked.size());
    for (LayoutInfo* record : holders()) {
        auto controller = std::dynamic_pointer_cast<MapItemController>(record->GetController());
        // An item being edited or dragged is given back as the layout's reset gives it back.
        if (controller == nullptr || !record->Installed() || controller->isEditing() ||
            controller->itemView()->formatter()->isEditing() || isDragging(record->GetNode()))
            continue;
        record->Installed(false);
        record->SetController(nullptr);
        record->SetMapView(nullptr);
        record->DeleteColumnViews();
        auto const place = stacked.find(controller->itemView());
        controller->willBeSetAside();
        aside_.emplace(record->GetNode(),
                       SetAside{std::move(controller), place != stacked.end() ? place->second : stacked.size()});
    }
    changedOutsidePass_ = true;
    asideWith_ = Aside{changes_, map->parent(), map->MapScale(), map->Margin(), map->selectedNotes(), std::nullopt};
}

void KlxMapItemManager::recycleSetAside() {
    for (auto& [note, item] : aside_) recyclingPool().recycle(std::move(item.controller));
    aside_.clear();
    returned_.clear();
    returnedAt_.clear();
}

std::pair<ItemView*, ItemView*> KlxMapItemManager::returnedAround(ItemView const* view) const {
    auto const at = returnedAt_.find(view);
    if (at == returnedAt_.end()) return {nullptr, nullptr};
    auto const above = returned_.upper_bound(at->second);
    auto const below = returned_.find(at->second);
    return {above != returned_.end() ? above->second : nullptr,
            below != returned_.begin() ? std::prev(below)->second : nullptr};
}

void KlxMapItemManager::forgetReturned(ItemView const* view) {
    auto const at = returnedAt_.find(view);
    if (at == returnedAt_.end()) return;
    returned_.erase(at->second);
    returnedAt_.erase(at);
}

void KlxMapItemManager::install(LayoutInfo* record) {
    auto map = mapView();
    if (!IsRecord(record) || record->Installed() || map == nullptr) return;
    record->Installed(true);
    changedOutsidePass_ = changedOutsidePass_ || !passing_;
    holders_[record->GetNode()] = record;
    std::shared_ptr<MapItemController> controller = controllerFor(record);
    MapItemView* view = controller != nullptr ? controller->itemView() : nullptr;
    if (view == nullptr) {
        platform::Log(platform::LogLevel::Warning, "install: no view to install");
        return;
    }
    auto [before, after] = returnedAround(view);
    if (before == nullptr && after == nullptr) {
        before = viewPositionedBefore(record);
        after = viewPositionedAfter(record);
    }
    map->addItemView(view, before, after);
    if (view->Alpha() < 1) {
        char line[40];
        std::snprintf(line, sizeof line, "It's translucent %.2f", view->Alpha());
        platform::Log(platform::LogLevel::Warning, line);
    }
}

void KlxMapItemManager::recycle(LayoutInfo* record) {
    if (!IsRecord(record)) return;
    if (!record->Installed()) {
        if (record->GetController() != nullptr)
            platform::Log(platform::LogLevel::Warning, "should have been recycled, but wasnt");
        return;
    }
    if (isDragging(record->GetNode()) && !record->IsHidden()) return;
    record->Installed(false);
    changedOutsidePass_ = changedOutsidePass_ || !passing_;
    holders_.erase(record->GetNode());
    forgetReturned(record->View());
    recyclingPool().recycle(std::dynamic_pointer_cast<MapItemController>(record->GetController()));
    record->SetController(nullptr);
    record->SetMapView(nullptr);
    record->DeleteColumnViews();
}

void KlxMapItemManager::manageViewFor(LayoutInfo* record, SRect const& port) {
    manageViewFor(record, port, false);
}

void KlxMapItemManager::manageViewFor(LayoutInfo* record, SRect const& port, bool hidden) {
    if (!IsRecord(record)) return;
    if (!record->NeedsView()) {
        recycle(record);
        return;
    }
    if (!hidden && record->Frame().Overlaps(Grown(port, kNearZone))) {
        if (record->Installed()) return;
        install(record);
        if (auto map = mapView()) map->installed();
        return;
    }
    // Most records of a large map hold no item: asking whether such a one is selected, for each
    // of them at every scroll, is most of what giving items back costs.
    bool const holdsItem = record->Installed() || record->GetController() != nullptr;
    if (holdsItem && (hidden || !record->Frame().Overlaps(Grown(port, kFarZone))) && canRecycle(record))
        recycle(record);
}

void KlxMapItemManager::manageViewsForNode(Node* note, SRect const& port) {
    if (note == nullptr) return;
    ++passes_;
    auto map = mapView();
    if (map == nullptr) {
        hidesNotes_ = false;
        return;
    }
    // Asked before the pass makes the records near the view, which the stack would take for a
    // change.
    std::optional<SRect> const brought = broughtNear(*map, note, port);
    passing_ = true;
    if (brought) {
        passOver(*map, note, port, *brought, Holders::kLeftAlone);
        // The notes the step took away from the view.
        SRect const near = Grown(port, kNearZone);
        for (LayoutInfo* record : holders())
            if (!record->Frame().Overlaps(near)) manageViewFor(record, port, false);
    } else {
        hidesNotes_ = false;
        passOver(*map, note, port, Grown(port, kNearZone), Holders::kLookedAt);
    }
    passing_ = false;
    changedOutsidePass_ = false;
    askAhead(*map, note, brought ? std::optional(passedPort_) : std::nullopt, port);
    passedPort_ = port;
    passedTop_ = note;
    passedScale_ = map->MapScale();
    passedMargin_ = map->Margin();
    passedHiding_ = MayHide(*map);
}

std::optional<SRect> KlxMapItemManager::broughtNear(KlxMap& map, Node const* top, SRect const& port) const {
    if (changedOutsidePass_ || passedPort_.IsEmpty() || port.IsEmpty() || top != passedTop_ ||
        map.MapScale() != passedScale_ || map.Margin() != passedMargin_ || MayHide(map) != passedHiding_ ||
        map.draggingNote() != nullptr || !SameSize(port, passedPort_) ||
        !stack_.Current(map.GetLayout(), top))
        return std::nullopt;
    return brought(passedPort_, port);
}

std::optional<SRect> KlxMapItemManager::brought(SRect const& from, SRect const& to) {
    SRect const near = Grown(to, kNearZone);
    double const across = to.Left() - from.Left();
    double const down = to.Top() - from.Top();
    // A point's more, inward: the notes on the last zone's edge are looked at again.
    if (across == 0 && std::abs(down) + 1 < near.Height()) {
        double const depth = std::abs(down) + 1;
        double const top = down > 0 ? near.Bottom() - depth : near.Top();
        return SRect(near.Left(), top, near.Right(), top + depth);
    }
    if (down == 0 && std::abs(across) + 1 < near.Width()) {
        double const depth = std::abs(across) + 1;
        double const left = across > 0 ? near.Right() - depth : near.Left();
        return SRect(left, near.Top(), left + depth, near.Bottom());
    }
    return std::nullopt;
}

void KlxMapItemManager::askAhead(KlxMap& map, Node const* top, std::optional<SRect> const& from,
                                 SRect const& port) {
    // As the next step's pass asks: the same step again, or, after a pass that was no step, a
    // step any way as long as a wheel's.
    std::optional<SRect> zone = Grown(port, kNearZone + kStepAhead);
    if (from) {
        SRect next = port;
        next.Offset(port.Left() - from->Left(), port.Top() - from->Top());
        zone = brought(port, next);
    }
    if (!zone || port.IsEmpty()) return;
    ahead_ = Grown(*zone, kCoverReach);
    aheadTop_ = top;
    aheadRelinks_ = TreeRelinks();
    if (!aheadAsked_) workAheadAtRest(map);
}

void KlxMapItemManager::workAheadAtRest(KlxMap& map) {
    aheadAsked_ = true;
    // The manager lives as long as its view.
    map.surface()->atRest([this, weak = std::weak_ptr<KlxMap>(mapView())] {
        auto alive = weak.lock();
        if (alive == nullptr || alive->closing()) return;
        aheadAsked_ = false;
        // A pass over another top since has its own stack; a tree changed since waits for its
        // layout, which forgets notes the places may still name.
        if (aheadTop_ != passedTop_ || aheadRelinks_ != TreeRelinks()) return;
        auto const until = std::chrono::steady_clock::now() + kSliceAhead;
        LayoutMap const& layout = alive->GetLayout();
        if (!layout.MakeSomeNear(ahead_, until) || !stack_.Prepare(layout, aheadTop_, until))
            workAheadAtRest(*alive);
    });
}

void KlxMapItemManager::passOver(KlxMap& map, Node* top, SRect const& port, SRect const& zone, Holders holders) {
    SRect const reach = Grown(zone, kCoverReach);
    // A map gives its notes records only near where it was looked at.
    map.GetLayout().MakeNear(reach);
    std::vector<StackIndex::Placed> const placed =
        stack_.Near(map.GetLayout(), top, reach,
                    holders == Holders::kLookedAt ? this->holders() : std::vector<LayoutInfo*>());
    std::vector<LayoutInfo*> records;
    records.reserve(placed.size());
    for (StackIndex::Placed const& one : placed) records.push_back(one.record);
    if (looksBuild_ != stack_.Builds() || lookOfRank_.size() != stack_.Size()) {
        lookOfRank_.assign(stack_.Size(), 0);
        looks_.clear();
        looksBuild_ = stack_.Builds();
    }
    // Cut as a pass over the whole zone near the port cuts it, so that a note is found hidden
    // as that pass finds it.
    std::vector<bool> const hidden = hiddenIn(
        records, [&](std::size_t place) -> NoteLook const& { return keptLook(placed[place]); }, zone,
        CellSideAt(port));
    hidesNotes_ = hidesNotes_ || std::find(hidden.begin(), hidden.end(), true) != hidden.end();
    for (std::size_t place = 0; place < records.size(); ++place)
        if (holders == Holders::kLookedAt || records[place]->Frame().Overlaps(zone))
            manageViewFor(records[place], port, hidden[place]);
}

bool KlxMapItemManager::coversView(SRect const& port) const {
    // Every note drawing into the port lies in the zone the last pass gave items, whose
    // hidden notes are hidden wherever the view lies.
    auto map = mapView();
    return map != nullptr && !passedPort_.IsEmpty() && !port.IsEmpty() &&
           Grown(passedPort_, kNearZone - kDrawnReach).Contains(port) && stack_.Current(map->GetLayout(), map->parent());
}

std::vector<LayoutInfo*> KlxMapItemManager::holders() {
    std::vector<LayoutInfo*> records;
    auto map = mapView();
    if (map == nullptr) return records;
    // Records are only made or let go: while as many were let go as when the holders were
    // last looked at, each record noted is still its note's.
    LayoutMap const& layout = map->GetLayout();
    std::uint64_t const gone = layout.RecordsMade() - static_cast<std::uint64_t>(layout.GetCount());
    bool const noted = &layout == holdersLayout_ && gone == holdersGone_;
    for (auto held = holders_.begin(); held != holders_.end();) {
        LayoutInfo* record = noted ? held->second : kept(held->first);
        if (IsRecord(record) && (record->Installed() || record->GetController() != nullptr)) {
            held->second = record;
            records.push_back(record);
            ++held;
        } else {
            held = holders_.erase(held);
        }
    }
    holdersLayout_ = &layout;
    holdersGone_ = gone;
    return records;
}

NoteLook const& KlxMapItemManager::keptLook(StackIndex::Placed const& placed) {
    // The selection is asked afresh each time, so a click keeps every look read.
    static constexpr NoteLook kSelected{};
    if (placed.record->IsSelected()) return kSelected;
    std::uint32_t& kept = lookOfRank_[placed.rank];
    if (kept == 0) {
        looks_.push_back(NoteLook::Unselected(placed.record));
        kept = static_cast<std::uint32_t>(looks_.size());
    }
    return looks_[kept - 1];
}

void KlxMapItemManager::installViewsIfVisible(std::span<LayoutInfo* const> records, SRect const& rect) {
    // A layout pass follows changes the looks kept may not know of, and gives items only to the
    // notes in view.
    looksMayHaveChanged();
    std::vector<NoteLook> looks(records.size());
    std::vector<bool> read(records.size(), false);
    auto const lookAt = [&](std::size_t place) -> NoteLook const& {
        if (!read[place]) looks[place] = NoteLook::Of(records[place]);
        read[place] = true;
        return looks[place];
    };
    std::vector<bool> const hidden = hiddenIn(records, lookAt, rect, NoteCover::CellSide(Grown(rect, kCoverReach)));
    for (std::size_t place = 0; place < records.size(); ++place) {
        hidesNotes_ = hidesNotes_ || hidden[place];
        if (!hidden[place]) installViewIfVisible(records[place], rect);
    }
}

std::vector<bool> KlxMapItemManager::hiddenIn(std::span<LayoutInfo* const> records, LookAt const& lookAt,
                                              SRect const& zone, double side) const {
    std::vector<bool> hidden(records.size(), false);
    auto map = mapView();
    if (map == nullptr || !MayHide(*map) || zone.IsEmpty()) return hidden;
    NoteCover cover(Grown(zone, kCoverReach), map->Margin(), map->MapScale(), side);
    Node const* const dragged = map->draggingNote();
    for (std::size_t place = records.size(); place-- > 0;) {
        LayoutInfo const* record = records[place];
        if (!IsRecord(record)) continue;
        hidden[place] = record->Frame().Overlaps(zone) && cover.Hides(record, lookAt(place));
        // A hidden note lies under cells all covered already.
        if (!hidden[place] && (dragged == nullptr || record->GetNode() != dragged) && cover.MayAdd(record))
            cover.Stack(record, lookAt(place));
    }
    return hidden;
}

void KlxMapItemManager::installViewIfVisible(LayoutInfo* record, SRect const& rect) {
    if (IsRecord(record) && record->IsValid() && record->Visible() && record->NeedsView() &&
        record->Frame().Overlaps(rect))
        install(record);
}

bool KlxMapItemManager::canRecycle(LayoutInfo* record) const {
    return !record->IsValid() || !record->IsSelected();
}

ItemView* KlxMapItemManager::viewOf(Node* note) const {
    if (note == nullptr) return nullptr;
    LayoutInfo* record = kept(note);
    return IsRecord(record) ? record->View() : nullptr;
}

LayoutInfo* KlxMapItemManager::kept(Node const* note) const {
    auto map = mapView();
    return map != nullptr ? map->GetLayout().Find(note) : LayoutInfo::NullObject;
}

ItemView* KlxMapItemManager::viewPositionedAfter(LayoutInfo* record) const {
    return viewOf(record->ElderBrother());
}

ItemView* KlxMapItemManager::viewPositionedBefore(LayoutInfo* record) const {
    if (!record->IsAdornment()) return viewOf(record->Brother());
    for (Node* younger = record->Brother(); younger != nullptr; younger = younger->Brother())
        if (younger->IsAdornment()) return viewOf(younger);
    for (Node* sibling = record->EldestBrother(); sibling != nullptr; sibling = sibling->Brother())
        if (!sibling->IsAdornment()) return viewOf(sibling);
    return nullptr;
}

bool KlxMapItemManager::isDragging(Node* note) const {
    auto map = mapView();
    return map != nullptr && note != nullptr && map->draggingNote() == note;
}

}  // namespace weft

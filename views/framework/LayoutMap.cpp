/*
 * Keeps a view's layout records and makes missing ones on demand. Get looks a note up, calls the
 * lent maker if there is no record, and looks again, so outline steps and hit tests, which go
 * through Get, can add records as they move. Walks such as Apply see only the records made so far.
 * When one view gives way to another, SetAside stores what was lent, KeepApart moves the records
 * out, and TakeBack restores both or ForgetAside drops them.
 */
#include "views/framework/LayoutMap.h"

#include <utility>
#include <vector>

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

LayoutMap::LayoutMap() : timeline_(std::make_unique<TimelineInfo>()) {}

LayoutMap::~LayoutMap() {
    Clear();
}

// The block must not remove the record it is given, since the loop still steps on from it. Adding
// records is allowed, as inserting into a std::map leaves its iterators valid.
void LayoutMap::Apply(Block const& block) const {
    for (auto& [note, record] : records_)
        if (!record.IsHidden()) block(&record);
}

void LayoutMap::ApplyToAll(Block const& block) const {
    for (auto& [note, record] : records_) block(&record);
}

// True when no record is shown, where Any answers false.
bool LayoutMap::Every(Predicate const& predicate) const {
    for (auto& [note, record] : records_)
        if (!record.IsHidden() && !predicate(&record)) return false;
    return true;
}

bool LayoutMap::Any(Predicate const& predicate) const {
    for (auto& [note, record] : records_)
        if (!record.IsHidden() && predicate(&record)) return true;
    return false;
}

NodeVector LayoutMap::Collect(Predicate const& predicate) const {
    NodeVector notes;
    Apply([&](LayoutInfo* record) {
        if (predicate(record)) notes.Add(record->GetNode());
    });
    return notes;
}

SRect LayoutMap::BoundingBox() const {
    // With a maker lent, the records may cover only some of the rows, so the lent box answers in
    // place of a walk.
    if (box_) return box_();
    SRect box;
    bool first = true;
    Apply([&](LayoutInfo* record) {
        if (!record->IsValid() || !record->Visible() || !record->InUse() || record->Inside()) return;
        // The first frame replaces the default box, which would otherwise take part in the union.
        box = first ? record->Frame() : box.Union(record->Frame());
        first = false;
    });
    return box;
}

bool LayoutMap::Remove(Node const* note) {
    auto found = records_.find(note);
    if (found == records_.end()) return false;
    // Must come before the erase, which destroys the record and with it the way to its view.
    TakeOut(found->second);
    records_.erase(found);
    return true;
}

void LayoutMap::TakeOut(LayoutInfo& record) {
    if (!record.Installed()) return;
    if (ItemView* view = record.View()) view->RemoveFromSuperview();
    record.SetController(nullptr);
    record.Installed(false);
}

bool LayoutMap::Has(Node const* note) const {
    return records_.contains(note);
}

// Goes by the record's note, not its address: another record for the same note answers true as
// well.
bool LayoutMap::Has(LayoutInfo const* record) const {
    return record != nullptr && Has(record->GetNode());
}

// Although const, this can add a record. The maker may decline a note, and the second lookup then
// answers the null record.
LayoutInfo* LayoutMap::Get(Node const* note) const {
    LayoutInfo* record = Find(note);
    if (record != LayoutInfo::NullObject || !make_ || note == nullptr) return record;
    make_(note);
    return Find(note);
}

// The pointer stays good while other records come and go, until this record itself is erased.
LayoutInfo* LayoutMap::Find(Node const* note) const {
    auto found = records_.find(note);
    return found != records_.end() ? &found->second : LayoutInfo::NullObject;
}

void LayoutMap::SetMaker(Maker make, Box box, Near near) {
    make_ = std::move(make);
    box_ = std::move(box);
    near_ = std::move(near);
}

// Without a maker this does nothing, so a second call in a row leaves what was set aside
// untouched.
void LayoutMap::SetAside() {
    if (!make_) return;
    aside_ = Aside{Lent{std::move(make_), std::move(box_), std::move(near_)}, {}, false};
    // The departed view's records are still in the map; this empty box keeps BoundingBox from
    // uniting their frames.
    SetMaker(nullptr, [] { return SRect(); });
}

void LayoutMap::KeepApart() {
    // Once apart, a second call would overwrite the kept records with those of the newer view.
    if (!aside_ || aside_->apart) return;
    aside_->records = TakeShown();
    aside_->apart = true;
}

bool LayoutMap::TakeBack() {
    if (!aside_) return false;
    Aside back = std::move(*aside_);
    aside_.reset();
    if (back.apart) {
        // The result is dropped, which deletes the interim view's records; hidden notes' records
        // stay in the map. If nothing was kept apart, the records never left and only the maker is
        // lent again.
        TakeShown();
        // Counted as made, as those kept apart were counted as let go: a walk that saw the map
        // before has not seen them.
        made_ += back.records.size();
        // Merging moves nodes without copying records. A note that already has a record here keeps
        // it, and its kept-apart one is deleted with the local. The count above is read first
        // because merging shrinks the source.
        records_.merge(back.records);
    }
    SetMaker(std::move(back.lent.make), std::move(back.lent.box), std::move(back.lent.near));
    return true;
}

void LayoutMap::ForgetAside() {
    aside_.reset();
}

// Moves the whole map out, then puts the hidden notes' records back, so with 1000 records and 3
// hidden notes only 3 are looked up. The first note's document answers for all. A hidden note
// without a record yields an empty handle and is skipped.
LayoutMap::Records LayoutMap::TakeShown() {
    Records shown = std::move(records_);
    // A moved-from map is valid but its contents are unspecified, so it is emptied before records
    // go back in.
    records_.clear();
    // The document knows its hidden notes, which are few: asking each note whether it is hidden
    // would read every note of a crowded map, one cache miss each.
    if (!shown.empty())
        if (Hypertext* document = shown.begin()->first->GetHypertext())
            for (Node* note : document->GetHiddenNodes())
                if (auto kept = shown.extract(note)) records_.insert(std::move(kept));
    // Runs after the hidden notes' records are back in the map, so their installed items stay in
    // the view.
    for (auto& [note, record] : shown) TakeOut(record);
    return shown;
}

void LayoutMap::Reset() {
    SetMaker(nullptr, nullptr);
    // Moves the records into what was set aside, if that has not been done yet; the next call then
    // finds only hidden notes' records. Otherwise the next call deletes the shown ones.
    KeepApart();
    TakeShown();
}

void LayoutMap::Clear() {
    SetMaker(nullptr, nullptr);
    aside_.reset();
    records_.clear();
}

bool LayoutMap::Shown(Node const* note) const {
    // Testing for an adornment first keeps Get from making a record for one.
    return !note->IsAdornment() && Get(note)->Visible();
}

// A miss answers nullptr, not the null record. It also ends the descent, so a child reaching
// outside its parent's frame is not found there.
LayoutInfo* LayoutMap::HitBy(Node const* note, SPoint const& point) const {
    LayoutInfo* record = Get(note);
    // The record's own fields first: most children miss, and their notes need not be read.
    if (!record->InUse() || !record->Frame().HitBy(point) || !record->IsValid()) return nullptr;
    LayoutInfo* hit = record;
    for (Node* child = note->Son(); child != nullptr; child = child->Brother())
        if (LayoutInfo* deeper = HitBy(child, point)) hit = deeper;
    return hit;
}

Node* LayoutMap::NextChild(Node const* note) const {
    for (Node* child = note->Son(); child != nullptr; child = child->Brother())
        if (Shown(child)) return child;
    return nullptr;
}

Node* LayoutMap::NextSibling(Node const* note) const {
    for (Node* sibling = note->Brother(); sibling != nullptr; sibling = sibling->Brother())
        if (Shown(sibling)) return sibling;
    return nullptr;
}

Node* LayoutMap::NextUncle(Node const* note) const {
    // Goes on climbing past uncles that are not shown.
    for (Node* uncle = note->Sentinel(); uncle != nullptr; uncle = uncle->Sentinel())
        if (Shown(uncle)) return uncle;
    return nullptr;
}

LayoutInfo* LayoutMap::NextInOutline(LayoutInfo const* record, Node const* top) const {
    if (record == nullptr || !record->IsValid()) return LayoutInfo::NullObject;
    Node const* note = record->GetNode();
    Node* next = nullptr;
    if (note->Son() != nullptr && record->Expanded())
        next = NextChild(note);
    else if (note->Brother() != nullptr)
        next = NextSibling(note);
    if (next != nullptr) return Get(next);
    // Climbing can leave the part of the outline under top; the walk then ends with the null
    // record.
    if (Node* uncle = NextUncle(note); uncle != nullptr && NodeFacade(uncle).IsDescendedFrom(top))
        return Get(uncle);
    return LayoutInfo::NullObject;
}

LayoutInfo* LayoutMap::PreviousInOutline(LayoutInfo const* record, Node const* top) const {
    if (record == nullptr || !record->IsValid()) return LayoutInfo::NullObject;
    // Steps back one note at a time past those not visible, and stops at the first that does not
    // descend from top.
    for (Node* note = record->GetNode()->Previous(); note != nullptr && NodeFacade(note).IsDescendedFrom(top);
         note = note->Previous())
        if (Get(note)->Visible()) return Get(note);
    return LayoutInfo::NullObject;
}

LayoutInfo* LayoutMap::CreateFor(Node const* note) {
    if (note == nullptr) return LayoutInfo::NullObject;
    // An existing record is left as it is and not counted, so asking twice is harmless. The count
    // never falls when records are removed.
    auto [at, made] = records_.try_emplace(note, note);
    if (made) ++made_;
    return &at->second;
}

void LayoutMap::SetNeighborhood(bool inside) {
    Apply([inside](LayoutInfo* record) {
        if (record->IsValid()) record->SetNeighborhood(inside);
    });
}

LayoutInfo* NoLayoutMap::Get(Node const*) const {
    return LayoutInfo::NullObject;
}

LayoutInfo* NoLayoutMap::NextInOutline(LayoutInfo const*, Node const*) const {
    return LayoutInfo::NullObject;
}

LayoutInfo* NoLayoutMap::PreviousInOutline(LayoutInfo const*, Node const*) const {
    return LayoutInfo::NullObject;
}

// Nothing is stored, so the inherited walks have no records to visit.
LayoutInfo* NoLayoutMap::CreateFor(Node const*) {
    return LayoutInfo::NullObject;
}

}  // namespace weft

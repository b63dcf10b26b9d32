#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/TimelineInfo.h"

namespace weft {

class Node;

// The layout records of one view, one per note it has shown, keyed by the note. The map owns
// its records and never its notes. Walks visit records in key order, which means nothing to
// the user. Main thread only.
class LayoutMap {
public:
    using Block = std::function<void(LayoutInfo*)>;
    using Predicate = std::function<bool(LayoutInfo*)>;

    LayoutMap();
    LayoutMap(LayoutMap const&) = delete;
    LayoutMap& operator=(LayoutMap const&) = delete;
    virtual ~LayoutMap();

    // Records whose notes are not hidden.
    virtual void Apply(Block const& block) const;
    virtual void ApplyToAll(Block const& block) const;
    virtual bool Every(Predicate const& predicate) const;
    virtual bool Any(Predicate const& predicate) const;
    virtual NodeVector Collect(Predicate const& predicate) const;
    // The union of the frames of the valid, visible records in use that are not drawn inside
    // their container; empty when there is none.
    virtual SRect BoundingBox() const;
    // Takes an installed item out of the view, then deletes the record; false without one.
    virtual bool Remove(Node const* note);
    virtual bool Has(Node const* note) const;
    virtual bool Has(LayoutInfo const* record) const;
    // The null record for a note without one; a note the maker lays out gets its record now.
    virtual LayoutInfo* Get(Node const* note) const;
    // The record kept for the note, never made; the null record for a note without one.
    LayoutInfo* Find(Node const* note) const;
    // Removes the records of notes that are not hidden; hidden notes keep theirs. Forgets the
    // maker; records set aside are kept apart.
    virtual void Reset();
    // The record of the deepest note under the point, among the note and its descendants, each
    // counted only when its record is in use and its frame holds the point; a later child hit
    // wins over an earlier one. None when the note's own record misses.
    LayoutInfo* HitBy(Node const* note, SPoint const& point) const;
    // The next and previous rows of an outline or chart shown from top.
    virtual LayoutInfo* NextInOutline(LayoutInfo const* record, Node const* top) const;
    virtual LayoutInfo* PreviousInOutline(LayoutInfo const* record, Node const* top) const;
    // The null record for a null note.
    virtual LayoutInfo* CreateFor(Node const* note);
    virtual void SetNeighborhood(bool inside);
    // A view that makes records only for the notes near it (an outline, a chart, a map) lends the
    // map its rows: `make` makes the record of a note the view lays out when it is first asked
    // for, with CreateFor, and `box` answers the box of every row, which BoundingBox answers then.
    // A map lends `near` too, which makes the records of the notes lying in a rect; given a time,
    // it stops once past it, and answers whether it made them all.
    using Until = std::optional<std::chrono::steady_clock::time_point>;
    using Maker = std::function<void(Node const*)>;
    using Box = std::function<SRect()>;
    using Near = std::function<bool(SRect const&, Until)>;
    void SetMaker(Maker make, Box box, Near near = nullptr);
    // The view that lent the maker has become another: its maker, and its records but those of
    // hidden notes, are kept for its return. The records stay until the other view lays out
    // records of its own (KeepApart, or a reset): they are then kept apart, their installed items
    // taken out as a reset takes them out, and count as let go.
    void SetAside();
    void KeepApart();
    // The view set aside comes back with the policy that lent the maker: it is lent again, and
    // records kept apart are the map's again, counted as made; those made since go, but those of
    // hidden notes. False when none are set aside.
    bool TakeBack();
    // Lets go of the records set aside: the view will not come back to them.
    void ForgetAside();
    // Before a walk of the records that lie in the rect: gives each note lying there its record.
    void MakeNear(SRect const& rect) const {
        if (near_) near_(rect, std::nullopt);
    }
    // The same ahead of need, in part: stops once past the time, having made some records at
    // least. True once every note lying in the rect has its record.
    bool MakeSomeNear(SRect const& rect, std::chrono::steady_clock::time_point until) const {
        return !near_ || near_(rect, until);
    }
    // How many records the map has made so far: a record made after a walk has not seen it.
    std::uint64_t RecordsMade() const { return made_; }
    virtual int GetCount() const { return static_cast<int>(records_.size()); }
    virtual double TimelineWidth() const { return timeline_->Width(); }
    virtual void SetTimelineWidth(double width) { timeline_->SetWidth(width); }
    virtual TimelineInfo& GetTimeline() { return *timeline_; }
    virtual TimelineInfo const& GetTimeline() const { return *timeline_; }
    virtual void TimelineBandEndsAt(double y) { timeline_->BandEnds().push_back(y); }
    virtual std::vector<double> TimelineBands() const { return timeline_->BandEnds(); }
    virtual void ClearTimelineBands() { timeline_->BandEnds().clear(); }

    // Deletes every record, hidden or not, those set aside too, and forgets the maker; item
    // views stay where they are.
    void Clear();
    Node* NextChild(Node const* note) const;
    Node* NextSibling(Node const* note) const;
    Node* NextUncle(Node const* note) const;

private:
    // Takes the record's installed item out of the view.
    static void TakeOut(LayoutInfo& record);
    // Shown in an outline: not an adornment, and its record is visible.
    bool Shown(Node const* note) const;
    using Records = std::map<Node const*, LayoutInfo>;
    // Takes the records of the notes that are not hidden out of the map, their installed items
    // out of the view.
    Records TakeShown();

    // Held in the map's own nodes: a map may hold records for many thousand notes, and a separate
    // block for each cost a pointer and the allocator's header more. Handed out for change by a
    // const map.
    mutable Records records_;
    std::uint64_t made_ = 0;
    struct Lent {
        Maker make;
        Box box;
        Near near;
    };
    Maker make_;
    Box box_;
    Near near_;
    // What the view that left had lent, and its records once kept apart, for its return. The
    // records keep their places in memory, so what points at them still does once they are back.
    struct Aside {
        Lent lent;
        Records records;
        bool apart = false;
    };
    std::optional<Aside> aside_;
    std::unique_ptr<TimelineInfo> timeline_;
};

// The map of a policy without a view: it knows no note and answers the null record.
class NoLayoutMap : public LayoutMap {
public:
    bool Has(Node const*) const override { return false; }
    bool Has(LayoutInfo const*) const override { return false; }
    LayoutInfo* Get(Node const* note) const override;
    LayoutInfo* NextInOutline(LayoutInfo const* record, Node const* top) const override;
    LayoutInfo* PreviousInOutline(LayoutInfo const* record, Node const* top) const override;
    LayoutInfo* CreateFor(Node const* note) override;
};

}  // namespace weft

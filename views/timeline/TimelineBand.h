#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"
#include "views/timeline/TimelineDates.h"

namespace weft {

class LayoutInfo;
class LayoutMap;
class Node;
class TimelineLayoutMeasurement;

// One band of a timeline: its number and its notes in the order they were added.
class TimelineBand {
public:
    explicit TimelineBand(int id = -1) : id_(id) {}
    virtual ~TimelineBand() = default;

    virtual NodeVector const& Nodes() const { return nodes_; }
    virtual void Clear() { nodes_.clear(); }
    virtual void Add(Node* note) { nodes_.Add(note); }
    virtual int ID() const { return id_; }

private:
    int id_;
    NodeVector nodes_;
};

// The bands of one timeline view, in ascending band number: which notes each holds, where
// each starts and ends, which band lies under a y. Assembling measures and places every note
// through the pass's measurement. Main thread only.
class TimelineBandList {
public:
    using BandMap = std::map<int, TimelineBand>;

    TimelineBandList() = default;
    TimelineBandList(TimelineBandList const&) = default;
    TimelineBandList& operator=(TimelineBandList const&) = default;
    virtual ~TimelineBandList() = default;

    // The measurement of a new pass, and the layout map it works on.
    virtual void ForMeasurement(std::shared_ptr<TimelineLayoutMeasurement> measurement);
    // Every note into its band: band 0 without a start date or with a negative band.
    virtual void AssignNodes(DatedNotes const& notes);
    virtual void Add(int which, Node* note);
    virtual void SetBand(int which, NodeVector const& notes);

    // Measures and places every note, band by band, and records the bands' bottoms.
    virtual void Assemble();
    virtual void BandsHaveChanged() { AssembleBands(); }

    virtual double TopMargin() const { return bands_.size() < 6 ? 28 : 0; }
    virtual double BandMargin() const { return 20; }
    virtual double Margin() const { return 32; }
    virtual double TopOfBand(TimelineBand const& band) const;
    virtual double BottomOfBand(TimelineBand const& band) const;
    // The lowest frame bottom among the notes that lie in the timeline; 0 for none.
    virtual double BottomOf(NodeVector const& notes) const;
    virtual double Bottom() const;
    // The first band whose bottom lies below y; past every band a new one.
    virtual int BandFor(double y) const;
    // While a band is placed: the first y from `top` down where the record, `height` high, keeps
    // clear of the band's other notes that share horizontal room of `width` from its timeline x
    // and agree with it on lying in the timeline. Such a note's frame, inset by the view's
    // margin, holds every y from `height` and a gap above it to a gap below it.
    virtual double FreeY(LayoutInfo const* record, double width, double top, double height);
    // The largest TimelineBand among the notes.
    virtual long Bands(NodeVector const& notes) const;
    virtual void PositionAdornment(LayoutInfo* record, SRect const& rect) const;
    virtual void Apply(std::function<void(TimelineBand&)> const& block);
    virtual void Apply(std::function<void(TimelineBand const&)> const& block) const;
    virtual bool empty() const { return bands_.empty(); }
    virtual std::size_t size() const { return bands_.size(); }

protected:
    virtual void AssembleBands();
    // Places the band's notes from its top down; answers BottomOf them once placed.
    virtual double AddBand(TimelineBand const& band, double top);
    virtual void AddNode(Node* note, TimelineBand const& band);
    // Numbers the bands that hold notes 0, 1, 2 … when some band is empty; true when it did.
    virtual bool DeleteMissingBands();

private:
    // Where a band starts, cached while its notes are placed: it depends only on the bands
    // above it, which are placed already.
    struct CachedTop {
        int band = 0;
        double top = 0;
        bool valid = false;
    };
    // Where a record of the band being placed keeps others from, as they see it.
    struct Room {
        double top = 0;
        double bottom = 0;
        double start = 0;
        double end = 0;
        bool inTimeline = false;
    };
    // Rooms in order of their tops, then of their slots.
    using RoomKey = std::pair<double, std::size_t>;
    // A search for a free y, kept while the band is placed: its answer so far, and the first
    // room it has not looked at. Every room before that one holds nothing at or below the
    // answer, or is not in the way, so a room added there is looked at alone and the search
    // goes on from where it stopped. A band of notes that share one place in time, each
    // stacked below the last, then finds each place at once, not by walking the stack.
    struct Search {
        double top = 0;
        double height = 0;
        double x = 0;
        double width = 0;
        bool inTimeline = false;
        double y = 0;
        std::optional<RoomKey> next;
        bool InTheWay(Room const& room) const;
        // Looks at the rooms in order from `next` until one lies below the answer.
        void Go(std::map<RoomKey, Room> const& rooms);
    };
    // The records of the notes the band places, in its order, each found once; a record made
    // while placing takes its note's slot. Only valid records that are no adornment hold room. Past
    // the notes a band places, a note's room is taken once and never let go: it has no slot
    // here.
    struct Placing {
        int band = 0;
        std::vector<LayoutInfo*> records;
        std::size_t next = 0;
        bool valid = false;
        std::map<RoomKey, Room> rooms;
        // Each slot's key among the rooms, when it holds one.
        std::vector<std::optional<RoomKey>> keys;
        // The last few searches, the latest last.
        std::vector<Search> searches;
    };

    // The slot's record takes room where its frame is now; its room before is let go.
    void Hold(std::size_t slot);
    void LetGo(std::size_t slot);
    // The record of the slot takes room where its frame is now; answers the room's key.
    RoomKey Take(std::size_t slot, LayoutInfo const* record);

    LayoutMap* layout_ = nullptr;
    std::shared_ptr<TimelineLayoutMeasurement> measurement_;
    BandMap bands_;
    mutable CachedTop cachedTop_;
    Placing placing_;
};

}  // namespace weft

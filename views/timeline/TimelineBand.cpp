/*
 * Sorts a timeline's notes into numbered bands, gives each note its vertical place and works out
 * where the bands begin and end. ForMeasurement and then AssignNodes or SetBand come before
 * Assemble, which places the bands in number order and reports each band's end to the layout.
 * While AddBand runs, placing_ holds the room every counted note of that band occupies, and FreeY
 * answers from it; outside AddBand it is empty. TopOfBand and BottomOfBand work the same spacing
 * out anew from the notes' present frames.
 */
#include "views/timeline/TimelineBand.h"

#include <algorithm>
#include <limits>

#include "model/nodes/Node.h"
#include "platform/Log.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/timeline/TimelineLayoutMeasurement.h"

namespace weft {

namespace {

constexpr double kLeastBandHeight = 50;
// Notes past this count are not moved, but still block others and count towards the band's bottom.
constexpr int kMostNotesPerBand = 500;
// Neighbours further apart than this keep clear of each other.
constexpr double kGap = 5;
// Searches for notes of other heights or places in time, kept beside the latest.
constexpr std::size_t kSearches = 4;

}  // namespace

// layout_ is borrowed from the measurement, so both are set and cleared together and layout_ stays
// valid as long as measurement_ is held.
void TimelineBandList::ForMeasurement(std::shared_ptr<TimelineLayoutMeasurement> measurement) {
    measurement_ = std::move(measurement);
    layout_ = measurement_ ? &measurement_->Layout() : nullptr;
}

void TimelineBandList::AssignNodes(DatedNotes const& notes) {
    bands_.clear();
    for (DatedNote const& each : notes) {
        // An undated note goes to band 0 whatever its attribute says.
        long const band = each.start.IsNever() ? 0 : NodeFacade(each.note).GetLong("TimelineBand");
        // A negative band cannot hold notes: such a note shows in the first band.
        Add(band < 0 ? 0 : static_cast<int>(band), each.note);
    }
}

void TimelineBandList::Add(int which, Node* note) {
    // A band is made only for a new number; an existing one keeps its notes and gains this one.
    bands_.try_emplace(which, which).first->second.Add(note);
}

void TimelineBandList::SetBand(int which, NodeVector const& notes) {
    TimelineBand band(which);
    for (Node* note : notes) band.Add(note);
    // Unlike Add, this replaces the band, and the notes it held before are dropped from it.
    bands_.insert_or_assign(which, band);
}

void TimelineBandList::Assemble() {
    AssembleBands();
    // Taking out empty bands renumbers and moves those after them, so everything is placed again.
    // One repeat is enough, as no empty band is left.
    if (DeleteMissingBands()) AssembleBands();
}

void TimelineBandList::AssembleBands() {
    if (layout_ == nullptr) return;
    // The ends are appended one by one below, so those of an earlier pass must go first.
    layout_->ClearTimelineBands();
    // Band by band, as TopOfBand and BottomOfBand have them: placing a band moves no note above.
    double top = TopMargin();
    double bottom = TopMargin();
    for (auto const& [number, band] : bands_) {
        double const lowest = AddBand(band, band.ID() == 0 ? TopOfBand(band) : top);
        // A lowest of 0 means that no note counted. With margins of 10 for the band and 20 for the
        // top, a first band whose lowest note ends at 200 puts the next top at 230 and its own end
        // at 210; an empty one puts both at 70, by the least height.
        top = std::max({top + kLeastBandHeight,
                        lowest != 0 ? lowest + BandMargin() + TopMargin() : top + BandMargin(), top});
        bottom =
            std::max({bottom + kLeastBandHeight, (lowest != 0 ? lowest : bottom) + BandMargin(), bottom});
        layout_->TimelineBandEndsAt(bottom);
    }
}

double TimelineBandList::AddBand(TimelineBand const& band, double top) {
    // While the band is being placed, TopOfBand returns this value instead of walking the bands
    // above for every note.
    cachedTop_ = {band.ID(), top, true};
    placing_ = {band.ID(), {}, 0, true, {}, {}, {}};
    NodeVector const& notes = band.Nodes();
    auto const placed = static_cast<std::size_t>(std::min(notes.size(), kMostNotesPerBand));
    placing_.records.reserve(placed);
    placing_.keys.resize(placed);
    // The records of the notes past those placed: no pass moves them.
    std::vector<LayoutInfo const*> past;
    std::size_t slot = 0;
    // Every note takes its room before the first is placed, so a note also keeps clear of those
    // still waiting at their old places.
    for (Node* note : notes) {
        LayoutInfo* record = layout_->Get(note);
        if (slot < placed) {
            placing_.records.push_back(record);
            Hold(slot);
        } else if (record->IsValid() && !record->IsAdornment()) {
            // A note past those placed keeps its room where it lies, for the whole band.
            Take(slot, record);
            past.push_back(record);
        }
        ++slot;
    }
    for (Node* note : notes) {
        // next is the slot of the note being placed. It advances even when AddNode turns a note
        // away, which keeps notes, records and keys in step.
        if (placing_.next == placed) break;
        AddNode(note, band);
        ++placing_.next;
    }
    if (notes.size() > kMostNotesPerBand)
        platform::Log(platform::LogLevel::Warning, "Timeline: too many notes in a band");
    // As BottomOf has it, from the records just found: placing made a record only in its slot.
    past.insert(past.end(), placing_.records.begin(), placing_.records.end());
    double lowest = 0;
    bool any = false;
    for (LayoutInfo const* record : past) {
        if (!record->IsValid() || record->IsAdornment() || !record->IsInTimeline()) continue;
        // The flag lets the first bottom count even when it is negative, which a plain maximum
        // with 0 would lose.
        lowest = any ? std::max(lowest, record->Frame().Bottom()) : record->Frame().Bottom();
        any = true;
    }
    // From here on notes may move again, so neither the top nor the record pointers may outlive
    // the call.
    cachedTop_.valid = false;
    placing_ = {};
    return lowest;
}

void TimelineBandList::AddNode(Node* note, TimelineBand const& band) {
    // A separator without children gets no place in the band.
    if (note == nullptr || (note->IsSeparator() && note->Son() == nullptr)) return;
    bool const placing = placing_.valid && placing_.band == band.ID();
    LayoutInfo* record = layout_->Get(note);
    if (!record->IsValid()) {
        record = layout_->CreateFor(note);
        // Hold reads the record from its slot, which until now held the invalid one found before
        // the note had a record.
        if (placing && record->IsValid()) placing_.records[placing_.next] = record;
    }
    if (!record->IsValid() || !measurement_) return;
    // No note is in its own way, and its frame is about to change.
    if (placing) LetGo(placing_.next);
    measurement_->Measure(record);
    record->SetTimelineY(measurement_->YPosition(record, band));
    // The room is taken again at the new place, so the notes after this one keep clear of it
    // there.
    if (placing) Hold(placing_.next);
}

void TimelineBandList::Hold(std::size_t slot) {
    LetGo(slot);
    LayoutInfo const* record = placing_.records[slot];
    if (!record->IsValid() || record->IsAdornment()) return;
    placing_.keys[slot] = Take(slot, record);
}

TimelineBandList::RoomKey TimelineBandList::Take(std::size_t slot, LayoutInfo const* record) {
    SRect box = record->Frame();
    // The inset lets neighbours overlap by the view's margin: a frame from 100 to 140 with a
    // margin of 8 takes 108 to 132. Sideways the wider of span and frame counts, so a span of 120
    // beats a frame of 80.
    box.Inset(0, measurement_ ? measurement_->ViewMargin() : 0);
    Room const room{box.Top(), box.Bottom(), record->TimelineX(),
                    record->TimelineX() + std::max(record->TimelineSpanWidth(), record->Frame().Width()),
                    record->IsInTimeline()};
    // The slot tells apart rooms that share a top, so neither displaces the other in the map.
    RoomKey const key{room.top, slot};
    placing_.rooms.emplace(key, room);
    // A search that has looked past the room's place looks at it now.
    for (Search& search : placing_.searches) {
        if (!search.InTheWay(room) || (search.next && !(key < *search.next))) continue;
        // For a search at y 100 with height 30, the limit is 135. A room from 120 to 150 lies in
        // reach and moves y to 155; a room starting at 140 leaves y alone and becomes the place
        // where the walk resumes.
        if (room.top < search.y + search.height + kGap) {
            if (search.y < room.bottom + kGap) search.y = room.bottom + kGap;
        } else {
            search.next = key;
        }
    }
    return key;
}

void TimelineBandList::LetGo(std::size_t slot) {
    std::optional<RoomKey>& key = placing_.keys[slot];
    if (!key) return;
    auto const room = placing_.rooms.find(*key);
    // A search whose answer the room may have moved starts again.
    std::erase_if(placing_.searches, [&](Search const& search) {
        return search.InTheWay(room->second) && (!search.next || *key < *search.next);
    });
    // The room goes only after the searches were tested against it, since the test reads it
    // through this iterator.
    placing_.rooms.erase(room);
    key.reset();
}

bool TimelineBandList::Search::InTheWay(Room const& room) const {
    // Edges that merely touch do not collide: a search from 100 to 150 is free of a room starting
    // at 150. Notes in and out of the timeline never block each other.
    return room.inTimeline == inTimeline && x < room.end && room.start < x + width;
}

void TimelineBandList::Search::Go(std::map<RoomKey, Room> const& rooms) {
    // A y inside a room's reach moves to its end, so the walk ends at the first y from the top
    // that no room holds, in whatever order the rooms are looked at; in order of their tops, at
    // the first room that starts below it.
    auto room = next ? rooms.lower_bound(*next) : rooms.end();
    // lower_bound resumes correctly even if the room named by next has been let go: it finds the
    // one after it. With height 40 and a start at 10, rooms 20 to 60 and 62 to 100 move y to 65
    // and then 105, and a room at 150 ends the walk.
    for (; room != rooms.end(); ++room) {
        if (!InTheWay(room->second)) continue;
        if (!(room->second.top < y + height + kGap)) break;
        if (y < room->second.bottom + kGap) y = room->second.bottom + kGap;
    }
    // No next means that every room has been looked at, so another Go changes nothing until Take
    // sets a new one.
    next = room != rooms.end() ? std::optional<RoomKey>(room->first) : std::nullopt;
}

double TimelineBandList::FreeY(LayoutInfo const* record, double width, double top, double height) {
    // Starting at minus infinity puts next before every room; an empty next would mean a finished
    // walk.
    Search wanted{top,
                  height,
                  record->TimelineX(),
                  width,
                  record->IsInTimeline(),
                  top,
                  RoomKey{-std::numeric_limits<double>::infinity(), 0}};
    auto& searches = placing_.searches;
    auto same = std::find_if(searches.begin(), searches.end(), [&](Search const& search) {
        return search.top == wanted.top && search.height == wanted.height && search.x == wanted.x &&
               search.width == wanted.width && search.inTimeline == wanted.inTimeline;
    });
    // A search for the same place is resumed rather than repeated, which matters when many notes
    // share a date and size. It goes back in at the end, so the front one is the longest unused
    // and is dropped first.
    if (same != searches.end()) {
        wanted = *same;
        searches.erase(same);
    } else if (searches.size() > kSearches) {
        searches.erase(searches.begin());
    }
    wanted.Go(placing_.rooms);
    searches.push_back(wanted);
    return wanted.y;
}

// 0 means that no note counted, and the callers read it that way; without a layout each record is
// the null one, so the result is 0 too.
double TimelineBandList::BottomOf(NodeVector const& notes) const {
    double bottom = 0;
    bool any = false;
    for (Node* note : notes) {
        LayoutInfo const* record = layout_ != nullptr ? layout_->Get(note) : LayoutInfo::NullObject;
        if (!record->IsValid() || record->IsAdornment() || !record->IsInTimeline()) continue;
        double const b = record->Frame().Bottom();
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    return bottom;
}

double TimelineBandList::TopOfBand(TimelineBand const& band) const {
    int const n = band.ID();
    if (cachedTop_.valid && cachedTop_.band == n) return cachedTop_.top;
    if (n == 0 || bands_.empty()) return TopMargin() + static_cast<int>(BandMargin() / 2);
    double top = TopMargin();
    // Each band's top depends on the notes of all bands before it, so the walk starts at the
    // first. A number that is not in the map gets the top that would follow the last band.
    for (auto const& [number, other] : bands_) {
        if (number == n) return top;
        double const b = BottomOf(other.Nodes());
        double const candidate = b != 0 ? b + BandMargin() + TopMargin() : top + BandMargin();
        top = std::max({top + kLeastBandHeight, candidate, top});
    }
    return top;
}

double TimelineBandList::BottomOfBand(TimelineBand const& band) const {
    double bottom = TopMargin();
    for (auto const& [number, other] : bands_) {
        double const b = BottomOf(other.Nodes());
        double const candidate = (b != 0 ? b : bottom) + BandMargin();
        bottom = std::max({bottom + kLeastBandHeight, candidate, bottom});
        if (number == band.ID()) break;
    }
    return bottom;
}

double TimelineBandList::Bottom() const {
    // Ends only grow from band to band, so the last one's end is that of the whole list.
    return bands_.empty() ? 0 : BottomOfBand(bands_.rbegin()->second);
}

// A y exactly on a band's end belongs to the next one. With bands 0 and 1 ending at 100 and 180, a
// y of 100 gives 1 and 180 gives 2, a new band below the last.
int TimelineBandList::BandFor(double y) const {
    if (bands_.empty()) return 1;
    for (auto const& [number, band] : bands_)
        if (BottomOfBand(band) > y) return number;
    return bands_.rbegin()->first + 1;
}

// This is the largest band number stored on the notes, not a count, and the map is not consulted.
long TimelineBandList::Bands(NodeVector const& notes) const {
    return static_cast<long>(
        notes.Largest([](Node* note) { return NodeFacade(note).GetLong("TimelineBand"); }));
}

void TimelineBandList::PositionAdornment(LayoutInfo* record, SRect const& rect) const {
    if (measurement_) measurement_->PositionAdornment(record, rect);
}

void TimelineBandList::Apply(std::function<void(TimelineBand&)> const& block) {
    for (auto& [number, band] : bands_) block(band);
}

void TimelineBandList::Apply(std::function<void(TimelineBand const&)> const& block) const {
    for (auto const& [number, band] : bands_) block(band);
}

bool TimelineBandList::DeleteMissingBands() {
    if (bands_.empty()) return false;
    bool const anyEmpty = std::any_of(bands_.begin(), bands_.end(),
                                      [](auto const& entry) { return entry.second.Nodes().empty(); });
    if (!anyEmpty) return false;
    // Bands 0, 1 and 2 with 1 empty become 0 and 1. The new numbers are also written to the notes,
    // so the next AssignNodes sorts them the same way.
    BandMap renumbered;
    int next = 0;
    for (auto const& [number, band] : bands_) {
        if (band.Nodes().empty()) continue;
        TimelineBand moved(next);
        for (Node* note : band.Nodes()) {
            NodeFacade(note).SetLong("TimelineBand", next);
            moved.Add(note);
        }
        renumbered.emplace(next++, moved);
    }
    bands_ = std::move(renumbered);
    return true;
}

}  // namespace weft

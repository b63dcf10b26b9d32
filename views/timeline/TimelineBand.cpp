#include "views/timeline/TimelineBand.h"

#include <algorithm>

#include "model/nodes/Node.h"
#include "platform/Log.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/timeline/TimelineLayoutMeasurement.h"

namespace weft {

namespace {

constexpr double kLeastBandHeight = 50;
constexpr int kMostNotesPerBand = 500;

// Whether the other record shares horizontal room with the record over the width.
bool Overlaps(LayoutInfo const* record, LayoutInfo const* other, double width) {
    if (!other->IsValid() || other->IsAdornment() || other == record) return false;
    if (other->IsInTimeline() != record->IsInTimeline()) return false;
    double const x = record->TimelineX();
    double const start = other->TimelineX();
    double const end = start + std::max(other->TimelineSpanWidth(), other->Frame().Width());
    return x < end && start < x + width;
}

}  // namespace

NodeVector TimelineBand::NotesThatOverlap(LayoutMap const& layout, LayoutInfo const* record,
                                          double width) const {
    return nodes_.Collect([&](Node* note) { return Overlaps(record, layout.Get(note), width); });
}

void TimelineBandList::ForMeasurement(std::shared_ptr<TimelineLayoutMeasurement> measurement) {
    measurement_ = std::move(measurement);
    layout_ = measurement_ ? &measurement_->Layout() : nullptr;
}

void TimelineBandList::AssignNodes(DatedNotes const& notes) {
    bands_.clear();
    for (DatedNote const& each : notes) {
        long const band = each.start.IsNever() ? 0 : NodeFacade(each.note).GetLong("TimelineBand");
        // A negative band cannot hold notes: such a note shows in the first band.
        Add(band < 0 ? 0 : static_cast<int>(band), each.note);
    }
}

void TimelineBandList::Add(int which, Node* note) {
    bands_.try_emplace(which, which).first->second.Add(note);
}

void TimelineBandList::SetBand(int which, NodeVector const& notes) {
    TimelineBand band(which);
    for (Node* note : notes) band.Add(note);
    bands_.insert_or_assign(which, band);
}

void TimelineBandList::Assemble() {
    AssembleBands();
    if (DeleteMissingBands()) AssembleBands();
}

void TimelineBandList::AssembleBands() {
    if (layout_ == nullptr) return;
    layout_->ClearTimelineBands();
    for (auto const& [number, band] : bands_) {
        AddBand(band);
        layout_->TimelineBandEndsAt(BottomOfBand(band));
    }
}

void TimelineBandList::AddBand(TimelineBand const& band) {
    cachedTop_ = {band.ID(), TopOfBand(band), true};
    placing_ = {band.ID(), {}, {}, 0, true};
    for (Node* note : band.Nodes()) {
        LayoutInfo* record = layout_->Get(note);
        if (record->IsValid()) placing_.validSlots.push_back(placing_.records.size());
        placing_.records.push_back(record);
    }
    int count = 0;
    for (Node* note : band.Nodes()) {
        if (++count <= kMostNotesPerBand) {
            AddNode(note, band);
        } else if (count == kMostNotesPerBand + 1) {
            platform::Log(platform::LogLevel::Warning, "Timeline: too many notes in a band");
        }
        ++placing_.next;
    }
    cachedTop_.valid = false;
    placing_.valid = false;
}

void TimelineBandList::AddNode(Node* note, TimelineBand const& band) {
    if (note == nullptr || (note->IsSeparator() && note->Son() == nullptr)) return;
    LayoutInfo* record = layout_->Get(note);
    if (!record->IsValid()) {
        record = layout_->CreateFor(note);
        if (placing_.valid && placing_.band == band.ID() && record->IsValid()) {
            placing_.records[placing_.next] = record;
            auto& slots = placing_.validSlots;
            slots.insert(std::lower_bound(slots.begin(), slots.end(), placing_.next), placing_.next);
        }
    }
    if (!record->IsValid() || !measurement_) return;
    measurement_->Measure(record);
    record->SetTimelineY(measurement_->YPosition(record, band));
}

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
    return bands_.empty() ? 0 : BottomOfBand(bands_.rbegin()->second);
}

int TimelineBandList::BandFor(double y) const {
    if (bands_.empty()) return 1;
    for (auto const& [number, band] : bands_)
        if (BottomOfBand(band) > y) return number;
    return bands_.rbegin()->first + 1;
}

std::vector<LayoutInfo const*> TimelineBandList::NeighboursOf(LayoutInfo const* record,
                                                              TimelineBand const& band, double width) const {
    std::vector<LayoutInfo const*> neighbours;
    if (placing_.valid && placing_.band == band.ID()) {
        for (std::size_t slot : placing_.validSlots)
            if (LayoutInfo const* other = placing_.records[slot]; Overlaps(record, other, width))
                neighbours.push_back(other);
        return neighbours;
    }
    for (Node* note : band.NotesThatOverlap(*layout_, record, width))
        neighbours.push_back(layout_->Get(note));
    return neighbours;
}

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

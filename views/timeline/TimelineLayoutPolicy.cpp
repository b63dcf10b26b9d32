/*
 * Runs the passes of a timeline view and answers questions about its settings. DoPrepare reads the
 * container, picks the date attributes, range and bands and sizes the view; DoLayout then
 * stretches the adornments and installs views for the notes in the bands. Settings live in the
 * timeline record of the layout map, which ranger, tracker and measurement reach through this
 * policy, so they share one state. Without a layout holder there is no such record: getters answer
 * defaults and setters do nothing. Drags arrive here and go to the tracker, which may call back
 * for a whole new pass.
 */
#include "views/timeline/TimelineLayoutPolicy.h"

#include <algorithm>
#include <vector>

#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/TimelineLayoutMeasurement.h"

namespace weft {

// Both helpers just keep the pointer while they are built; nothing is called through it before the
// policy is complete.
TimelineLayoutPolicy::TimelineLayoutPolicy() : ranger_(this), tracker_(this) {}

// Ranger and tracker are built anew rather than copied, because each points to its policy and a
// copy would go on working for the other one.
TimelineLayoutPolicy::TimelineLayoutPolicy(TimelineLayoutPolicy const& other)
    : LayoutPolicy(other), container_(other.container_), ranger_(this), tracker_(this), bands_(other.bands_) {
    // The copied measurement belongs to the other policy; the copy's first pass makes its own.
    bands_.ForMeasurement(nullptr);
}

std::shared_ptr<LayoutPolicy> TimelineLayoutPolicy::Clone() const {
    return std::make_shared<TimelineLayoutPolicy>(*this);
}

// The pointer leads into the holder's layout map, so it is fetched anew at each use instead of
// being kept here.
TimelineInfo* TimelineLayoutPolicy::GetTimeline() const {
    return Holder() ? &GetLayout().GetTimeline() : nullptr;
}

std::string TimelineLayoutPolicy::StartAttribute() const {
    TimelineInfo const* timeline = GetTimeline();
    return timeline != nullptr ? timeline->StartAttribute() : "StartDate";
}

std::string TimelineLayoutPolicy::EndAttribute() const {
    TimelineInfo const* timeline = GetTimeline();
    return timeline != nullptr ? timeline->EndAttribute() : "EndDate";
}

void TimelineLayoutPolicy::SetStartAttribute(std::string const& name) {
    if (TimelineInfo* timeline = GetTimeline()) timeline->SetStartAttribute(name);
}

void TimelineLayoutPolicy::SetEndAttribute(std::string const& name) {
    if (TimelineInfo* timeline = GetTimeline()) timeline->SetEndAttribute(name);
}

double TimelineLayoutPolicy::Width() const {
    TimelineInfo const* timeline = GetTimeline();
    return timeline != nullptr ? timeline->Width() : 0;
}

double TimelineLayoutPolicy::Margin() const {
    TimelineInfo const* timeline = GetTimeline();
    return timeline != nullptr ? timeline->Margin() : 0;
}

// The 32 matches the default in TimelineLayoutMeasurement::ViewMargin; the two have to agree,
// since one places the boxes and the other reads dates back from them.
double TimelineLayoutPolicy::ViewMargin() const {
    TimelineInfo const* timeline = GetTimeline();
    return timeline != nullptr ? timeline->ViewMargin() : 32;
}

double TimelineLayoutPolicy::MinWidth() const {
    TimelineInfo const* timeline = GetTimeline();
    return timeline != nullptr ? timeline->MinWidth() : 0;
}

bool TimelineLayoutPolicy::Locked() const {
    TimelineInfo const* timeline = GetTimeline();
    return timeline != nullptr && timeline->Locked();
}

void TimelineLayoutPolicy::Locked(bool flag) {
    if (TimelineInfo* timeline = GetTimeline()) timeline->SetLocked(flag);
}

// The record is not looked at: the font is the timeline's, whichever item asks.
SFont TimelineLayoutPolicy::GetFont(LayoutInfo const*) const {
    TimelineInfo const* timeline = GetTimeline();
    return timeline != nullptr ? timeline->GetFont() : SFont("HelveticaNeue", 11);
}

LayoutInfo* TimelineLayoutPolicy::GetInfo(Node const* note) const {
    return GetLayout().Get(note);
}

void TimelineLayoutPolicy::DoPrepare(Node* container) {
    // Kept before the checks below, since SaveTimelineState, the tracker and LayoutAgain read the
    // container from here.
    container_ = NoteHandle(container);
    TimelineInfo* timeline = GetTimeline();
    if (timeline == nullptr || container == nullptr) return;
    timeline->Initialize();
    timeline->For(container);
    // Has to precede ReadDates, which reads the dates from the attributes chosen here.
    ChooseAttributes(container);
    bands_.ForMeasurement(std::make_shared<TimelineLayoutMeasurement>(this));
    DatedNotes const notes = ReadDates(tracker_.NodesInTimeline(), StartAttribute(), EndAttribute());
    bands_.AssignNodes(notes);
    // The order matters. OutOfRange compares the notes with the range just chosen and adds its
    // area to the width Dateless stored. EnsureMinimumRange comes last and widens a range whose
    // two ends are equal.
    ranger_.ChooseRange(notes, container);
    ranger_.Dateless(notes);
    ranger_.OutOfRange(notes);
    ranger_.EnsureMinimumRange();
    // Settles the lock before the bands are assembled, because measuring copies it into the
    // records.
    SaveTimelineState();
    bands_.Assemble();
    // Where assembling found the bands end, without asking each note of them again.
    std::vector<double> const& ends = timeline->BandEnds();
    // With no bands the bottom is 0, and SizeView falls back on the height of the port.
    SizeView(ends.empty() ? 0 : ends.back());
}

void TimelineLayoutPolicy::DoLayout(Node* container) {
    auto view = MapView();
    if (container == nullptr || view == nullptr) return;
    // Comes first, so that an adornment already has its full height when its view is installed
    // below.
    PositionAdornments();
    // Asked once: the bands hold every note of the timeline.
    LayoutMap const& layout = GetLayout();
    bands_.Apply([&](TimelineBand const& band) {
        for (Node* note : band.Nodes())
            if (LayoutInfo* record = layout.Get(note); record->IsValid()) view->InstallViewIfVisible(record);
    });
}

// The container can name its own date attributes. A name it has no attribute for gives way to
// StartDate or EndDate, so the dates are read from a usable attribute.
void TimelineLayoutPolicy::ChooseAttributes(Node const* container) {
    NodeFacade const facade(container);
    AttributeInfo const attributes(container);
    std::string start = facade.GetString("TimelineStartAttribute");
    if (!attributes.HasAttribute(start)) start = "StartDate";
    std::string end = facade.GetString("TimelineEndAttribute");
    if (!attributes.HasAttribute(end)) end = "EndDate";
    SetStartAttribute(start);
    SetEndAttribute(end);
}

bool TimelineLayoutPolicy::IsEditable() const {
    return AttributeInfo(Container()).AttributeIsEditable(StartAttribute());
}

void TimelineLayoutPolicy::SaveTimelineState() {
    TimelineInfo* timeline = GetTimeline();
    if (timeline == nullptr) return;
    // A start attribute that cannot be edited locks the timeline, and the tracker's CanDrag then
    // refuses drags. IsEditable asks about the chosen attribute, so ChooseAttributes must have
    // run.
    timeline->SetLocked(!IsEditable());
    timeline->SetBandLabels(NodeFacade(Container()).GetString("TimelineBandLabels"));
}

void TimelineLayoutPolicy::UpdateBounds() {
    SizeView(bands_.Bottom());
}

void TimelineLayoutPolicy::SizeView(double bottom) {
    auto view = MapView();
    TimelineInfo const* timeline = GetTimeline();
    if (view == nullptr || timeline == nullptr) return;
    SRect const port = view->PortRect();
    // A port without size says nothing about the height to fill, so the view keeps its frame.
    if (port.IsEmpty()) return;
    // An x start of 200, a width of 1000 and a margin of 20 give 1240.
    double const width = timeline->XStart() + timeline->Width() + 2 * timeline->Margin();
    // The view fills at least the port. Bands ending at 600 with a margin of 20 need 610: a port
    // 500 high gives 610, one 800 high gives 800.
    double const height = std::max(port.Height(), bottom + 50 - 2 * timeline->Margin());
    view->SetFrameWithOffset(SRect(0, 0, width, height), SPoint());
}

// Raises the height to the port's and leaves the width alone: a box of 1240 by 300 in a port of
// 800 by 500 becomes 1240 by 500.
SRect TimelineLayoutPolicy::AdjustMargins(SRect const& box, SRect const& port) {
    SRect adjusted = box;
    if (adjusted.Height() < port.Height()) adjusted.SetHeight(port.Height());
    return adjusted;
}

void TimelineLayoutPolicy::LayoutAgain() {
    LayoutInfo* dragging = Dragging();
    // Measuring and placing skip the dragged record, so with it still set the note would not move
    // to its new band. It is set again after the pass, so that the drag goes on.
    Dragging(nullptr);
    auto view = MapView();
    auto holder = Holder();
    Node* container = Container();
    Prepare(view, holder, container);
    Layout(view, holder, container);
    Finish(view, holder, container);
    Dragging(dragging);
}

void TimelineLayoutPolicy::PositionAdornments() {
    auto view = MapView();
    auto holder = Holder();
    if (view == nullptr || holder == nullptr) return;
    SRect const bounds = view->ViewBounds();
    LayoutMap const& layout = GetLayout();
    bands_.Apply([&](TimelineBand const& band) {
        for (Node* note : band.Nodes()) {
            // Few notes of a timeline of many have records: those are asked first.
            if (!layout.Has(note) || !NodeFacade(note).IsAdornment()) continue;
            if (LayoutInfo* record = holder->InfoFor(note); record->IsValid())
                bands_.PositionAdornment(record, bounds);
        }
    });
}

// On a timeline x and y mean a date and a band, not a place on the map. The note's map position
// therefore starts at 0, 0 and is then moved clear of its siblings.
void TimelineLayoutPolicy::NewlyCreated(Node* note, double x, double y) {
    NodePosition const position(note);
    // Into the timeline's own start attribute, so the note shows where it was made.
    position.SetTime(StartAttribute(), tracker_.DateFor(x));
    position.SetLong("TimelineBand", bands_.BandFor(y));
    position.SetPosition(0, 0);
    Node* parent = position.Father();
    SPoint place;
    position.AvoidCollision(parent, place);
    position.MoveTo(parent, place.x, place.y, false, false, NodeVector());
}

bool TimelineLayoutPolicy::Magnify(double factor) {
    TimelineInfo* timeline = GetTimeline();
    if (timeline == nullptr) return false;
    // Changes the stored width and does not lay out. A factor of 0.5 turns 1000 into 500; a factor
    // that would end below the least width stops there.
    timeline->SetWidth(std::max(timeline->Width() * factor, timeline->MinWidth()));
    return true;
}

void TimelineLayoutPolicy::SelectAll() {
    Node* parent = GetParent();
    auto view = MapView();
    auto holder = Holder();
    if (parent == nullptr || view == nullptr || holder == nullptr) return;
    view->ClearSelection();
    NodeVector chosen;
    NodeFacade(parent).ApplyToChildren([&](Node* child) {
        // Children without a record are passed over, so they are never asked whether they are
        // visible.
        if (!GetLayout().Has(child)) return;
        if (LayoutInfo* record = holder->InfoFor(child); record->Visible()) chosen.Add(child);
    });
    view->SetSelection(chosen);
}

void TimelineLayoutPolicy::TrackDrag(LayoutInfo* record, SPoint const& point, SPoint const& offset,
                                     signed char shift) {
    // Any value of shift other than 0 counts as pressed.
    tracker_.TrackDrag(record, point, offset, shift != 0);
}

void TimelineLayoutPolicy::TrackStartDate(LayoutInfo* record, double x, double offset) {
    tracker_.TrackStartDate(record, x, offset);
}

void TimelineLayoutPolicy::TrackEndDate(LayoutInfo* record, double x, double offset) {
    tracker_.TrackEndDate(record, x, offset);
}

}  // namespace weft

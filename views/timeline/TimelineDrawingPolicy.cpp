/*
 * Draws a timeline and answers which part of it lies under a point. Finish splits the view's
 * rectangle between a scribe for the bands and a scale for the axis, then draws the background and
 * the ornaments through them; until it has run, those two steps and band highlighting do nothing.
 * DrawNode paints one record, using the same rectangle methods that GetPart tests, so a change to
 * a rectangle moves the drawing and its hit area together. The settings pop-over is reached
 * through one editor function shared by every policy.
 */
#include "views/timeline/TimelineDrawingPolicy.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/attributes/DocumentSettings.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/TimelineInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/drawing/ResizeHandleScribe.h"
#include "views/map/items/MapItemPart.h"
#include "views/tabs/CorvelTab.h"
#include "views/timeline/TimelineBandInfo.h"

namespace weft {

namespace {

// BackgroundPart() in the header returns this number as a literal, so the two must change
// together.
constexpr int kBackgroundPart = 13;
constexpr int kLinkWidgetPart = 19;
constexpr int kBadgePart = 27;
constexpr double kBadgeSize = 16;
constexpr double kLinkWidgetSize = 12;
// The dates shown while a note is dragged: a strip this high above the box, wide enough for
// any date.
constexpr double kFeedbackHeight = 14;
constexpr double kFeedbackWidth = 400;

// Made on first use and never deleted, so it can be reached during static initialisation and
// shutdown alike. It holds an empty function until one is installed.
TimelineDrawingPolicy::SettingsEditor& Editor() {
    static auto* editor = new TimelineDrawingPolicy::SettingsEditor();
    return *editor;
}

}  // namespace

// Replaces the editor for all timelines at once; an empty function turns the settings widget off
// again.
void TimelineDrawingPolicy::InstallSettingsEditor(SettingsEditor editor) {
    Editor() = std::move(editor);
}

void TimelineDrawingPolicy::EditSettings(CorvelTab& tab, KlxMapView& view) {
    if (ViewState* state = tab.viewState()) OpenSettings(state->parent(), view);
}

void TimelineDrawingPolicy::OpenSettings(Node* container, KlxMapView& view) {
    // Calling an empty std::function throws, so this test must come before the call.
    if (!Editor()) return;
    Editor()(container, view);
    // The click that closes the pop-over does not act on the view.
    auto* map = dynamic_cast<KlxMap*>(&view);
    // A view that is not a KlxMap, or one without commands, still gets its pop-over; only the
    // mouse is not held off.
    if (MapCommands* commands = map != nullptr ? map->commands() : nullptr)
        commands->ignoreMouseDuringPopover();
}

void TimelineDrawingPolicy::MouseDragged(ItemMouseEvent const& event, MapItemPart& part) {
    part.MouseDraggedTimeline(event);
}

double TimelineDrawingPolicy::HeightForTitle(LayoutInfo const* record, SRect const&) const {
    return record->TimelineHeight();
}

SRect TimelineDrawingPolicy::BodyRect(LayoutInfo const* record, SRect const&) const {
    return record->Bounds();
}

// The 20 clears the badge, which covers 2 to 18 from the left edge, and leaves a gap of 2 before
// the title.
SRect TimelineDrawingPolicy::TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const {
    SRect title = rect;
    title.SetLeft(title.Left() + (record->HasBadge() ? 20 : 4));
    return title;
}

SRect TimelineDrawingPolicy::BadgeRect(LayoutInfo const* record, SRect const& rect) const {
    if (record == nullptr) return rect;
    SRect badge = rect;
    // Without a badge the width is 0 but the height stays, so callers that hit-test must check for
    // an empty rectangle, as GetPart does.
    badge.SetWidth(record->HasBadge() ? kBadgeSize : 0);
    badge.SetHeight(kBadgeSize);
    badge.Offset(2, 0);
    return badge;
}

SRect TimelineDrawingPolicy::LinkWidgetRect(LayoutInfo const* record, SRect const&) const {
    SRect const bounds = record->Bounds();
    SRect widget(bounds.Right() - kLinkWidgetSize, bounds.Top(), bounds.Right(),
                 bounds.Top() + kLinkWidgetSize);
    // Moves the widget in from the right edge: for a box ending at 200 it covers 184 to 196.
    widget.Offset(-4, 0);
    return widget;
}

// The handles lie outside the box, 2 away from it, 11 wide and 10 high around its middle. For a
// box from 100 to 300 the start handle covers 87 to 98 and the end handle 302 to 313. Any other
// handle number gets an empty rectangle.
SRect TimelineDrawingPolicy::ResizeHandleRect(LayoutInfo const* record, int handle) const {
    SRect inner = record->Bounds();
    SPoint const centre = inner.Center();
    inner.Inflate(2, 2);
    SRect outer = inner;
    outer.Inflate(11, 11);
    if (handle == kStartHandle) return SRect(outer.Left(), centre.y - 5, inner.Left(), centre.y + 5);
    if (handle == kEndHandle) return SRect(inner.Right(), centre.y - 5, outer.Right(), centre.y + 5);
    return SRect(0, 0, 0, 0);
}

// The background colour passed in is ignored; the note's own outline colour decides.
PColor TimelineDrawingPolicy::ChooseTextColor(Node const* note, PColor const&) const {
    return NodeLook(note).GetOutlineTextColor();
}

void TimelineDrawingPolicy::Finish(LayoutMap& layout, Node const* container, SRect const& rect) {
    DC* dc = GetDC();
    StDrawingState saved(dc);
    TimelineInfo& timeline = layout.GetTimeline();
    timeline.For(container);
    // A new scribe replaces the old one on each call, so a pointer got from Scribe() must not be
    // kept past the next Finish.
    scribe_ = std::make_unique<KlxTimelineScribe>(&layout);
    scribe_->SetDC(dc);
    SRect above = rect;
    // With the default height of 48, a rectangle 600 high gives the scribe the upper 552 and the
    // scale the 48 below.
    above.SetHeight(rect.Height() - timelineHeight_);
    scribe_->SetFrame(above);
    timeline.SetDrawingTextSize(TextSize());
    SRect strip = rect;
    strip.SetTop(rect.Bottom() - timelineHeight_);
    if (!scale_) scale_ = std::make_unique<KlxTimelineScale>(&layout);
    scale_->SetDC(dc);
    scale_->SetFrame(strip);
    // The background must come first, or the bands would be painted over the grid and the markers.
    DrawBackground(layout, container, rect);
    DrawOrnaments(layout, container, rect);
}

void TimelineDrawingPolicy::DrawBackground(LayoutMap& layout, Node const* container, SRect const&) {
    if (!scribe_ || !scale_) return;
    StDrawingState saved(GetDC());
    scribe_->DrawBackground();
    scribe_->DrawBands(layout.GetTimeline().BackgroundColor());
    scribe_->DrawGuides();
    // The axis last, over whatever lies under it.
    scale_->Draw(container);
}

void TimelineDrawingPolicy::DrawOrnaments(LayoutMap& layout, Node const* container, SRect const&) {
    if (container == nullptr || !scribe_) return;
    StDrawingState saved(GetDC());
    scribe_->DrawGrid();
    // Every record of the layout is handed to the scribe, adornments included; the grid is already
    // drawn, so markers lie over it.
    layout.Apply([this](LayoutInfo* record) { scribe_->DrawTimelineMarker(record); });
}

void TimelineDrawingPolicy::DrawNode(LayoutInfo* record, SRect const&, LayoutMap& layout, unsigned char) {
    DC* dc = GetDC();
    StDrawingState saved(dc);
    record->GetColor("Color").Fill(dc);
    bool const selected = record->IsSelected();
    // An adornment is finished here: it gets no span, badge, link widget or dates, and draws its
    // own handles when selected.
    if (record->IsAdornment()) {
        DrawAdornment(record, selected);
        return;
    }
    DrawTimeline(record);
    DrawTheBadge(record);
    DrawWidget(record, selected);
    // A tracking value of 0 means the note is not being dragged; otherwise it tells
    // DrawTrackingFeedback which dates to show.
    if (record->Tracking() != 0) DrawTrackingFeedback(record, layout);
    if (selected) DrawResizeHandles(record);
}

// Type 0 is drawn as a bracket as long as the span, any positive type as an upright line with a
// dot at its foot. Negative types, and records without a view, draw nothing.
void TimelineDrawingPolicy::DrawTimeline(LayoutInfo const* record) {
    if (record->TimelineItemType() < 0 || record->View() == nullptr) return;
    DC* dc = GetDC();
    StDrawingState saved(dc);
    SRect box = record->Bounds();
    box.Offset(ViewMargin() / 2, 0);
    record->GetColor("Color2").Stroke(dc);
    dc->PenSize(2);
    double const span = record->TimelineSpanWidth();
    if (record->TimelineItemType() == 0) {
        // The pen is 2 wide, so the inset of 1 keeps the strokes within the box's edge.
        box.Inset(1, 1);
        double const left = box.Left();
        double const bottom = box.Bottom();
        SLine::Draw(dc, left, bottom - 5, left, bottom);
        // The length comes from the span, not from the box, which may differ in width: with the
        // left at 100 and a span of 80 the ticks stand at 100 and 180.
        SLine::Draw(dc, left, bottom, left + span, bottom);
        SLine::Draw(dc, left + span, bottom - 5, left + span, bottom);
        return;
    }
    SLine::Draw(dc, box.Left(), box.Top(), box.Left(), box.Bottom());
    record->GetColor("Color2").Fill(dc);
    // The dot is 4 across and centred on the line, so half of it reaches left of the box.
    SRect(box.Left() - 2, box.Bottom() - 4, box.Left() + 2, box.Bottom()).PaintOval(dc);
}

void TimelineDrawingPolicy::DrawTheBadge(LayoutInfo const* record) {
    StDrawingState saved(GetDC());
    DrawBadge(record, BadgeRect(record, record->Bounds()), false);
}

void TimelineDrawingPolicy::DrawWidget(LayoutInfo const* record, bool selected) {
    if (selected) DrawLinkWidget(record, record->Bounds(), false);
}

void TimelineDrawingPolicy::DrawResizeHandles(LayoutInfo const* record) {
    if (record->IsLocked()) return;
    StDrawingState saved(GetDC());
    ResizeHandleScribe scribe(GetDC(), record, true);
    for (int handle = FirstResizeHandle(); handle <= LastResizeHandle(); ++handle)
        scribe.DrawResizeHandle(handle, ResizeHandleRect(record, handle), Active());
}

std::unique_ptr<PStyle> TimelineDrawingPolicy::CreateGuideStyle(LayoutInfo const* record,
                                                                int alignment) const {
    DocumentSettings const* settings = record->GetPreferences();
    // A record may have no preferences, hence the test before the font is asked for.
    std::string const font = settings != nullptr ? settings->GetString("MapFont") : std::string();
    return PStyle::CreateStyleFor(font, 11, PColor::GuideColor(), false, false, false, alignment, 0);
}

void TimelineDrawingPolicy::DrawTrackingFeedback(LayoutInfo const* record, LayoutMap const& layout) {
    if (record == nullptr) return;
    DC* dc = GetDC();
    StDrawingState saved(dc);
    TimelineInfo const& timeline = layout.GetTimeline();
    SRect const bounds = record->Bounds();
    // The strip ends at the top of the box, so the dates never cover the note itself when drawn
    // there.
    SRect strip(bounds.Left(), bounds.Top() - kFeedbackHeight, bounds.Right(), bounds.Top());
    std::string const start = record->GetDate(timeline.StartAttribute()).AsExportString("l");
    std::string const end = record->GetDate(timeline.EndAttribute()).AsExportString("l");
    double const span = record->TimelineSpanWidth();
    auto startAt = [&] {
        SRect r = strip;
        r.SetWidth(kFeedbackWidth);
        r.DrawP(dc, start, 0, CreateGuideStyle(record, 0).get());
    };
    auto endAt = [&](double down) {
        SRect r = strip;
        r.SetWidth(kFeedbackWidth);
        // Puts the strip's right edge at the end of the span, so the end date finishes where the
        // span does, however long its text.
        r.Offset(span - kFeedbackWidth, down);
        r.DrawP(dc, end, -1, CreateGuideStyle(record, -1).get());
    };
    // Dragging a handle shows just the date that handle changes; any other tracking value shows
    // the start and, if the span is over 10, the end. For a box from 100 to 140 with a span of 80,
    // the end's strip drops by 56, from 86 to 142, which is 2 below the box.
    switch (record->Tracking()) {
        case kStartHandle:
            startAt();
            break;
        case kEndHandle:
            endAt(0);
            break;
        default:
            startAt();
            // A short span shows its end below the box, clear of its start.
            if (span > 10) endAt(span < 120 ? bounds.Height() + 16 : 0);
    }
}

void TimelineDrawingPolicy::DrawAdornment(LayoutInfo const* record, bool selected) {
    int const kind = record->TimelineItemType();
    // These two kinds stay invisible even when selected, so they get no handles either.
    if (kind == -1 || kind == -2) return;
    DC* dc = GetDC();
    StDrawingState saved(dc);
    // At most half of the record's own opacity, so whatever lies under the panel shows through.
    double const alpha = record->Opacity() * 0.5;
    PColor colour = record->GetColor("Color");
    colour.SetAlpha(alpha);
    PColor accent = record->GetColor("Color2");
    accent.SetAlpha(alpha);
    record->Bounds().PaintTransparent(dc, record->GetString("Pattern"), colour, accent);
    // Set back to full before the handles, which must not be drawn translucent.
    dc->Opacity(1);
    if (selected) DrawResizeHandles(record);
}

// Answers one more than the index so that 0 can mean no label. Where labels overlap, the lowest
// band wins.
int TimelineDrawingPolicy::BandLabelHitBy(SPoint const& point, LayoutMap const& layout) const {
    TimelineInfo const& timeline = layout.GetTimeline();
    SRect const area(0, 0, timeline.XStart() + timeline.Width(), 9999);
    int const bands = static_cast<int>(timeline.BandEnds().size());
    for (int band = 0; band < bands; ++band) {
        SRect label = TimelineBandInfo(band, layout, area, timeline.GetFont()).LabelRect();
        // The area starts at 0, so the label has to be moved right by the timeline's start before
        // it is compared with the point.
        label.Offset(timeline.XStart(), 0);
        if (label.HitBy(point)) return band + 1;
    }
    return 0;
}

// The order of the tests decides who wins where parts overlap: handles, then badge, then link
// widget, and the body last, since a test for the body any earlier would swallow the parts lying
// on it.
int TimelineDrawingPolicy::GetPart(LayoutInfo const* record, LayoutMap const& layout,
                                   SPoint const& point) const {
    if (record == nullptr) {
        int const band = BandLabelHitBy(point, layout);
        // BandLabelHitBy counts from 1, so the third label answers 3 and becomes part 202.
        return band != 0 ? band + kBandLabelParts - 1 : kBackgroundPart;
    }
    bool const selected = record->IsSelected();
    // Handles and link widget are drawn for selected notes only, so they can be hit only then.
    if (selected) {
        for (int handle : {kStartHandle, kEndHandle}) {
            SRect near = ResizeHandleRect(record, handle);
            // Widens the target beyond the drawn handle to make it easier to grab.
            near.Inflate(3, 3);
            if (near.HitBy(point)) return handle;
        }
    }
    SRect const bounds = record->Bounds();
    // A note without a badge has a badge rectangle of no width, which holds nothing.
    if (SRect const badge = BadgeRect(record, bounds); !badge.IsEmpty() && badge.HitBy(point))
        return kBadgePart;
    if (selected && LinkWidgetRect(record, bounds).HitBy(point)) return kLinkWidgetPart;
    if (record->Frame().HitBy(point)) return kBodyPart;
    return kBackgroundPart;
}

// Has no effect before the first Finish, when there is no scribe yet.
void TimelineDrawingPolicy::HighlightBand(int band) {
    if (scribe_) scribe_->HighlightBand(band);
}

void TimelineDrawingPolicy::UnhighlightBand(int band) {
    if (scribe_) scribe_->UnHighlightBand(band);
}

}  // namespace weft

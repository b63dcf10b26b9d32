/*
 * Holds one link source between two drags: a drag on the map drops it here, and a drag from here
 * carries it to its destination. The record is paired with a note handle, and readers go through
 * link(), which answers null once the note is no longer usable; validate() is what really discards
 * it. A press makes a link tracker, drags feed it, and the release either opens the help or lets
 * the tracker make the link. Drawing reads the same state and never changes it.
 */
#include "controllers/linking/KlxParkingSpaceView.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "actions/links/CreateLinkAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "controllers/linking/KlxLinkTracker.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/collections/NodeFinder.h"
#include "model/links/LinkAnchor.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "views/framework/CastShadow.h"

namespace weft {

namespace {

constexpr double kInteriorInset = 3;

// Adds an ellipse to the current path by scaling a unit circle. The scale is undone before the
// caller strokes, so the pen keeps an even width; cairo keeps the path across the restore. The
// rectangle needs a width and height above zero, as cairo cannot work with a zero scale.
void Oval(cairo_t* cg, SRect const& rect) {
    cairo_save(cg);
    cairo_translate(cg, rect.Center().x, rect.Center().y);
    cairo_scale(cg, rect.Width() / 2, rect.Height() / 2);
    cairo_arc(cg, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cg);
}

}  // namespace

KlxParkingSpaceView::KlxParkingSpaceView(std::weak_ptr<Host> host, SRect const& bounds)
    : host_(std::move(host)), bounds_(bounds) {}

KlxParkingSpaceView::~KlxParkingSpaceView() = default;

// Being const, it only hides a record whose note is gone and leaves it stored. The record's own
// source pointer is not followed here; the note is reached through the handle.
LinkRecord const* KlxParkingSpaceView::link() const {
    if (link_ == nullptr) return nullptr;
    Node* source = source_.Get();
    // A deleted note is hidden until its deletion can no longer be undone, then destroyed.
    if (source == nullptr || source->IsHidden()) return nullptr;
    auto host = host_.lock();
    Hypertext* document = host != nullptr ? host->hypertext() : nullptr;
    // A note that is alive but belongs to another document, or has no document to be found in,
    // does not count as held.
    return document != nullptr && NodeFinder(document).HasNode(source) ? link_.get() : nullptr;
}

void KlxParkingSpaceView::validate() {
    // The record is dropped only when one is stored and link() no longer vouches for it, so an
    // empty or sound space costs no redraw.
    if (link_ == nullptr || link() != nullptr) return;
    link_.reset();
    source_ = NoteHandle();
    redraw();
}

void KlxParkingSpaceView::hold(std::unique_ptr<LinkRecord> record) {
    link_ = std::move(record);
    // The handle is taken from link_ after the move, since the parameter is null by then. Record
    // and handle must change together.
    source_ = NoteHandle(link_ != nullptr ? link_->source : nullptr);
    state_ = kIdle;
    redraw();
}

void KlxParkingSpaceView::showHighlight(bool flag) {
    if (flag != highlight_) redraw();
    highlight_ = flag;
}

void KlxParkingSpaceView::trackLink(SPoint const& point) {
    showHighlight(true);
    // The highlight marks the space as a possible target throughout the drag, while the state says
    // whether the pointer is over it right now.
    state_ = hitBy(point) ? kLinkOver : kIdle;
    redraw();
}

void KlxParkingSpaceView::parkLinkAnchor(LinkAnchor const& anchor, SPoint const& point) {
    showHighlight(false);
    // Only a drop inside the bounds replaces what was parked; a drop elsewhere just ends the
    // highlight.
    if (hitBy(point)) {
        auto record = std::make_unique<LinkRecord>(anchor.Source());
        // The span is copied as it stands, so a whole-note anchor with start -1 keeps that mark
        // when it is dragged out again.
        record->sourceStart = anchor.SourceSpan().location;
        record->sourceLength = anchor.SourceSpan().length;
        hold(std::move(record));
    }
    redraw();
}

void KlxParkingSpaceView::showPopup() {
    if (auto host = host_.lock()) host->showHelp(*this);
}

void KlxParkingSpaceView::mouseDown(SPoint const&, SPoint const& viewPoint) {
    validate();
    auto host = host_.lock();
    if (host == nullptr) return;
    LinkRecord const* held = link();
    // An empty space gets a tracker too, with no source: mouseUp gives up without a tracker, and a
    // click on an empty space must still reach the help.
    linkTracker_ = held != nullptr
                       ? std::make_shared<KlxLinkTracker>(host->trackerHost(), viewPoint, held->source,
                                                          held->sourceStart, held->sourceLength)
                       : std::make_shared<KlxLinkTracker>(host->trackerHost(), viewPoint, nullptr);
    state_ = kDraggingFrom;
    redraw();
}

void KlxParkingSpaceView::mouseDragged(SPoint const&, SPoint const& viewPoint) {
    validate();
    // The note can vanish in mid-drag; after validate() has emptied the space, the tracker gets no
    // more moves.
    if (link() != nullptr && linkTracker_ != nullptr) linkTracker_->mouseDragged(viewPoint);
}

void KlxParkingSpaceView::mouseUp(SPoint const& point, SPoint const& viewPoint) {
    state_ = kIdle;
    redraw();
    validate();
    // The tracker is moved out first, so the space has let go of it before any pop-over opens.
    // From then on only the link pop-over can keep it alive.
    auto tracker = std::move(linkTracker_);
    if (tracker == nullptr) return;
    // Two coordinate systems meet here: the hit test takes the space's own point, the tracker the
    // map's. A release inside the bounds counts as a click, however far the pointer went in
    // between.
    if (hitBy(point)) {
        tracker->dontCreateLink();
        showPopup();
    } else if (link() != nullptr) {
        tracker->createLink(viewPoint);
    }
}

void KlxParkingSpaceView::createWebLink(LinkRecord const* record) {
    auto host = host_.lock();
    if (record == nullptr || host == nullptr) return;
    // The action gets a shared reference to this space, which must therefore be owned by a
    // shared_ptr.
    UndoableLAction::UndoFor(std::make_unique<CreateLinkAction>(*record, shared_from_this()),
                             host->undoManager(), menu::CreateLink());
}

void KlxParkingSpaceView::park(LinkRecord const* record) {
    if (record == nullptr) return;
    auto copy = std::make_unique<LinkRecord>(*record);
    // Only the source is worth keeping here, so a web address entered in the pop-over is not
    // parked with it.
    copy->url.clear();
    hold(std::move(copy));
    showPopup();
}

void KlxParkingSpaceView::redraw() {
    if (auto host = host_.lock()) host->setNeedsDisplay();
}

void KlxParkingSpaceView::draw(DC* dc) const {
    cairo_t* cg = dc != nullptr ? dc->GetCG() : nullptr;
    if (cg == nullptr) return;
    {
        StDrawingState state(dc);
        SRect ring = bounds_;
        // The ring's path runs 2 inside the bounds and its pen is 3 wide, so it covers 0.5 to 3.5
        // from the edge. The interior starts at 3 and is drawn afterwards, overlapping the ring by
        // half a unit so that no gap shows.
        ring.Inset(2, 2);
        PColor const pen = highlight_ ? PColor::GuideColor() : PColor::Gray(4);
        if (highlight_)
            CastShadow(
                dc, [&ring](cairo_t* context) { Oval(context, ring); }, SPoint(1, -1), 3, PColor::Black(), 1);
        dc->SetStrokeColor(pen, 1.0);
        dc->PenSize(3);
        Oval(cg, ring);
        dc->StrokePath();
    }
    SRect interior = bounds_;
    interior.Inset(kInteriorInset, kInteriorInset);
    KlxParkingSpaceInterior(*this).draw(dc, interior);
}

void KlxParkingSpaceInterior::draw(DC* dc, SRect const& bounds) const {
    cairo_t* cg = dc != nullptr ? dc->GetCG() : nullptr;
    if (cg == nullptr) return;
    StDrawingState state(dc);
    LinkRecord const* held = parent_.link();
    int const spaceState = parent_.state();
    bool const red =
        spaceState == KlxParkingSpaceView::kLinkOver || spaceState == KlxParkingSpaceView::kDraggingFrom;
    // Red wins over the other two: a full space with a link over it is red, not the guide colour,
    // and a press on an empty space turns it red as well.
    PColor const fill = red ? PColor::BrightRed() : held != nullptr ? PColor::GuideColor() : PColor::Gray(2);
    dc->SetFillColor(fill, 1.0);
    Oval(cg, bounds);
    dc->FillPath();
    // The shine stays on while dragging from a full space, over the red, but is left out while
    // another link hovers, so the disc is then flat red.
    if (held != nullptr && spaceState != KlxParkingSpaceView::kLinkOver) {
        StDrawingState shine(dc);
        Oval(cg, bounds);
        // The clip keeps the gradient inside the disc; it is released by the reset before the rim
        // is drawn.
        dc->ClipPath();
        PColor white = PColor::White();
        white.SetAlpha(0.5);
        bounds.GradientFill(dc, "radial", white, PColor::Black());
        shine.Reset();
        SRect inner = bounds;
        inner.Inset(2, 2);
        dc->SetStrokeColor(PColor::GuideColor(), 1.0);
        dc->PenSize(1);
        Oval(cg, inner);
        dc->StrokePath();
    }
    if (held != nullptr && held->IsTextLink()) {
        std::unique_ptr<PStyle> style =
            PStyle::CreateStyleFor("HelveticaNeue", 12, PColor::White(), false, false, false, 1, 0);
        bounds.DrawLineP(dc, std::string("T"), 1, style.get());
    }
}

}  // namespace weft

#pragma once

#include <memory>

#include "controllers/linking/LinkRequester.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

namespace platform {
class UndoManager;
}

class DC;
class Hypertext;
class KlxLinkTracker;
class LinkAnchor;
class LinkRecord;
class LinkTrackerHost;

// A well beside the map that holds a parked link source (a note, perhaps with a span of its
// text) until the user drags from it to the destination; a click opens its help. The parked
// note is held by handle, so a note deleted meanwhile reads as an empty space at once, and the
// next mouse event forgets it. This is the window-free core; points are in its own
// coordinates unless named map points. Main thread only.
class KlxParkingSpaceView : public LinkRequester, public std::enable_shared_from_this<KlxParkingSpaceView> {
public:
    enum State { kIdle = 0, kLinkOver = 1, kDraggingFrom = 2 };

    // The window around the parking space.
    class Host {
    public:
        virtual ~Host() = default;
        // The map view's document.
        virtual Hypertext* hypertext() const = 0;
        virtual std::shared_ptr<platform::UndoManager> undoManager() const = 0;
        // Where a drag from the space runs.
        virtual std::shared_ptr<LinkTrackerHost> trackerHost() const = 0;
        // Shows the help pop-over for the space; clicks in the map wait while it is open.
        virtual void showHelp(KlxParkingSpaceView& space) = 0;
        virtual void setNeedsDisplay() = 0;
    };

    KlxParkingSpaceView(std::weak_ptr<Host> host, SRect const& bounds);
    ~KlxParkingSpaceView() override;

    // The parked record while its note is still in the document; none otherwise.
    LinkRecord const* link() const;
    int state() const { return state_; }
    bool highlight() const { return highlight_; }
    SRect bounds() const { return bounds_; }

    // Forgets a parked note the document no longer holds.
    void validate();
    // Holds the record (none empties the space).
    void hold(std::unique_ptr<LinkRecord> record);
    bool hitBy(SPoint const& point) const { return bounds_.HitBy(point); }
    void showHighlight(bool flag);
    // A link dragged on the map moved to the point.
    void trackLink(SPoint const& point);
    // A link dragged on the map was dropped at the point: dropped here, its source is parked.
    void parkLinkAnchor(LinkAnchor const& anchor, SPoint const& point);
    void showPopup();

    void mouseDown(SPoint const& point, SPoint const& viewPoint);
    void mouseDragged(SPoint const& point, SPoint const& viewPoint);
    void mouseUp(SPoint const& point, SPoint const& viewPoint);

    // The link pop-over's answers.
    void createWebLink(LinkRecord const* record) override;
    void park(LinkRecord const* record) override;

    // The ring, then the interior disc.
    void draw(DC* dc) const;

private:
    void redraw();

    std::weak_ptr<Host> host_;
    SRect bounds_;
    std::unique_ptr<LinkRecord> link_;
    NoteHandle source_;
    int state_ = kIdle;
    bool highlight_ = false;
    std::shared_ptr<KlxLinkTracker> linkTracker_;
};

// The inner disc of a parking space: bright red while a link is over the space or dragged
// from it, the guide colour with a shine while it holds a source, grey when empty, and a "T"
// for a parked text span.
class KlxParkingSpaceInterior {
public:
    explicit KlxParkingSpaceInterior(KlxParkingSpaceView const& parent) : parent_(parent) {}
    void draw(DC* dc, SRect const& bounds) const;

private:
    KlxParkingSpaceView const& parent_;
};

}  // namespace weft

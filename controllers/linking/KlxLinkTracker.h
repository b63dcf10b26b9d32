#pragma once

#include <memory>

#include "controllers/linking/LinkRequester.h"
#include "foundation/graphics/SPoint.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

namespace platform {
class UndoManager;
}

class LinkAnchor;
class LinkRecord;
class Node;
class SLine;
class KlxLinkTracker;

// What a link drag asks of the window it runs in.
class LinkTrackerHost {
public:
    virtual ~LinkTrackerHost() = default;
    // Draws the rubber band from the anchor along the line and lights the parking space under
    // the pointer.
    virtual void trackLink(SLine const& line, LinkAnchor const& anchor) = 0;
    // The note under the point, in map coordinates, that may take a link; none over
    // adornments, separators and the empty map.
    virtual Node* linkableNodeAt(SPoint const& point) = 0;
    // Opens the link pop-over on the record, with the tracker as the requester; clicks in the
    // map wait while it is open.
    virtual void openLinkPopover(LinkRecord const& record, std::shared_ptr<KlxLinkTracker> requester) = 0;
    // The rubber band ends; dropped on a parking space, the source is parked there.
    virtual void dontTrackLink() = 0;
    virtual void park(LinkRecord const& record) = 0;
    virtual std::shared_ptr<platform::UndoManager> undoManager() const = 0;
    virtual void updateTextAndLayout() = 0;
};

// Follows a drag from a link widget or a parking space to the note the new link goes to; on
// release asks the link pop-over for the link, which comes back here to be made ("Create
// Link") or parked. Lives from the press until the pop-over is done with it. Main thread only.
class KlxLinkTracker : public LinkRequester, public std::enable_shared_from_this<KlxLinkTracker> {
public:
    // The source's text span starts at -1 when the link starts from the whole note.
    KlxLinkTracker(std::weak_ptr<LinkTrackerHost> host, SPoint const& startPos, Node* source,
                   long sstart = -1, long slen = 0);

    // The pointer, in map coordinates, with the button down.
    void mouseDragged(SPoint const& point);
    // The release: the note under the point gets the link through the pop-over.
    void createLink(SPoint const& point);
    void dontCreateLink();
    void createLinkTo(Node* destination);

    void createWebLink(LinkRecord const* record) override;
    void park(LinkRecord const* record) override;
    void UpdateText() override;

    Node* sourceNode() const { return source_.Get(); }

private:
    void cleanup();

    std::weak_ptr<LinkTrackerHost> host_;
    SPoint startPos_;
    NoteHandle source_;
    long sstart_;
    long slen_;
};

}  // namespace weft

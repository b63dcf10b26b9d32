/*
 * Turns a drag into a link in two stages. While the button is down each move goes to the host as a
 * line and an anchor; the release looks up the note under the pointer, builds a record and opens
 * the pop-over with this tracker as requester. The pop-over's answer then comes back as an
 * undoable action or a parked record. The host is held weakly and locked for each call, so a
 * closed window turns every step into a no-op.
 */
#include "controllers/linking/KlxLinkTracker.h"

#include "actions/links/CreateLinkAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/graphics/SLine.h"
#include "model/links/LinkAnchor.h"
#include "model/links/LinkRecord.h"

namespace weft {

namespace {

constexpr char kTextLinkType[] = "text";

}  // namespace

KlxLinkTracker::KlxLinkTracker(std::weak_ptr<LinkTrackerHost> host, SPoint const& startPos, Node* source,
                               long sstart, long slen)
    : host_(std::move(host)), startPos_(startPos), source_(source), sstart_(sstart), slen_(slen) {}

void KlxLinkTracker::mouseDragged(SPoint const& point) {
    auto host = host_.lock();
    if (host == nullptr) return;
    LinkAnchor const anchor(source_.Get(), {static_cast<int>(sstart_), static_cast<int>(slen_)});
    host->trackLink(SLine(startPos_, point), anchor);
}

void KlxLinkTracker::createLink(SPoint const& point) {
    auto host = host_.lock();
    if (host == nullptr) return;
    // A release over no linkable note passes null here and opens nothing; the cleanup after it
    // still ends the rubber band.
    createLinkTo(host->linkableNodeAt(point));
    cleanup();
}

void KlxLinkTracker::dontCreateLink() {
    cleanup();
}

void KlxLinkTracker::cleanup() {
    if (auto host = host_.lock()) host->dontTrackLink();
}

void KlxLinkTracker::createLinkTo(Node* destination) {
    auto host = host_.lock();
    Node* source = source_.Get();
    if (host == nullptr || destination == nullptr || source == nullptr) return;
    LinkRecord record(source, destination);
    // A start of -1 means the whole note, and the record then keeps its own defaults for the span.
    if (sstart_ >= 0) {
        record.sourceStart = static_cast<int>(sstart_);
        record.sourceLength = static_cast<int>(slen_);
    }
    // The span must be set before this line, since the record is asked whether it is a text link.
    record.name = record.IsTextLink() ? kTextLinkType : NodeSettings(source).LastPathName();
    // The pop-over gets a shared reference, so the tracker must itself be owned by a shared_ptr.
    host->openLinkPopover(record, shared_from_this());
}

void KlxLinkTracker::createWebLink(LinkRecord const* record) {
    auto host = host_.lock();
    if (record == nullptr || host == nullptr) return;
    UndoableLAction::UndoFor(std::make_unique<CreateLinkAction>(*record, shared_from_this()),
                             host->undoManager(), menu::CreateLink());
}

void KlxLinkTracker::park(LinkRecord const* record) {
    auto host = host_.lock();
    if (record != nullptr && host != nullptr) host->park(*record);
}

void KlxLinkTracker::UpdateText() {
    if (auto host = host_.lock()) host->updateTextAndLayout();
}

}  // namespace weft

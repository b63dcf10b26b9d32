/*
 * Works out the current note's link lists afresh on each request, so headings, cells and followed
 * rows all come from the same two functions and no list is cached. A row number is therefore an
 * index into the filtered list, not into everything the note links to. Following a row replaces
 * the note held in the handle. The torn-off window has a second controller with a note of its own,
 * so following a link in one roadmap leaves the other where it is.
 */
#include "browsers/RoadmapController.h"

#include <libintl.h>

#include "model/changes/ChangeBits.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"
#include "views/framework/ChangeableView.h"

namespace weft {

namespace {

std::string Heading(char const* title, std::size_t count) {
    return std::string(gettext(title)) + " (" + std::to_string(count) + ")";
}

// A row outside the list gives a default cell and never reaches at(): with three links, rows 0 to
// 2 are looked up, while -1 and 3 are not.
LinkViewCell CellAt(LinkBundle const& links, int row, bool inbound) {
    if (row < 0 || static_cast<std::size_t>(row) >= links.size()) return {};
    return LinkViewCell::forLink(links.at(static_cast<std::size_t>(row)), inbound);
}

}  // namespace

// Null is ignored and the roadmap keeps the note it had. Emptying the handle takes a direct
// assignment to note_, as windowWillClose does.
void RoadmapController::setNode(Node* note) {
    if (note != nullptr) note_ = NoteHandle(note);
}

Hypertext* RoadmapController::hypertext() const {
    Node* note = node();
    return note != nullptr ? note->GetHypertext() : nullptr;
}

bool RoadmapController::showPrototypeLinks() const {
    Node* note = node();
    return note != nullptr && NodeLinks(note).RoadmapHasPrototypeLinks();
}

void RoadmapController::showPrototypeLinks(bool on) {
    if (Node* note = node()) NodeLinks(note).RoadmapHasPrototypeLinks(on);
}

LinkBundle RoadmapController::outboundLinks() const {
    Node* note = node();
    if (note == nullptr) return {};
    LinkBundle const links = NodeLinks(note).OutboundLinks().OmitWebLinks();
    return showPrototypeLinks() ? links : links.OmitPrototypes();
}

LinkBundle RoadmapController::inboundLinks() const {
    Node* note = node();
    if (note == nullptr) return {};
    // Unlike the outbound list, this one is narrowed by the prototype switch alone.
    LinkBundle const links = NodeLinks(note).InboundLinks();
    return showPrototypeLinks() ? links : links.OmitPrototypes();
}

std::string RoadmapController::name() const {
    return NodeFacade(node()).DisplayName();
}

std::string RoadmapController::outboundHeading() const {
    return Heading("Outbound Links", outboundLinks().size());
}

std::string RoadmapController::inboundHeading() const {
    return Heading("Inbound Links", inboundLinks().size());
}

LinkViewCell RoadmapController::outboundCell(int row) const {
    return CellAt(outboundLinks(), row, false);
}

LinkViewCell RoadmapController::inboundCell(int row) const {
    return CellAt(inboundLinks(), row, true);
}

// The checks come before any change, so a bad row, or a link without a note at the wanted end,
// leaves both roadmap and selection as they were.
Node* RoadmapController::follow(LinkBundle const& links, int row, bool inbound) {
    if (row < 0 || static_cast<std::size_t>(row) >= links.size()) return nullptr;
    Node* other = LinkViewCell::getNode(links.at(static_cast<std::size_t>(row)), inbound);
    if (other == nullptr) return nullptr;
    setNode(other);
    NodeSelection(other).Select(false);
    return other;
}

Node* RoadmapController::followOutboundLink(int row) {
    return follow(outboundLinks(), row, false);
}

Node* RoadmapController::followInboundLink(int row) {
    return follow(inboundLinks(), row, true);
}

// Made on first use and held by a shared_ptr, which tearOff relies on: shared_from_this needs an
// existing owner.
DetachedRoadmapController& RoadmapController::detachedController() {
    if (detached_ == nullptr) detached_ = std::make_shared<DetachedRoadmapController>();
    return *detached_;
}

ChangeableWindow* RoadmapController::detachedWindow() {
    return detached_ != nullptr ? detached_->window() : nullptr;
}

void RoadmapController::willTearOff() {
    detachedController().tearOff(node());
}

void RoadmapController::windowWillClose(ChangeableWindow* window) {
    // The window's roadmap stops following the document.
    if (detached_ != nullptr && window == detached_->window())
        static_cast<RoadmapController&>(*detached_).note_ = NoteHandle();
}

// The window must be set beforehand, or only the note is updated. A window that already has a
// listener keeps it when torn off again. The listener gets a weak pointer and so does not keep
// this controller alive.
void DetachedRoadmapController::tearOff(Node* note) {
    setNode(note);
    if (window_ != nullptr && window_->changeable() == nullptr)
        window_->setChangeable(std::make_shared<ChangeableView>(std::weak_ptr<TChangeable>(shared_from_this())));
}

// Either bit is enough, and the note is not looked at, since a change at another note can alter
// the links listed here.
bool DetachedRoadmapController::isLayoutNeededFor(Node const*, std::uint64_t bits) {
    return (bits & (ChangedLink | DeletedNode)) != 0;
}

void DetachedRoadmapController::itemHasMoved() {
    if (window_ != nullptr && node() != nullptr) window_->reload();
}

void DetachedRoadmapController::willDelete(Node const* note) {
    if (window_ != nullptr && note != nullptr && note == node()) window_->close();
}

}  // namespace weft

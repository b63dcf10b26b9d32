/*
 * Carries a link record from launch to its requester while the user edits its details. Launching
 * copies the record into link_ and its texts into fields_, and may ask the clipboard for a URL,
 * whose answer can come later. Edits change only fields_ until done() or parkLink() writes them
 * back through takeFields(). Both then hand the record over and leave the controller closed. A
 * non-null link_ is what marks a link as in progress, so finishing a second time does nothing.
 */
#include "controllers/linking/WebLinkController.h"

#include <algorithm>
#include <optional>

#include "controllers/linking/LinkRequester.h"
#include "formats/settings/NodeSettings.h"
#include "model/document/Hypertext.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/Clipboard.h"

namespace weft {

namespace {

constexpr char kTextLinkType[] = "text";

}  // namespace

WebLinkController::WebLinkController(std::shared_ptr<Clipboard> clipboard)
    : clipboard_(std::move(clipboard)) {}

WebLinkController::~WebLinkController() = default;

// Returns the whole text, not just the address in it, as soon as one marker occurs at any
// position. The match is case-sensitive: "write to mailto:" comes back entire, while "HTTP:" alone
// gives an empty string.
std::string WebLinkController::urlFrom(std::string const& text) {
    for (char const* marker : {"http:", "https:", "kelpforge:", "mailto:", "ftp:", "www."})
        if (text.find(marker) != std::string::npos) return text;
    return {};
}

void WebLinkController::launch(std::shared_ptr<LinkRequester> requester, LinkRecord const& record,
                               std::weak_ptr<platform::UndoManager> undo) {
    linkPane_ = std::move(requester);
    link_ = std::make_unique<LinkRecord>(record);
    undoer_ = std::move(undo);
    // Reset before the clipboard is read, because the callback gives up when this flag is set or
    // link_ is null.
    urlTyped_ = false;
    fields_ = Fields();
    fields_.source = NodeFacade(record.source).DisplayName();
    Node* dest = record.destination;
    fields_.destVisible = dest != nullptr && !NodeFacade(dest).IsRoot();
    if (fields_.destVisible) fields_.dest = NodeFacade(dest).DisplayName();
    fields_.url = allowWebLink_ ? record.url : std::string();
    if (allowWebLink_ && fields_.url.empty()) readURLFromClipboard();
    fields_.cssClass = record.cssClass;
    fields_.target = record.target;
    fields_.title = record.title;
    fields_.guard = record.guard;
    // Runs after link_ is set, since the menu is built from the types of the link's source. The
    // name field then starts equal to the title, which chosenLinkType() takes as nothing typed.
    buildLinkTypeMenu(record.name);
    fields_.typeField = fields_.typeTitle;
    fields_.parkingEnabled = fields_.url.empty();
}

void WebLinkController::readURLFromClipboard() {
    if (clipboard_ == nullptr) return;
    // The callback holds only a weak reference, so a late answer can tell that the controller is
    // gone before it touches any member.
    std::weak_ptr<int> alive = alive_;
    clipboard_->ReadText([this, alive](std::optional<std::string> const& text) {
        // The pop-over may be gone, closed, or already given a URL by the user.
        if (alive.lock() == nullptr || link_ == nullptr || urlTyped_ || !text) return;
        fields_.url = urlFrom(*text);
        fields_.parkingEnabled = fields_.url.empty();
        if (refresh_) refresh_();
    });
}

void WebLinkController::urlChanged(std::string const& text) {
    urlTyped_ = true;
    fields_.url = text;
    fields_.parkingEnabled = text.empty();
}

void WebLinkController::buildLinkTypeMenu(std::string const& path) {
    if (link_ == nullptr || link_->source == nullptr) return;
    auto types = NodeLinks(link_->source).GetLinkTypes();
    fields_.types.clear();
    if (types == nullptr) return;
    for (LinkType const& type : types->All()) fields_.types.push_back(type.Name());
    // A name missing from the list falls back to the first type: with "agree" and "text" listed,
    // "other" selects "agree". An empty list gives an empty title.
    bool const known = std::find(fields_.types.begin(), fields_.types.end(), path) != fields_.types.end();
    fields_.typeTitle = known ? path : fields_.types.empty() ? std::string() : fields_.types.front();
}

void WebLinkController::changedLinkType(std::string const& title) {
    fields_.typeTitle = title;
    fields_.typeField = title;
}

std::string WebLinkController::chosenLinkType(LinkTypes& types) {
    std::string const current = fields_.typeTitle;
    std::string const typed = fields_.typeField;
    // An empty or unchanged name field leaves the pop-up's choice standing. Otherwise the typed
    // name wins: with "text" chosen and an unlisted "cites" typed, the type is created and "cites"
    // is returned.
    if (typed.empty() || typed == current) return current;
    if (std::find(fields_.types.begin(), fields_.types.end(), typed) != fields_.types.end()) return typed;
    types.Get(typed, true);
    return typed;
}

void WebLinkController::takeFields() {
    link_->target = fields_.target;
    link_->title = fields_.title;
    link_->cssClass = fields_.cssClass;
    link_->guard = fields_.guard;
    if (link_->source == nullptr) return;
    auto types = NodeLinks(link_->source).GetLinkTypes();
    if (types == nullptr) return;
    std::string const chosen = chosenLinkType(*types);
    // A type that chosenLinkType() has just created is not in the list yet, so the menu is rebuilt
    // with it as the title.
    if (std::find(fields_.types.begin(), fields_.types.end(), chosen) == fields_.types.end())
        buildLinkTypeMenu(chosen);
    link_->name = types->GetForLabel(chosen, false).Name();
    // The source's settings remember the last type used, except the plain text type, which leaves
    // the remembered name as it was.
    if (link_->name != kTextLinkType) NodeSettings(link_->source).LastPathName(link_->name);
}

void WebLinkController::done() {
    if (link_ == nullptr) return;
    link_->url = fields_.url;
    takeFields();
    // A link made without a destination note, a web link, ends at the root.
    if (link_->destination == nullptr && link_->source != nullptr)
        link_->destination = link_->source->GetHypertext()->Root();
    // Requester and record move to locals before close() clears the members, so the controller is
    // already closed when the requester runs. The record lives until this method returns, and the
    // requester gets only a raw pointer.
    auto requester = linkPane_;
    auto record = std::move(link_);
    close();
    if (requester != nullptr) requester->createWebLink(record.get());
}

void WebLinkController::parkLink() {
    if (link_ == nullptr) return;
    // A parked link carries no URL, whatever the URL field holds.
    link_->url.clear();
    takeFields();
    auto requester = linkPane_;
    auto record = std::move(link_);
    close();
    if (requester != nullptr) requester->park(record.get());
}

void WebLinkController::close() {
    linkPane_.reset();
    link_.reset();
}

}  // namespace weft

/*
 * Keeps the parts of a link record and builds a link from them on each redo. The ends are held as
 * handles, so a redo can tell whether they still exist. The link has a handle too, bound on the
 * first success and pointed at the new link on later ones, through which undo finds what to
 * delete. After a change the ends are notified and the requester, if there is one, refreshes its
 * text.
 */
#include "actions/links/CreateLinkAction.h"

#include <algorithm>

#include "actions/links/LinkSelection.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/changes/ChangeBits.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "model/changes/StChanges.h"

namespace weft {

// The base gets no note, as the source is held here. hasDestination_ remembers whether there was a
// destination at all, because an empty handle alone could also mean that it was destroyed.
CreateLinkAction::CreateLinkAction(LinkRecord const& record, std::shared_ptr<WebLinkCreator> requester)
    : NodeAction(nullptr, false),
      name_(record.name),
      guard_(record.guard),
      url_(record.url),
      target_(record.target),
      title_(record.title),
      cssClass_(record.cssClass),
      source_(record.SourceNode()),
      destination_(record.DestNode()),
      hasDestination_(record.DestNode() != nullptr),
      sourceStart_(record.sourceStart),
      sourceLength_(record.sourceLength),
      destStart_(record.destStart),
      destLength_(record.destLength),
      rect_(record.rect),
      style_(record.style),
      requester_(std::move(requester)) {}

std::unique_ptr<LAction> CreateLinkAction::Clone() const {
    return std::unique_ptr<LAction>(new CreateLinkAction(*this));
}

// Needs the living link, so redo asks after creating it and undo before deleting it.
bool CreateLinkAction::ShouldSelectDestination() const {
    Node* destination = destination_.Get();
    Link* link = link_.Get();
    return destination != nullptr && link != nullptr && maySelect_ && !link->IsWebLink() &&
           AfterLinkingSelect(destination) == 2;
}

void CreateLinkAction::RedoSelf() {
    Node* source = source_.Get();
    if (source == nullptr) return;
    // A destination destroyed since would make a link to nothing.
    Node* destination = destination_.Get();
    if (hasDestination_ && destination == nullptr) return;
    // A negative length becomes zero, so -3 gives an empty span; the corrected value is stored for
    // later redos.
    sourceLength_ = std::max(sourceLength_, 0);
    destLength_ = std::max(destLength_, 0);
    LinkRecord record;
    record.source = source;
    record.destination = destination;
    record.name = name_;
    record.guard = guard_;
    record.url = url_;
    record.target = target_;
    record.title = title_;
    record.cssClass = cssClass_;
    record.sourceStart = sourceStart_;
    record.sourceLength = sourceLength_;
    record.destStart = destStart_;
    record.destLength = destLength_;
    record.rect = rect_;
    record.style = style_;
    StChanges batch(source);
    Link* link = NodeLinks(source).CreateLink(record);
    if (link != nullptr) {
        // Rebinding keeps the same handle for the new link, so whoever refers to it follows along.
        if (link_.Unbound())
            link_ = LinkHandle(link);
        else
            source->GetHypertext()->LinkTokens().Rebind(link_, link);
    }
    // A true answer implies a living destination, so no further check is needed.
    if (ShouldSelectDestination()) NodeSelection(destination).Select();
    source->Changed(ChangedLink);
    // If no link was made the destination is left alone, while the source and the requester are
    // still told.
    if (link != nullptr && destination != nullptr) destination->Changed(ChangedLink);
    if (requester_) requester_->UpdateText();
}

void CreateLinkAction::UndoSelf() {
    Link* link = link_.Get();
    if (link == nullptr) return;
    Node* source = source_.Get();
    // A link that its source no longer holds is left alone.
    if (source == nullptr || !NodeLinks(source).Has(link)) return;
    StChanges batch(source);
    // Moves the selection back from the destination that the redo selected.
    if (ShouldSelectDestination()) NodeSelection(source).Select();
    // Both facts are read now, because the link must not be used after Delete.
    bool web = link->IsWebLink();
    Node* destination = link->DestNode();
    link->Delete();
    source->Changed(ChangedLink);
    if (!web && destination != nullptr) destination->Changed(ChangedLink);
    if (requester_) requester_->UpdateText();
}

}  // namespace weft

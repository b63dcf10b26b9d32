/*
 * Switches a link between two full sets of values: those it had when the action was built and
 * those of a record. Redo and undo are one step with the sets exchanged, so both go through Apply,
 * which finds the link by its handle, adjusts the destination's prototype, writes the values and
 * then tells the note and the requester. When the handle finds no link, nothing is written and
 * nobody is told.
 */
#include "actions/links/LinkEditAction.h"

#include <mutex>

#include "model/changes/ChangeBits.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

constexpr char kPrototype[] = "prototype";

}  // namespace

LinkEditAction::LinkEditAction(Link* link, LinkRecord const& record,
                               std::shared_ptr<WebLinkCreator> requester)
    : NodeAction(link != nullptr ? link->SourceNode() : nullptr, false),
      link_(link),
      new_{record.name, record.guard, record.url, record.target, record.title, record.cssClass, record.style},
      requester_(std::move(requester)) {
    if (link != nullptr)
        old_ = {link->Name(),
                link->Guard(),
                link->URL(),
                link->Target(),
                link->Title(),
                link->GetCSSClass(),
                link->GetStyleImmediate()};
}

std::unique_ptr<LAction> LinkEditAction::Clone() const {
    return std::unique_ptr<LAction>(new LinkEditAction(*this));
}

void LinkEditAction::MovePrototype(Link* link, std::string const& from, std::string const& to) {
    Node* destination = link->DestNode();
    if (destination == nullptr) return;
    // The clearing comes first, so that an edit which keeps the prototype type on both sides ends
    // with the source as the prototype, not with none.
    if (from == kPrototype) destination->SetPrototype(nullptr);
    if (to == kPrototype) destination->SetPrototype(link->SourceNode());
}

void LinkEditAction::Apply(Values const& from, Values const& to) {
    Link* link = link_.Get();
    if (link == nullptr) return;
    MovePrototype(link, from.name, to.name);
    {
        // One hold, so that a save on another thread takes the link before or after, never half.
        std::lock_guard guard(link->Lock());
        link->SetName(to.name);
        link->SetGuard(to.guard);
        link->SetURL(to.url);
        link->SetTarget(to.target);
        link->SetTitle(to.title);
        link->SetCSSClass(to.cssClass);
        link->SetStyle(to.style);
    }
    // Both notices go out after the hold on the link has ended, so what they set off does not run
    // under its lock.
    if (Node* note = GetNode()) note->Changed(ChangedLink);
    if (requester_) requester_->UpdateText();
}

void LinkEditAction::RedoSelf() {
    Apply(old_, new_);
}

void LinkEditAction::UndoSelf() {
    Apply(new_, old_);
}

}  // namespace weft

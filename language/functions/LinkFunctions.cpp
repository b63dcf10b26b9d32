/*
 * Tests, creates and deletes links between notes. AALinkedTo::Value resolves its arguments and
 * scans the bundle from Links, and linkedFrom reuses that scan by overriding only Links and
 * FarEnd. AALinkTo::Value takes each member of the group through CanLink, Prepare and DoIt:
 * Prepare decides the direction, and DoIt decides whether a link is made or deleted. The structure
 * lock is held from before the arguments are evaluated until the function returns.
 */
#include "language/functions/LinkFunctions.h"

#include "foundation/text/Parser.h"
#include "model/expressions/StNoSideEffects.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"

namespace weft {

namespace {

bool IsLiveNote(Node const* note) {
    return note != nullptr && !note->IsHidden();
}

// Compares the whole name exactly; AlreadyLinked instead leaves the matching of types to
// LinkBundle::OnPath.
bool HasType(Link const* link, std::string const& type) {
    return type == "*" || link->Name() == type;
}

}  // namespace

// Links read off the main thread stay whole only under a shared hold of the structure lock;
// the link functions take one for as long as they hold links.
std::string AALinkedTo::Value(Node const* note, MatchList& matches) {
    AAValue* path = GetArgument();
    if (!IsLiveNote(note) || path == nullptr) return kFalse;
    auto hold = note->ReadStructure();
    AAValue* typeArgument = path->GetNextArgument();
    std::string const type = typeArgument != nullptr ? typeArgument->Value(note, matches) : "*";
    std::string const pathText = path->Value(note, matches);
    // Handled before the lookup, so "*" is not taken for the path of a note.
    if (pathText == "*") return OnPath(note, type) ? kTrue : kFalse;
    Node const* target = TargetNode(pathText, note);
    if (target == nullptr) return kFalse;
    return Test(note, target, type) ? kTrue : kFalse;
}

// A link that ends at an alias of the target counts, through its original. The reverse does not:
// with an alias as the target, a link to the original fails both comparisons.
bool AALinkedTo::Test(Node const* note, Node const* target, std::string const& type) const {
    return Links(note).Any([&](Link* link) {
        Node const* end = FarEnd(link);
        return HasType(link, type) && end != nullptr && (end == target || end->GetOriginal() == target);
    });
}

// Only the type is compared here, and the far end is not looked at.
bool AALinkedTo::OnPath(Node const* note, std::string const& type) const {
    return Links(note).Any([&](Link* link) { return HasType(link, type); });
}

LinkBundle AALinkedTo::Links(Node const* note) const {
    return NodeLinks(note).OutboundLinks();
}

Node const* AALinkedTo::FarEnd(Link const* link) const {
    return link->Dest();
}

LinkBundle AALinkedFrom::Links(Node const* note) const {
    return NodeLinks(note).InboundLinks();
}

Node const* AALinkedFrom::FarEnd(Link const* link) const {
    return link->Source();
}

std::string AALinkTo::Value(Node const* note, MatchList& matches) {
    AAValue* group = GetArgument();
    // While side effects are barred the answer is false, and neither the group nor the type is
    // evaluated.
    if (!IsLiveNote(note) || group == nullptr || StNoSideEffects::Active()) return kFalse;
    auto hold = note->ReadStructure();
    // Editing functions change the document the note belongs to.
    Node* context = const_cast<Node*>(note);
    AAValue* typeArgument = group->GetNextArgument();
    std::string const type =
        typeArgument != nullptr ? Parser::TrimQuotes(typeArgument->Value(note, matches)) : kUntitled;
    for (Node* member : HTPath::All(context, group->Value(note, matches))) {
        // CanLink sees the note and the member before Prepare swaps or replaces them, so the same
        // exclusions hold for both directions and for unlinking. A member that fails is skipped
        // without changing the answer.
        if (CanLink(context, member)) DoIt(Prepare(context, member), type);
    }
    return kTrue;
}

// The search runs over the outbound links of from, so a link in the opposite direction is not
// found.
Link* AALinkTo::AlreadyLinked(Node const* from, Node const* to, std::string const& type) const {
    if (from == nullptr || to == nullptr) return nullptr;
    LinkBundle const matching = NodeLinks(from).OutboundLinks().ListLinksTo(to, false).OnPath(type);
    return matching.empty() ? nullptr : matching.at(0);
}

void AALinkTo::DoIt(Pair const& pair, std::string const& type) const {
    Create(pair, type);
}

bool AALinkTo::CanLink(Node const* context, Node const* member) const {
    return context != nullptr && member != nullptr && member != context && !member->IsHidden() &&
           !member->IsAdornment() && !member->IsSeparator();
}

// The check makes repeated calls harmless: running the same linkTo twice leaves one link of that
// type.
void AALinkTo::Create(Pair const& pair, std::string const& type) const {
    if (pair.source == nullptr || pair.destination == nullptr || AlreadyLinked(pair, type)) return;
    NodeLinks(pair.source).CreateLink(pair.source, pair.destination, type);
}

// Nothing happens when no link matches, and one call deletes at most one link.
void AALinkTo::Remove(Pair const& pair, std::string const& type) const {
    if (pair.source == nullptr || pair.destination == nullptr) return;
    if (Link* link = AlreadyLinked(pair.source, pair.destination, type)) link->Delete();
}

void AALinkToOriginal::DoIt(Pair const& pair, std::string const& type) const {
    if (pair.source == nullptr || pair.destination == nullptr) return;
    // The search for an existing link must use the originals, because the new link joins them.
    // Searching between the aliases would miss it and add another link on each run.
    Node* from = pair.source->GetOriginal();
    Node* to = pair.destination->GetOriginal();
    if (AlreadyLinked(from, to, type) == nullptr) NodeLinks(pair.source).CreateLink(from, to, type);
}

// Both ends become originals here, so the inherited DoIt looks for duplicates between the same two
// notes that it links.
AALinkTo::Pair AALinkFromOriginal::Prepare(Node* context, Node* member) const {
    return {member->GetOriginal(), context->GetOriginal()};
}

}  // namespace weft

/*
 * Decides where a reader goes next and records what was read. A click stores its word on the note
 * and on the reader note, then tries text links and after them basic ones. Guards are tested
 * against the document's shared context: the link searches put each link there before testing its
 * guard and clear it at the end. Where links do not decide, a note is drawn from those sharing the
 * reader's deck by fewest visits, then followed along its "shark" links. The visit counts kept on
 * the notes feed that draw.
 */
#include "model/document/WeftwanderFacade.h"

#include <set>

#include "model/collections/NodeFinder.h"
#include "model/document/ActionContext.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NodeIndex.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/SetList.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NotANode.h"
#include "model/reading/HTPath.h"
#include "model/reading/History.h"
#include "model/reading/WFWGuardField.h"
#include "model/values/WholeNumber.h"

namespace weft {

namespace {

constexpr char kShark[] = "shark";

}  // namespace

void WeftwanderFacade::Choose(std::string const& word) const {
    Set("ChosenWord", word);
    NodeFacade(MyNode()).Set("ChosenWord", word);
}

void WeftwanderFacade::Restart() {
    Hypertext* document = GetHypertext();
    if (document == nullptr) return;
    HypertextFacade(document).Apply([](Node* note) {
        // Cleared first, so the reset action runs on a note without visits or chosen word and may
        // set fresh ones.
        note->Remove("Visits");
        note->Remove("ChosenWord");
        NodeActions(note).Do(note->GetString("ResetAction"));
    });
}

bool WeftwanderFacade::HasRead(std::string const& name) const {
    if (Invalid() || GetHypertext() == nullptr || !GetHypertext()->GetHistory()) return false;
    return GetHypertext()->GetHistory()->HasRead(name);
}

// A text link at the position wins over a basic link. Both searches store the word again, as each
// can be called alone.
Link* WeftwanderFacade::ChooseLinkFor(long position, std::string const& word) const {
    Choose(word);
    if (Link* link = ShortestTextLinkAt(position, word)) return link;
    return FirstBasicLink(word);
}

Link* WeftwanderFacade::ShortestTextLinkAt(long position, std::string const& word) const {
    Choose(word);
    Link* kept = nullptr;
    // Links on the "shark" path are left out here; CardShark follows those.
    for (Link* link : NodeLinks(GetNode()).OutboundTextLinks().NotOnPath(kShark)) {
        if (link->IsHidden() || !link->IsTextLinkFor(static_cast<int>(position))) continue;
        CurrentLink(link);
        if (!link->GuardSatisfied(word)) continue;
        // The strict comparison keeps the first of equals: spans 12, 5 and 5 give the second link.
        if (kept == nullptr || link->GetSourceLength() < kept->GetSourceLength()) kept = link;
    }
    // Leaves no link behind in the context for later evaluations to see.
    CurrentLink(nullptr);
    return kept;
}

Link* WeftwanderFacade::FirstBasicLink(std::string const& word) const {
    Choose(word);
    Link* found = nullptr;
    for (Link* link : NodeLinks(GetNode()).OutboundBasicLinks()) {
        if (link->IsHidden() || link->IsTextLink()) continue;
        CurrentLink(link);
        if (link->GuardSatisfied(word)) {
            // The loop breaks rather than returns, so that the current link is still cleared
            // below.
            found = link;
            break;
        }
    }
    CurrentLink(nullptr);
    return found;
}

bool WeftwanderFacade::GuardSatisfied(std::string const& guard, std::string const& word) const {
    if (guard.empty()) return true;
    // Set first, so the guard can read the word from the context; the earlier word is not restored
    // afterwards.
    CurrentWord(word);
    return LogicalResult(NodeActions(GetNode()).Evaluate(guard, true)).IsTrue();
}

bool WeftwanderFacade::EvaluateWeftwanderGuardField(std::string const& guard, std::string const& word) const {
    return WFWGuardField(guard, GetHypertext()).isSatisfiedWith(word);
}

std::vector<Link*> WeftwanderFacade::LinksWithGuardsSatisfied(LinkBundle const& links) const {
    std::vector<Link*> usable;
    for (Link* link : links) {
        if (link->IsHidden()) continue;
        CurrentLink(link);
        if (link->GuardSatisfied(std::string())) usable.push_back(link);
    }
    CurrentLink(nullptr);
    return usable;
}

std::string WeftwanderFacade::CurrentWord() const {
    Hypertext* document = GetHypertext();
    return document == nullptr ? std::string() : document->CurrentContext()->CurrentWord();
}

void WeftwanderFacade::CurrentWord(std::string const& word) const {
    if (Hypertext* document = GetHypertext()) document->CurrentContext()->CurrentWord(word);
}

void WeftwanderFacade::CurrentLink(Link const* link) const {
    if (Hypertext* document = GetHypertext()) document->CurrentContext()->CurrentLink(link);
}

// Judges by the visit count, which Restart removes, whereas HasRead asks the history. The name is
// looked up in the document first, then as a path from this note.
bool WeftwanderFacade::HasVisited(std::string const& name) const {
    Node* note = GetHypertext() == nullptr ? nullptr : NodeFinder(GetHypertext()).FindNodeNamed(name);
    if (note == nullptr && Valid()) note = HTPath::Get(GetNode(), name);
    return note != nullptr && note->GetDouble("Visits") != 0;
}

// Each step follows the first "shark" link whose guard holds; a note met twice ends the walk
// there, so a cycle of such links cannot loop.
Node* WeftwanderFacade::CardShark() const {
    if (Invalid()) return nullptr;
    Node* note = GetNode();
    std::set<Node const*> seen;
    // With A leading to B and B back to A, the second insert of A fails and A is returned.
    while (seen.insert(note).second) {
        Link* next = NodeLinks(note).OutboundBasicLinks().OnPath(kShark).First(
            [](Link* link) { return link->GuardSatisfied(std::string()); });
        // A link without a destination ends the walk at the note reached so far.
        if (next == nullptr || next->DestNode() == nullptr) break;
        note = next->DestNode();
    }
    return note;
}

// Found as the path "/me" finds it, through the name index: every visit asks, so walking the
// root's children would make selecting many notes cost the square of their number.
Node* WeftwanderFacade::MyNode() const {
    if (Invalid()) return nullptr;
    Node* root = GetNode()->Root();
    Hypertext* document = GetHypertext();
    Node* me = nullptr;
    if (root == nullptr || document == nullptr) {
        me = HTPath::Get(root, "/me");
    } else {
        // Held through all three lookups, so the tree cannot change between them.
        auto hold = root->ReadStructure();
        std::shared_ptr<NodeIndex> index = document->GetIndex();
        me = index->FindChild(root, "me");
        if (me == nullptr) me = index->FindChild(root, "/me");
        if (me == nullptr) me = index->Find("/me");
    }
    return me != nullptr ? me : NotANode::Get();
}

void WeftwanderFacade::Visited() const {
    if (Invalid()) return;
    // Counted first, so the visit actions see the new total.
    VisitedWithoutActions();
    NodeActions(GetNode()).OnVisit();
}

void WeftwanderFacade::VisitedWithoutActions() const {
    if (Invalid()) return;
    Node* note = GetNode();
    if (GetHypertext() != nullptr && GetHypertext()->GetHistory())
        GetHypertext()->GetHistory()->Remember(note);
    note->SetLong("Visits", note->GetLong("Visits") + 1);
    NodeFacade reader(MyNode());
    reader.SetLong("Visits", reader.GetLong("Visits") + 1);
}

Node* WeftwanderFacade::BuiltInNotes() const {
    // The start note comes first: CreateFirstNode makes one only under a root without children,
    // and a reader note made earlier would already be such a child.
    CreateFirstNode();
    return CreateMyNode();
}

Node* WeftwanderFacade::SculpturalDestination() const {
    Node* raw = RawSculpturalDestination();
    if (raw == nullptr || raw->Invalid()) return nullptr;
    return WeftwanderFacade(raw).CardShark();
}

Node* WeftwanderFacade::RawSculpturalDestination() const {
    if (Invalid() || GetHypertext() == nullptr) return nullptr;
    Node* me = MyNode();
    SetList deck(NodeFacade(me).GetString("Deck"), ';');
    if (deck.empty()) return nullptr;
    NodeVector kept = HypertextFacade(GetHypertext()).Collect([me, &deck](Node* note) {
        // The order matters: MeetsRequirements runs a note's BeforeVisit action, so it comes last
        // and only notes that share a deck run it.
        return note != me && !note->IsAdornment() &&
               !SetList(note->GetString("Deck"), ';').Intersection(deck).empty() &&
               WeftwanderFacade(note).MeetsRequirements();
    });
    if (kept.empty()) return nullptr;
    auto visits = [](Node* note) { return WholeNumber<std::int64_t>(note->GetDouble("Visits")); };
    // Counts of 3, 1 and 1 give a least of 1, and one of the two notes with that count is drawn at
    // random.
    std::int64_t least = kept.Smallest(visits);
    return kept.Collect([&](Node* note) { return visits(note) == least; }).Random();
}

bool WeftwanderFacade::MeetsRequirements() const {
    if (Invalid()) return true;
    // Read before BeforeVisit runs, so a change that action makes to Requirements itself does not
    // count in this test. A note without requirements does not run the action here.
    std::string requirements = GetString("Requirements");
    if (requirements.empty()) return true;
    NodeActions actions(GetNode());
    actions.Do(GetString("BeforeVisit"));
    return LogicalResult(actions.Evaluate(requirements, true)).IsTrue();
}

Node* WeftwanderFacade::CreateFirstNode() const {
    Node* root = Invalid() ? nullptr : GetNode()->Root();
    if (root == nullptr) return nullptr;
    // An existing first child serves as the first note, whatever its name.
    if (root->Son() != nullptr) return root->Son();
    Node* start = HTPath("/start").Create(root);
    if (start == nullptr) return nullptr;
    start->SetDouble("Xpos", 2);
    start->SetDouble("Ypos", 4);
    start->Set("BorderColor", std::string("bright red"));
    start->Set("Text", std::string("This is the cover page of your hypertext; new readers begin here"));
    start->Set("KeyAttributes", std::string("Deck;OnVisit;ResetAction"));
    return start;
}

Node* WeftwanderFacade::CreateMyNode() const {
    Node* root = Invalid() ? nullptr : GetNode()->Root();
    if (root == nullptr) return nullptr;
    // An existing reader note is returned as it is, so the defaults below do not overwrite it.
    if (Node* me = HTPath::Get(root, "/me")) return me;
    Node* me = HTPath("/me").Create(root);
    if (me == nullptr) return nullptr;
    me->SetBoolean("HTMLDontExport", true);
    me->Set("Color", std::string("lightest warm gray"));
    me->SetDouble("Xpos", 15);
    me->SetDouble("Ypos", -5);
    me->Set(
        "Text",
        std::string(
            "This note is a convenient place to store information about the reader\u2019s current status."));
    me->Set("KeyAttributes", std::string("Deck;ChosenWord;ResetAction"));
    return me;
}

}  // namespace weft

/*
 * Answers questions about adornments by walking a note's children or siblings under the structure
 * lock and, among siblings, comparing map rectangles. The two list walks stop early when the
 * document says it may hold no adornments. A null note gives an empty, null or false answer. The
 * lock is released when a walk returns, so callers hold plain node pointers without its
 * protection.
 */
#include "model/nodes/AdornmentList.h"

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

namespace {

bool IsSmart(Node const* adornment) {
    return !adornment->GetString("AgentQuery").empty() && adornment->GetDouble("AgentPriority") >= 0;
}

}  // namespace

NodeVector AdornmentList::Adornments() const {
    NodeVector adornments;
    if (note_ == nullptr) return adornments;
    // Until one enters the document, no child of a container of many need be asked.
    if (Hypertext const* document = note_->GetHypertext(); document && !document->MayHoldAdornments())
        return adornments;
    auto hold = note_->ReadStructure();
    for (Node* child = note_->Son(); child != nullptr; child = child->Brother())
        if (child->IsAdornment()) adornments.Add(child);
    return adornments;
}

NodeVector AdornmentList::SmartAdornments() const {
    // The filter reads attributes after Adornments has released its structure lock.
    return Adornments().Collect([](Node* adornment) { return IsSmart(adornment); });
}

Node* AdornmentList::FindAdornment() const {
    if (note_ == nullptr) return nullptr;
    auto hold = note_->ReadStructure();
    Node const* father = note_->Father();
    if (father == nullptr) return nullptr;
    // Calls Overlaps directly, so unlike OnAdornments it can also give an answer for a separator.
    for (Node* sibling = father->Son(); sibling != nullptr; sibling = sibling->Brother())
        if (sibling != note_ && sibling->IsAdornment() && Overlaps(sibling)) return sibling;
    return nullptr;
}

NodeVector AdornmentList::OnAdornments() const {
    NodeVector adornments;
    if (note_ == nullptr) return adornments;
    auto hold = note_->ReadStructure();
    Node const* father = note_->Father();
    if (father == nullptr) return adornments;
    if (Hypertext const* document = note_->GetHypertext(); document && !document->MayHoldAdornments())
        return adornments;
    // Walking backwards makes the early stop possible. With children A, n, B, where A and B are
    // adornments that overlap everything, n gets B then A, A gets only B, and B gets none.
    for (Node* sibling = father->YoungestSon(); sibling != nullptr; sibling = sibling->ElderBrother()) {
        if (sibling == note_) {
            // Everything further comes before the note, and an adornment lies on none of it.
            if (note_->IsAdornment()) break;
            continue;
        }
        if (sibling->IsAdornment() && OnAdornment(sibling)) adornments.Add(sibling);
    }
    return adornments;
}

bool AdornmentList::OnAdornment(Node const* adornment) const {
    if (note_ == nullptr || adornment == nullptr) return false;
    // Overlaps does not look at containers, so the common father has to be checked here.
    if (note_->Father() != adornment->Father() || note_->IsSeparator()) return false;
    return Overlaps(adornment);
}

bool AdornmentList::Overlaps(Node const* other) const {
    if (note_ == nullptr || other == nullptr || note_->IsHidden() || other->IsHidden()) return false;
    return NodePosition(note_).MapCoordinatesRect().Overlaps(NodePosition(other).MapCoordinatesRect());
}

}  // namespace weft

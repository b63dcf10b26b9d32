/*
 * Creates and copies adornments, and looks after the notes lying on them. NodesOnAdornment finds
 * those notes, for Cleanup to hand to the valet and for WillResize to remember. A resize needs
 * WillResize before the size changes and DidResize after it, with the remembered centres kept in
 * resizing_ between the two.
 */
#include "model/nodes/Adornment.h"

#include <mutex>

#include "model/document/Hypertext.h"
#include "model/nodes/AdornmentList.h"
#include "model/nodes/AdornmentValet.h"
#include "model/nodes/NodePosition.h"

namespace weft {

Adornment* Adornment::Create(Node* parent, Node* neighbour, double x, double y, bool initialize) {
    if (parent == nullptr || parent->GetHypertext() == nullptr) return nullptr;
    auto* adornment = new Adornment(parent->GetHypertext());
    Join(adornment, "", parent, neighbour, x, y, initialize);
    // Adornments are labels, not content: searches pass them over.
    adornment->SetBoolean("Searchable", false);
    return adornment;
}

// The copy entered the document as a plain note, before it was an adornment.
Adornment::Adornment(Adornment const& source, bool withLinks)
    : Node(source, withLinks), picture_(source.GetPicture()) {
    if (GetHypertext() != nullptr) GetHypertext()->NoteAdornment();
}

Node* Adornment::Clone(bool withLinks) const {
    auto* copy = new Adornment(*this, withLinks);
    // An unnamed adornment gives an unnamed copy.
    if (Name().empty()) copy->SetName("");
    copy->SetBoolean("Searchable", false);
    copy->Initialize();
    return copy;
}

std::string Adornment::GetPicture() const {
    std::lock_guard guard(Lock());
    return picture_;
}

void Adornment::SetPicture(std::string encoded) {
    std::lock_guard guard(Lock());
    picture_ = std::move(encoded);
}

void Adornment::WillResize() {
    resizing_.clear();
    if (!IsSticky()) return;
    double const x = GetDouble("Xpos"), y = GetDouble("Ypos");
    double const w = GetDouble("Width"), h = GetDouble("Height");
    // Nothing is remembered for a zero width or height, which would be divided by below; DidResize
    // then moves no notes.
    if (w == 0 || h == 0) return;
    for (Node* note : NodesOnAdornment()) {
        SRect const place = NodePosition(note).MapCoordinatesRect();
        double const centreX = place.Left() + place.Width() / 2;
        double const centreY = place.Top() + place.Height() / 2;
        // Centres are kept as fractions of the adornment. With x 2 and width 10, a centre at 7 is
        // stored as 0.5; if the width becomes 20, DidResize puts that centre at 12, and a note 4
        // wide starts at 10.
        resizing_.push_back({note, {(centreX - x) / w, (centreY - y) / h}});
    }
}

void Adornment::DidResize() {
    if (!IsSticky()) return;
    double const x = GetDouble("Xpos"), y = GetDouble("Ypos");
    double const w = GetDouble("Width"), h = GetDouble("Height");
    for (auto const& [note, centre] : resizing_) {
        NodePosition position(note);
        position.SetPosition(x + centre.x * w - position.GetWidth() / 2,
                             y + centre.y * h - position.GetHeight() / 2);
    }
    resizing_.clear();
}

void Adornment::Cleanup(bool) {
    // An adornment without a query, or with a negative priority, leaves its notes where they are.
    if (GetString("AgentQuery").empty() || GetDouble("AgentPriority") < 0) return;
    NodeVector notes = NodesOnAdornment();
    if (notes.size() == 0) return;
    AdornmentValet(this, notes).Do();
}

NodeVector Adornment::NodesOnAdornment() const {
    NodeVector notes;
    Node const* father = Father();
    if (father == nullptr) return notes;
    // Held for the whole walk along the sibling chain and released on return, so Cleanup runs the
    // valet without it.
    auto hold = ReadStructure();
    // Only siblings of the adornment can lie on it, and other adornments are passed over.
    for (Node* sibling = father->Son(); sibling != nullptr; sibling = sibling->Brother())
        if (!sibling->IsAdornment() && AdornmentList(sibling).OnAdornment(this)) notes.Add(sibling);
    return notes;
}

}  // namespace weft

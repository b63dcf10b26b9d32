#include "formats/document/Veska.h"

#include "formats/document/Clipping.h"
#include "formats/document/VeskaReader.h"
#include "model/nodes/Node.h"

namespace weft {

Veska::Veska(std::shared_ptr<Keyring> keyring)
    : Hypertext(true), prefs_(std::make_shared<Prefs>(this, std::move(keyring))) {
    SetChangeablePreferences(prefs_);
    InitializeProperties();
}

// The words an opening left to the index queue are not taken while the document goes.
Veska::~Veska() {
    StopIndexQueue();
}

Node* Veska::FromScrap(std::string const& clip, Node* parent, Node* elder, NodeVector& made) {
    made.clear();
    if (parent == nullptr || parent->GetHypertext() != this) return nullptr;
    VeskaReader reader(parent, elder, false);
    if (!reader.Parse(clip)) return nullptr;
    made = reader.GetNodeList();
    // The notes may carry commands this document's trust never covered: it is trusted again
    // only when the user says so.
    if (!made.empty() && !Clipping::IsTrusted(clip)) SetTrusted(false);
    return reader.FirstNode();
}

}  // namespace weft

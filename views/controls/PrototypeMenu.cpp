/*
 * Collects the prototypes by walking the document from its root, then adds one menu row for each,
 * asking Allowed whether the note could take it. A refused prototype stays listed but disabled.
 */
#include "views/controls/PrototypeMenu.h"

#include "foundation/menus/SMenu.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeInheritance.h"

namespace weft {

PrototypeMenu::PrototypeMenu(SMenu* menu, Hypertext* hypertext, Node* currentPrototype, Node* note)
    : hypertext_(hypertext), menu_(menu), currentPrototype_(currentPrototype), note_(note) {}

void PrototypeMenu::Build() {
    if (menu_ == nullptr) return;
    menu_->Clear();
    menu_->AutoenableItems(false);
    menu_->SetSelector("doPrototypeMenu:");
    menu_->Add("none");
    menu_->AddSeparator();
    prototypes_.clear();
    if (hypertext_ != nullptr && hypertext_->Root() != nullptr)
        NodeFacade(hypertext_->Root()).EnumerateWithSelf([this](Node* candidate) {
            NodeFacade const facade(candidate);
            if (facade.IsAlias() || !facade.GetBoolean("IsPrototype")) return;
            if (!includePrivate_ && facade.GetBoolean("Private")) return;
            prototypes_.Add(candidate);
        });
    // Row 0 is "none"; it stays selected when the current prototype is null or was left out, for
    // example as private.
    int selected = 0;
    for (Node* prototype : prototypes_) {
        bool const allowed = note_ == nullptr || Allowed(prototype);
        // The count before the row is added is the index it will get: with "none" and the
        // separator in place, the first prototype is row 2.
        if (prototype == currentPrototype_) selected = menu_->GetCount();
        // Two prototypes may share a name, and each needs its own row.
        menu_->AddAllowingDuplicates(NodeFacade(prototype).Name());
        menu_->Enable(menu_->GetCount() - 1, allowed);
    }
    menu_->SetCurrentItem(selected);
}

bool PrototypeMenu::Allowed(Node const* prototype) const {
    if (!NodeInheritance(note_).CanBePrototype(prototype)) return false;
    // The chain does not loop (asked above), so it ends; the note must not be on it.
    for (Node const* link = prototype; link != nullptr; link = link->GetPrototype())
        if (link == note_) return false;
    return true;
}

}  // namespace weft

#pragma once

#include <cstdint>
#include <string>

#include "actions/attributes/OwnValue.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Removes a note's own value of an attribute, so that it inherits or falls back to the default.
class RemoveAttributeAction : public NodeAction {
public:
    RemoveAttributeAction(Node* note, std::string const& name);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    // The attribute's change bits; none for a name the document does not know.
    std::uint64_t ChangeBits(Node const* note) const;

    OwnCopy old_;
    std::string name_;
};

}  // namespace weft
